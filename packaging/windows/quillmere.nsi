; The Windows installer of Quillmere, made on Linux by scripts/package-windows with NSIS:
;   makensis -DVERSION=1.2.0 -DSTAGE=DIR -DUNINSTALL_LIST=FILE -DICON=FILE -DWELCOME=FILE
;            -DSIZE_KB=N -DOUTFILE=FILE quillmere.nsi
; STAGE is the program's folder as the portable zip holds it; UNINSTALL_LIST names every file and
; folder of it, for the uninstaller, which removes exactly those and so never a profile.
;
; An administrator installs into Program Files for every user (or, chosen on a page, for
; themselves only); anyone else into their own programs folder. The language chosen first is
; the installer's and the program's (data\lang.txt). Silent: /S, with /LANG=english or
; /LANG=danish (otherwise Windows' own language), /CurrentUser or /AllUsers, /D=FOLDER last.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all

!define PRODUCT "Quillmere"
!define PUBLISHER "The Quillmere developers"
!define PRODUCT_KEY "Software\Quillmere"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

; For all users when the installer may (Program Files, HKLM), else for the current user
; (%LOCALAPPDATA%\Programs, HKCU).
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${PRODUCT_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallDir"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${PRODUCT_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallDir"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WELCOME}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WELCOME}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

; The language asked first, in both languages, as it is also the program's.
!define MUI_LANGDLL_WINDOWTITLE "${PRODUCT}"
!define MUI_LANGDLL_INFO "Choose the language of Quillmere.$\r$\nVælg sproget i Quillmere."
!define MUI_LANGDLL_ALWAYSSHOW
!define MUI_LANGDLL_REGISTRY_ROOT SHCTX
!define MUI_LANGDLL_REGISTRY_KEY "${PRODUCT_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; No "start now": an installer that was given an administrator's password would start the
; program as that administrator, whose Documents would then get the player's profile.
; Its words name the desktop shortcut only when one was made.
Var FinishText
!define MUI_PAGE_CUSTOMFUNCTION_PRE ChooseFinishText
!define MUI_FINISHPAGE_TEXT "$FinishText"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallText)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Danish"
!insertmacro MUI_RESERVEFILE_LANGDLL

; The program's language file name for each installer language.
LangString ProgramLanguage ${LANG_ENGLISH} "english"
LangString ProgramLanguage ${LANG_DANISH} "danish"
LangString ProgramSection ${LANG_ENGLISH} "Quillmere"
LangString ProgramSection ${LANG_DANISH} "Quillmere"
LangString ProgramSectionText ${LANG_ENGLISH} "The program with its pictures, sounds and speech, and its entry in the Start menu."
LangString ProgramSectionText ${LANG_DANISH} "Programmet med billeder, lyde og tale, og dets plads i menuen Start."
LangString DesktopSection ${LANG_ENGLISH} "Shortcut on the desktop"
LangString DesktopSection ${LANG_DANISH} "Genvej på skrivebordet"
LangString DesktopSectionText ${LANG_ENGLISH} "Quillmere on the desktop, to start it with a double-click."
LangString DesktopSectionText ${LANG_DANISH} "Quillmere på skrivebordet, så det kan startes med et dobbeltklik."
LangString ShortcutText ${LANG_ENGLISH} "Memory-training games for older adults, with a daily programme and spoken guidance"
LangString ShortcutText ${LANG_DANISH} "Huskespil til ældre, med et dagligt program og talt vejledning"
LangString FinishStartDesktop ${LANG_ENGLISH} "Quillmere is installed. Start it from the Start menu, or with its shortcut on the desktop."
LangString FinishStartDesktop ${LANG_DANISH} "Quillmere er installeret. Start det fra menuen Start eller med genvejen på skrivebordet."
LangString FinishStartMenu ${LANG_ENGLISH} "Quillmere is installed. Start it from the Start menu."
LangString FinishStartMenu ${LANG_DANISH} "Quillmere er installeret. Start det fra menuen Start."
LangString FinishProfiles ${LANG_ENGLISH} "Each user's profiles are kept in their Documents folder, under Quillmere."
LangString FinishProfiles ${LANG_DANISH} "Hver brugers profiler gemmes i brugerens mappe Dokumenter, under Quillmere."
LangString UninstallText ${LANG_ENGLISH} "Quillmere will be removed from this computer. The profiles in the Documents folders (under Quillmere) are kept."
LangString UninstallText ${LANG_DANISH} "Quillmere bliver fjernet fra denne computer. Profilerne i mapperne Dokumenter (under Quillmere) bliver bevaret."

Section "!$(ProgramSection)" SecProgram
  SectionIn RO
  ; Over an earlier installation: its own uninstaller removes its files first (never a
  ; profile), so no file of an older version is left behind.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode _?=$INSTDIR'
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  ; The profiles of an installed program are each user's own, in their Documents folder.
  SetOutPath "$INSTDIR\data"
  File "/oname=paths.txt" "${PATHS}"
  FileOpen $0 "$INSTDIR\data\lang.txt" w
  ${If} $0 == ""
    Abort "$INSTDIR\data\lang.txt"
  ${EndIf}
  ; UTF-8 with a byte-order mark and CR LF, as the program writes its text files.
  FileWriteByte $0 239
  FileWriteByte $0 187
  FileWriteByte $0 191
  FileWrite $0 "$(ProgramLanguage)$\r$\n"
  FileClose $0

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quillmere.exe" "" \
    "$INSTDIR\quillmere.exe" 0 SW_SHOWNORMAL "" "$(ShortcutText)"

  ; The entry in Windows' list of installed apps.
  WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${PRODUCT_KEY}" "InstallerLanguage" "$LANGUAGE"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillmere.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Comments" "$(ShortcutText)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "$(DesktopSection)" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\quillmere.exe" "" \
    "$INSTDIR\quillmere.exe" 0 SW_SHOWNORMAL "" "$(ShortcutText)"
SectionEnd

Function ChooseFinishText
  ${If} ${SectionIsSelected} ${SecDesktop}
    StrCpy $FinishText "$(FinishStartDesktop)"
  ${Else}
    StrCpy $FinishText "$(FinishStartMenu)"
  ${EndIf}
  StrCpy $FinishText "$FinishText$\r$\n$\r$\n$(FinishProfiles)"
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(ProgramSectionText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "$(DesktopSectionText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; /LANG=english or /LANG=danish on the command line chooses the language without asking.
Function ChooseLanguageFromCommandLine
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/LANG=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "english"
      StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${ElseIf} $1 == "danish"
      StrCpy $LANGUAGE ${LANG_DANISH}
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "/LANG=$1: english or danish" /SD IDOK
      Quit
    ${EndIf}
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd

Function .onInit
  !insertmacro MULTIUSER_INIT
  Call ChooseLanguageFromCommandLine
  Pop $0
  ${If} $0 == 0
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Exactly the installed files and, when then empty, their folders: a profile kept anywhere
  ; in the program's folder stays, and with it the folders that hold it.
  Delete "$INSTDIR\data\paths.txt"
  Delete "$INSTDIR\data\lang.txt"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${PRODUCT_KEY}"
SectionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd
