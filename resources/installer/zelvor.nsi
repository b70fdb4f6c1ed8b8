; The Windows installer of ZELVOR, made with makensis (on Linux or Windows).
;
; The build passes:
;   VERSION    the four-part version, e.g. 1.0.0.0
;   PUBLISHER  shown in the installer's version record and in the list of installed programs
;   EXE        the built zelvor.exe
;   ICON       the campfire icon (.ico)
;   OUTFILE    the installer to write
;
; An administrator installs for every user of the machine (Program Files, the common Start menu,
; HKLM); anyone else, or an administrator who passes /CurrentUser, installs for themselves alone
; (%LOCALAPPDATA%\Programs, their own Start menu, HKCU). /S installs silently, /D=<folder> (last on
; the command line) chooses the folder. The uninstaller takes /S too.

!ifndef VERSION | PUBLISHER | EXE | ICON | OUTFILE
  !error "makensis needs -DVERSION= -DPUBLISHER= -DEXE= -DICON= -DOUTFILE="
!endif

Unicode true
ManifestDPIAware true
; Administrators are asked to elevate; other users go on without rights and install for themselves.
RequestExecutionLevel highest
SetCompressor /SOLID lzma

!define PRODUCT "ZELVOR"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "zelvor-${VERSION}-setup.exe"

; 1 when installing for every user, 0 for the current user alone.
Var AllUsers

Function .onInit
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $1
  ${If} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 == "Admin"
      StrCpy $AllUsers 1
    ${EndIf}
  ${EndIf}

  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ; Empty unless /D= was given.
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section
  ; The installed exe is dated by its installation. Keeping the build's file date would put into
  ; the installer a date that makensis works out with the clock, and one exe would give installers
  ; of different bytes.
  SetDateSave off
  SetOutPath "$INSTDIR"
  File "/oname=zelvor.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zelvor.exe" "" "$INSTDIR\zelvor.exe" 0 \
                 SW_SHOWNORMAL "" "CO2 Calculation Program"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zelvor.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The uninstaller sits in the folder it removes; the HKLM entry pointing at that folder tells an
  ; installation for every user from one for the current user.
  SetShellVarContext current
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; A program still running is removed at the next restart.
  Delete /REBOOTOK "$INSTDIR\zelvor.exe"
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: files the user put into the folder stay, and with them the folder.
  RMDir /REBOOTOK "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
