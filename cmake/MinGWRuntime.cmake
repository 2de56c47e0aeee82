# The MinGW-w64 runtime DLLs that a program and Qt built with this compiler load, where the
# compiler finds them: KELMAR_MINGW_RUNTIME (the files), KELMAR_MINGW_RUNTIME_DIRS (their
# folders).
include_guard(GLOBAL)
set(KELMAR_MINGW_RUNTIME "")
set(KELMAR_MINGW_RUNTIME_DIRS "")
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find the runtime ${dll}")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND KELMAR_MINGW_RUNTIME "${path}")
  get_filename_component(folder "${path}" DIRECTORY)
  list(APPEND KELMAR_MINGW_RUNTIME_DIRS "${folder}")
endforeach()
list(REMOVE_DUPLICATES KELMAR_MINGW_RUNTIME_DIRS)
