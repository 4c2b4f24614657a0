#!/usr/bin/env bash
# The portable zip: unpacked into a folder whose name has a space and an "å" (a stick's
# folder, say), it holds the program with its licence and notices and no profile; run from
# there, the program keeps its profiles beside itself, in data\profiles.
#
#   portable.sh ZIP RUNNER...    # RUNNER runs the Windows program (scripts/wine-run)
set -euo pipefail
zip=$(realpath "$1")
shift
runner=("$@")
if [ ! -f "$zip" ]; then
  echo "portable: no zip $zip (scripts/package-windows makes it); skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "portable: $*"; exit 1; }
folder="$work/På stick"
mkdir -p "$folder"
cd "$folder"
unzip -q "$zip"
program=$folder/Quillmere
for file in quillmere.exe SDL2.dll libsodium-23.dll LICENSE.txt NOTICE.txt README.txt \
            licenses/SDL2.txt licenses/FreeType.txt fonts/LiberationSans-Regular.ttf \
            data/lang/english.txt data/lang/danish.txt; do
  [ -f "$program/$file" ] || fail "the zip lacks $file"
done
[ ! -e "$program/data/profiles" ] || fail "the zip holds profiles"
[ ! -e "$program/data/paths.txt" ] || fail "the zip sends profiles elsewhere (data/paths.txt)"
grep -q "Portions of this software are copyright" "$program/NOTICE.txt" || fail "NOTICE.txt lacks the libraries"
grep -q $'\r$' "$program/LICENSE.txt" || fail "LICENSE.txt has no CR LF line ends"

cat > "$work/new.txt" <<'S'
wait 7500
click 540 210
wait 1000
type Åse
wait 300
click 555 405
wait 1000
S
cd "$work"
SDL_AUDIODRIVER=dummy "${runner[@]}" "$program/quillmere.exe" --headless --fast --seed 1 --script new.txt ||
  fail "the program failed"
[ -f "$program/data/profiles/Åse.pro" ] || fail "no profile beside the program: $(find "$work" -name 'Åse*')"
echo "portable: ok"
