# Cross-compiled for Windows, every test runs under Wine through a small wrapper
# (build/<preset>/wine-run.sh): the MinGW-w64 runtime and the Qt for Windows
# (KELMAR_WINDOWS_QT) on Wine's search path, a Wine prefix of this build's own, and, for Qt's
# offscreen platform, which reads its fonts from one folder on Windows, the faces the tests
# measure with.

include(${CMAKE_CURRENT_LIST_DIR}/MinGWRuntime.cmake)

find_program(KELMAR_WINE NAMES wine64 wine)
if(NOT KELMAR_WINE)
  message(STATUS "Wine not found: the Windows build's tests cannot run here")
  return()
endif()
set(_kelmar_winepath ${KELMAR_MINGW_RUNTIME_DIRS})
if(KELMAR_WINDOWS_QT)
  list(PREPEND _kelmar_winepath "${KELMAR_WINDOWS_QT}/bin")
endif()
list(TRANSFORM _kelmar_winepath PREPEND "Z:")
list(JOIN _kelmar_winepath ";" KELMAR_WINEPATH)
set(KELMAR_TEST_FONTS ${PROJECT_BINARY_DIR}/tests/fonts)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/wine-run.sh.in
  ${PROJECT_BINARY_DIR}/wine-run.sh @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE
  OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
