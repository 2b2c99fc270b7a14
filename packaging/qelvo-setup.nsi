; The Windows installer: both programs under Program Files, the window in the Start menu, and an
; uninstaller that Apps & features lists. packaging/CMakeLists.txt builds it with
;   VERSION     the project's version, e.g. 0.1.0
;   OUT_FILE    the installer to write
;   STAGE       the folder holding the stripped programs
;   WITH_WINDOW defined when the build has the window program
; A 64-bit installer: the 32-bit one would need a 32-bit wine to test it.
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Qelvo User App"
!define CLI_EXE "qelvo.exe"
!define WINDOW_EXE "qelvo-user-app.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; A second run installs where the first one did.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

; The project states no copyright holder for the installer to name.
!pragma warning disable 9100
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  ; The shortcut is for every user of the machine, as the programs are.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}/${CLI_EXE}"
!ifdef WITH_WINDOW
  File "${STAGE}/${WINDOW_EXE}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${WINDOW_EXE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${WINDOW_EXE}"
!endif
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  SetShellVarContext all
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\${CLI_EXE}"
  Delete "$INSTDIR\${WINDOW_EXE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Last, and never recursive: the folder may hold files of the user's own, which stay.
  RMDir "$INSTDIR"
SectionEnd
