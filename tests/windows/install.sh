#!/usr/bin/env bash
# The installer in a Windows of its own (a fresh Wine prefix in a scratch folder, with a home of
# its own, so nothing reaches the real one): a silent install for all users in Danish, the
# installed program run from a script in a window, where it keeps its profiles in Documents;
# a second install over the first; a silent uninstall that leaves every profile, also one kept
# in the program's folder; then a silent install for the current user only, and its uninstall.
#
#   install.sh SETUP.exe WINE-RUN
set -euo pipefail
setup=$(realpath "$1")
wine_run=$(realpath "$2")
if [ ! -f "$setup" ]; then
  echo "install: no installer $setup (scripts/package-windows makes it); skipped"
  exit 77
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "install: no X display for the program's window (run under xvfb-run); skipped"
  exit 77
fi
work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
  "$wine_run" --prefix "$prefix" --stop 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export HOME=$work/home
mkdir -p "$HOME"
# No menu entries of the desktop for the shortcuts, no downloads.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export SDL_AUDIODRIVER=dummy
run() { "$wine_run" --prefix "$prefix" "$@"; }
fail() { echo "install: $*"; exit 1; }
# The texts a shortcut holds (its description among them), one a line.
lnk_texts() {
  python3 -c 'import re, sys
for t in re.findall(rb"(?:[^\0]\0){8,}", open(sys.argv[1], "rb").read()):
    print(t.decode("utf-16-le"))' "$1"
}
# The registry value NAME of KEY, or nothing.
reg_value() { run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

# The prefix is made by the first program; the user's folders become folders of its own
# (Wine makes them links to the home folder).
run cmd /c exit
user=$(cd "$prefix/drive_c/users" && ls | grep -v '^Public$' | head -n 1)
users=$prefix/drive_c/users
for folder in "$users/$user"/*; do
  if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
documents=$users/$user/Documents
programs=$prefix/drive_c/Program\ Files/Quillmere
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere'

run "$setup" /S /LANG=danish || fail "the silent install failed"
for file in quillmere.exe SDL2.dll LICENSE.txt NOTICE.txt data/lang/danish.txt gfx speech/danish; do
  [ -e "$programs/$file" ] || fail "not installed: $file"
done
[ "$(cat "$programs/data/lang.txt")" = $'\xef\xbb\xbfdanish\r' ] || fail "lang.txt: $(cat -A "$programs/data/lang.txt")"
[ "$(head -n 1 "$programs/data/paths.txt")" = USER ] || fail "paths.txt does not name the documents"
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillmere.lnk"
[ -f "$start_menu" ] || fail "no Start-menu entry"
[ -f "$users/Public/Desktop/Quillmere.lnk" ] || fail "no desktop shortcut"
# Named Quillmere in both languages, described in the language chosen.
for shortcut in "$start_menu" "$users/Public/Desktop/Quillmere.lnk"; do
  [[ "$(lnk_texts "$shortcut")" == *"Huskespil til ældre"* ]] ||
    fail "$shortcut is not in Danish: $(lnk_texts "$shortcut")"
done
[ "$(reg_value "$uninstall_key" DisplayName)" = Quillmere ] || fail "no entry in the list of apps"
uninstaller=$(reg_value "$uninstall_key" QuietUninstallString)
[ "$uninstaller" = '"C:\Program Files\Quillmere\uninstall.exe" /S /AllUsers' ] ||
  fail "the apps list's uninstaller is $uninstaller"

# The installed program, as a user starts it (in a window: a headless run has no documents),
# on a script: a new profile "Jørgen", signed in, the lamps game played through (its eight
# rounds counted as solved with the debug key).
cat > play.txt <<'S'
wait 7500
click 540 210
wait 1000
type Jørgen
wait 300
click 555 405
wait 1000
click 540 140
wait 2000
shot menu.png
click 178 118
wait 3000
S
for _ in $(seq 8); do printf 'key KP_Plus\nwait 300\n' >> play.txt; done
printf 'wait 10000\nshot after.png\n' >> play.txt
run "C:\\Program Files\\Quillmere\\quillmere.exe" window debug --fast --seed 1 --script 'Z:'"$work/play.txt" ||
  fail "the installed program failed"
[ -f "$documents/Quillmere/Jørgen.pro" ] && [ -f "$documents/Quillmere/Jørgen.sta" ] ||
  fail "no profile in Documents\\Quillmere: $(find "$users" -name 'Jørgen*')"
[ "$(sed -n 62p "$documents/Quillmere/Jørgen.pro" | tr -d '\r')" = 1 ] ||
  fail "the lamps game was not saved in Documents\\Quillmere"
[ ! -e "$programs/data/profiles" ] || fail "the installed program wrote into its own folder"
# Danish from lang.txt: the options' Danish defaults (the menu music and its speech off).
[ "$(sed -n '2p;3p' "$documents/Quillmere/Jørgen.opt" | tr -d '\r\n')" = 00 ] ||
  fail "the installed program did not take Danish"
sha256sum "$documents/Quillmere/"* > profiles.sum

# A profile in the program's own folder (where a program that finds no documents keeps them).
mkdir -p "$programs/data/profiles"
cp "$documents/Quillmere/Jørgen.pro" "$programs/data/profiles/Kept.pro"
# A second install over the first, in English: the same program, the profiles as they were.
run "$setup" /S /LANG=english || fail "the second install failed"
[ "$(cat "$programs/data/lang.txt")" = $'\xef\xbb\xbfenglish\r' ] || fail "the second install kept Danish"
[[ "$(lnk_texts "$start_menu")" == *"Memory-training games"* ]] ||
  fail "the Start-menu entry is not in English: $(lnk_texts "$start_menu")"
[ -f "$programs/quillmere.exe" ] && [ -f "$programs/data/profiles/Kept.pro" ] ||
  fail "the second install lost the program or a profile"

# The silent uninstall, as the apps list starts it; it goes on in a copy of itself.
run "C:\\Program Files\\Quillmere\\uninstall.exe" /S /AllUsers || fail "the uninstaller failed"
for _ in $(seq 600); do [ -e "$programs/uninstall.exe" ] || break; sleep 0.1; done
[ ! -e "$programs/uninstall.exe" ] || fail "the uninstaller did not finish"
sha256sum -c --quiet profiles.sum || fail "the uninstall changed a profile"
left=$(cd "$programs" && find . -type f)
[ "$left" = ./data/profiles/Kept.pro ] || fail "the uninstall left $left"
[ ! -e "$users/Public/Desktop/Quillmere.lnk" ] || fail "the desktop shortcut is left"
[ ! -e "$start_menu" ] || fail "the Start-menu entry is left"
[ -z "$(reg_value "$uninstall_key" DisplayName)" ] || fail "the apps list still has Quillmere"

# For the current user only: their own programs folder and registry.
run "$setup" /S /CurrentUser || fail "the install for the current user failed"
mine=$users/$user/AppData/Local/Programs/Quillmere
[ -f "$mine/quillmere.exe" ] || fail "not installed in the user's programs folder"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere'
[ "$(reg_value "$user_key" DisplayName)" = Quillmere ] || fail "no entry in the user's apps list"
run "$mine/uninstall.exe" /S /CurrentUser 2>/dev/null ||
  run "C:\\users\\$user\\AppData\\Local\\Programs\\Quillmere\\uninstall.exe" /S /CurrentUser ||
  fail "the user's uninstaller failed"
for _ in $(seq 600); do [ -e "$mine" ] || break; sleep 0.1; done
[ ! -e "$mine" ] || fail "the user's installation is left: $(find "$mine")"
[ -z "$(reg_value "$user_key" DisplayName)" ] || fail "the user's apps list still has Quillmere"
sha256sum -c --quiet profiles.sum || fail "a profile changed"
echo "install: ok"
