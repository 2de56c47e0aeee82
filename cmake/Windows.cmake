# The program for Windows: a GUI executable with its icon and version resource, installed in
# one folder with the Qt and MinGW runtime it loads (as a Windows user unpacks it), packed as a
# zip and as a per-user installer (cpack: ZIP and NSIS).

enable_language(RC)
set(KELMAR_WINDOWS_ICON ${PROJECT_SOURCE_DIR}/app/start/resources/kelmar.ico)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kelmar-saveram-editor.rc.in
  ${PROJECT_BINARY_DIR}/kelmar-saveram-editor.rc @ONLY)
target_sources(kelmar-saveram-editor PRIVATE ${PROJECT_BINARY_DIR}/kelmar-saveram-editor.rc)

# Everything in the top folder: Windows finds a program's DLLs beside it, and Qt its plugins
# in folders beside the program.
install(TARGETS kelmar-saveram-editor RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
  ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)

# The licences of what the folder carries. Qt's come with the Qt that scripts/windows.sh builds
# (its LGPL texts, Debian's copyright file and where its source is found).
get_target_property(_kelmar_qt_core Qt6::Core LOCATION)
get_filename_component(_kelmar_qt_prefix "${_kelmar_qt_core}" DIRECTORY)
get_filename_component(_kelmar_qt_prefix "${_kelmar_qt_prefix}" DIRECTORY)
if(EXISTS "${_kelmar_qt_prefix}/licenses")
  install(DIRECTORY "${_kelmar_qt_prefix}/licenses/" DESTINATION licenses)
endif()

# The MinGW-w64 runtime that the program and Qt load, and the copyright files of the Debian
# packages it comes from.
if(MINGW)
  include(${CMAKE_CURRENT_LIST_DIR}/MinGWRuntime.cmake)
  install(FILES ${KELMAR_MINGW_RUNTIME} DESTINATION .)
  foreach(package IN ITEMS gcc-mingw-w64-base mingw-w64-x86-64-dev)
    if(EXISTS /usr/share/doc/${package}/copyright)
      install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses
        RENAME ${package}.txt)
    endif()
  endforeach()
endif()

# Qt's DLLs come stripped from its build; the compiler's runtime is stripped here, as the
# program is, when cpack or `cmake --install --strip` asks for it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
      if(EXISTS \"\${CMAKE_INSTALL_PREFIX}/\${dll}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${CMAKE_INSTALL_PREFIX}/\${dll}\")
      endif()
    endforeach()
  endif()")

# cpack: the zip and the installer, both named kelmar-saveram-editor-VERSION-windows-x64.
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME kelmar-saveram-editor)
set(CPACK_PACKAGE_VENDOR "Kelmar Saveram Editor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Editor for the party in the first slot of a game's battery save (.srm)")
set(CPACK_PACKAGE_FILE_NAME "kelmar-saveram-editor-${PROJECT_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kelmar Saveram Editor")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "KelmarSaveramEditor")
set(CPACK_PACKAGE_EXECUTABLES "kelmar-saveram-editor;Kelmar Saveram Editor")
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME "Kelmar Saveram Editor")
set(CPACK_NSIS_DISPLAY_NAME "Kelmar Saveram Editor")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME kelmar-saveram-editor.exe)
set(CPACK_NSIS_MUI_ICON ${KELMAR_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KELMAR_WINDOWS_ICON})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kelmar-saveram-editor.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# Per user, without administrator rights: into the user's own programs folder, with the
# Start-menu entry and the uninstaller's registration under the user's own keys. CMake's
# template is adapted to that here; a change to it stops the configuration.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in _kelmar_nsis)
# A 64-bit installer, for a 64-bit program (and for Wine without its 32-bit half).
foreach(swap IN ITEMS
    "!define VERSION|Target amd64-unicode\n  !define VERSION"
    "RequestExecutionLevel admin|RequestExecutionLevel user"
    "SetShellVarContext all|SetShellVarContext current"
    "HKLM \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall|SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"
    "$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@|@CPACK_NSIS_INSTALL_ROOT@\\@CPACK_PACKAGE_INSTALL_DIRECTORY@")
  string(REPLACE "|" ";" swap "${swap}")
  list(GET swap 0 from)
  list(GET swap 1 to)
  string(FIND "${_kelmar_nsis}" "${from}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS template has changed: \"${from}\" is not in it")
  endif()
  string(REPLACE "${from}" "${to}" _kelmar_nsis "${_kelmar_nsis}")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/cpack-nsis/NSIS.template.in "${_kelmar_nsis}")
set(CPACK_MODULE_PATH ${PROJECT_BINARY_DIR}/cpack-nsis)
# "Open with" for .srm files, for this user, never their default program; the uninstaller takes
# it away again. The zip writes nothing in the registry.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "!include '${PROJECT_SOURCE_DIR}/packaging/windows/OpenWith.nsh'\n!insertmacro KelmarOpenWithAdd")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro KelmarOpenWithRemove")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsPackageNames.cmake)
include(CPack)
