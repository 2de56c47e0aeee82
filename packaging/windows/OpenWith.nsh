; "Open with" for save files, for the user who installs the editor: its own file type among the
; programs Explorer offers for .srm files. The default program of .srm files is never set or
; changed; the uninstaller takes away only what the installer wrote.
!define KELMAR_PROGID "KelmarSaveramEditor.srm"
!define KELMAR_EXE "kelmar-saveram-editor.exe"
; Explorer reads its lists of programs again.
!define KELMAR_ASSOCIATIONS_CHANGED "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'"

!macro KelmarOpenWithAdd
  WriteRegStr HKCU "Software\Classes\${KELMAR_PROGID}" "" "Battery save RAM image"
  WriteRegStr HKCU "Software\Classes\${KELMAR_PROGID}\DefaultIcon" "" "$INSTDIR\${KELMAR_EXE},0"
  WriteRegStr HKCU "Software\Classes\${KELMAR_PROGID}\shell\open\command" "" '"$INSTDIR\${KELMAR_EXE}" "%1"'
  WriteRegStr HKCU "Software\Classes\.srm\OpenWithProgids" "${KELMAR_PROGID}" ""
  WriteRegStr HKCU "Software\Classes\Applications\${KELMAR_EXE}" "FriendlyAppName" "Kelmar Saveram Editor"
  WriteRegStr HKCU "Software\Classes\Applications\${KELMAR_EXE}\SupportedTypes" ".srm" ""
  WriteRegStr HKCU "Software\Classes\Applications\${KELMAR_EXE}\shell\open\command" "" '"$INSTDIR\${KELMAR_EXE}" "%1"'
  ${KELMAR_ASSOCIATIONS_CHANGED}
!macroend

!macro KelmarOpenWithRemove
  DeleteRegValue HKCU "Software\Classes\.srm\OpenWithProgids" "${KELMAR_PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.srm\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.srm"
  DeleteRegKey HKCU "Software\Classes\${KELMAR_PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\${KELMAR_EXE}"
  ${KELMAR_ASSOCIATIONS_CHANGED}
!macroend
