; The Windows installer: the screen saver of the system's own width (64-bit or 32-bit) into its
; system folder, where Windows' Screen Saver Settings list savers, optionally made the current
; saver, and an uninstaller that Settings' list of apps names.
;
;   makensis -DVERSION=1.0.0 -DX64_SCR=... -DX86_SCR=... -DLICENSE_FILE=... -DOUTFILE=... ravelon.nsi
;
; The build (platform/win32/CMakeLists.txt, target windows-installer) passes these.

Unicode true
SetCompressor /SOLID lzma
; Writing the system folder and HKLM takes an administrator.
RequestExecutionLevel admin
ManifestDPIAware true
ManifestSupportedOS all

!include LogicLib.nsh
!include MUI2.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ravelon"
!define DESKTOP_KEY "Control Panel\Desktop"
!define PUBLISHER "The Ravelon developers"

Name "Ravelon ${VERSION}"
OutFile "${OUTFILE}"
; The system folder takes the saver; this folder only the uninstaller (.onInit picks it).
InstallDir "$PROGRAMFILES\Ravelon"
BrandingText "Ravelon ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Ravelon"
VIAddVersionKey /LANG=1033 "FileDescription" "Ravelon ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2027 ${PUBLISHER}"

!define MUI_COMPONENTSPAGE_SMALLDESC
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A 32-bit installer on 64-bit Windows: the 64-bit registry view, and the uninstaller beside
; the 64-bit programs.
Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\Ravelon"
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

; The size in bytes of a file, in $R0 (0 when it cannot be opened).
!macro FileBytes path
  StrCpy $R0 0
  ClearErrors
  FileOpen $R1 "${path}" r
  ${IfNot} ${Errors}
    FileSeek $R1 0 END $R0
    FileClose $R1
  ${EndIf}
!macroend

Section "Ravelon screen saver" SecSaver
  SectionIn RO
  ; The 32-bit installer sees SysWOW64 as System32 on 64-bit Windows: the 64-bit saver goes to
  ; the real System32, where 64-bit Windows looks for savers.
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    SetOutPath "$SYSDIR"
    File "/oname=ravelon.scr" "${X64_SCR}"
    !insertmacro FileBytes "$SYSDIR\ravelon.scr"
    ${EnableX64FSRedirection}
  ${Else}
    SetOutPath "$SYSDIR"
    File "/oname=ravelon.scr" "${X86_SCR}"
    !insertmacro FileBytes "$SYSDIR\ravelon.scr"
  ${EndIf}
  StrCpy $R2 $R0

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  !insertmacro FileBytes "$INSTDIR\uninstall.exe"
  IntOp $R2 $R2 + $R0
  IntOp $R2 $R2 + 1023
  IntOp $R2 $R2 / 1024

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Ravelon"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$SYSDIR\ravelon.scr"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $R2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; As Windows' Screen Saver Settings choose a saver: its path, in short form where the file
; system keeps short names, in the user's SCRNSAVE.EXE.
Section "Make Ravelon the current screen saver" SecCurrent
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
  ${EndIf}
  GetFullPathName /SHORT $0 "$SYSDIR\ravelon.scr"
  ${If} ${RunningX64}
    ${EnableX64FSRedirection}
  ${EndIf}
  ${If} $0 == ""
    StrCpy $0 "$SYSDIR\ravelon.scr"
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecSaver} \
    "Ravelon in the system folder, where the Screen Saver Settings list it."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecCurrent} \
    "Ravelon becomes the screen saver of the user who installs it."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Everything the installer wrote. The users' own settings (%APPDATA%\Ravelon) stay: they are
; theirs, and an administrator's uninstall reaches no other user's profile anyway.
Section "Uninstall"
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    Delete "$SYSDIR\ravelon.scr"
    ${EnableX64FSRedirection}
  ${Else}
    Delete "$SYSDIR\ravelon.scr"
  ${EndIf}

  ; The current saver only while it is still Ravelon (in any form of its path).
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  StrCpy $1 $0 "" -12
  ${If} $1 == "\ravelon.scr"
  ${OrIf} $0 == "ravelon.scr"
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
