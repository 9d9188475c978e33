; kelvo's Windows installer, built by makensis with the defines of app/windows/installer.cmake. It installs for
; the current user, with no administrator, into %LOCALAPPDATA%\Programs\kelvo (or the folder of /D=), adds a
; Start-menu shortcut and an entry in the list of installed apps; /S runs it, and the uninstaller, silently.
; Installing again replaces the files; the uninstaller removes what the installer put there and nothing else.
; An older Windows than kelvo.exe needs is refused before anything is installed (silently: exit status 1).
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include LogicLib.nsh
!include WinVer.nsh
!include "${KELVO_FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kelvo"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\kelvo.lnk"

Name "kelvo ${KELVO_VERSION}"
OutFile "${KELVO_OUTFILE}"
Icon "${KELVO_ICON}"
UninstallIcon "${KELVO_ICON}"
InstallDir "$LOCALAPPDATA\Programs\kelvo"
; Installing again goes where the last install went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${KELVO_VERSION_DOTS}"
VIFileVersion "${KELVO_VERSION_DOTS}"
VIAddVersionKey /LANG=1033 "ProductName" "kelvo"
VIAddVersionKey /LANG=1033 "ProductVersion" "${KELVO_VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${KELVO_VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "kelvo ${KELVO_VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${KELVO_PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${KELVO_COPYRIGHT}"

; kelvo.exe calls functions that Windows 10 has from version 1703 (build 15063) on: SetProcessDpiAwarenessContext
; and GetDpiForWindow. On an older Windows it would not start.
Function .onInit
    ${IfNot} ${AtLeastWaaS} 1703
        MessageBox MB_OK|MB_ICONSTOP "kelvo needs Windows 10 version 1703 or later." /SD IDOK
        SetErrorLevel 1
        Quit
    ${EndIf}
FunctionEnd

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "kelvo" program
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !insertmacro KELVO_INSTALL_FILES
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; The shortcut's working folder is the output path: the install folder.
    CreateShortcut "${SHORTCUT}" "$INSTDIR\kelvo.exe" "" "$INSTDIR\kelvo.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "kelvo"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${KELVO_VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${KELVO_PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kelvo.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, the size of the files above.
    SectionGetSize ${program} $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !insertmacro KELVO_REMOVE_FILES
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Only when empty: what the user put in the folder stays, and the folder with it.
    RMDir "$INSTDIR"
    ; The entry and the shortcut belong to the last install; an older install elsewhere leaves them to it.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == ""
    ${OrIf} $0 == $INSTDIR
        Delete "${SHORTCUT}"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
