# Cross-compiles for 64-bit Windows with Debian's MinGW-w64, POSIX thread model
# (g++-mingw-w64-x86-64-posix), which Qt's threads need. Used to build Qt itself and, with
# KELMAR_WINDOWS_QT naming that Qt's install prefix, the editor (the windows preset).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# The Qt for Windows lies outside the MinGW root: search it as a root of its own, so that
# nothing of the build machine's Linux libraries is ever found instead.
if(KELMAR_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${KELMAR_WINDOWS_QT}")
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELMAR_WINDOWS_QT)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
