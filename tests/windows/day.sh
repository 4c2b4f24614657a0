#!/usr/bin/env bash
# The same day on Linux and on Windows: a new profile "Søren Æbelø" with a password, the nine
# games, the result screen and the brick game (day-script.sh), played headless and fast with
# the same seed by the Linux program and by the Windows one, each into its own profile folder.
# Every file of the two folders is the same, byte for byte, but the password's line in the
# .pro: each hash has its own random salt. Each program then signs in to the profile the other
# wrote, password and all.
#
#   day.sh LINUX-PROGRAM WINDOWS-PROGRAM RUNNER...    # RUNNER runs the Windows program
set -euo pipefail
script=$(dirname "$(realpath "$0")")/day-script.sh
linux=$1
windows=$2
shift 2
runner=("$@")
for program in "$linux" "$windows"; do
  if [ ! -f "$program" ] || [ ! -d "$(dirname "$program")/data/lang" ]; then
    echo "day: no program $program with its generated data; skipped"
    exit 77
  fi
done
linux=$(realpath "$linux")
windows=$(realpath "$windows")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
name="Søren Æbelø"
fail() { echo "day: $*"; exit 1; }

"$script" day "$name" hemmelig > day.txt

run_linux() {
  "$linux" debug --headless --fast "$@" 2>>linux.err || fail "the Linux program failed: $(cat linux.err)"
}
run_windows() {
  "${runner[@]}" "$windows" debug --headless --fast "$@" 2>>windows.err ||
    fail "the Windows program failed: $(cat windows.err)"
}
run_linux --seed 7 --profiles linux --script day.txt
run_windows --seed 7 --profiles windows --script day.txt

# line FILE N: line N (from 1) of a file the program wrote.
line() { python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[3:].decode().split("\r\n")[int(sys.argv[2]) - 1])' "$1" "$2"; }
# The script played the whole day: each of the nine games once, today.
pro=linux/$name.pro
[ -f "$pro" ] || fail "no profile was written"
for g in $(seq 0 9); do
  [ "$(line "$pro" $((59 + 3 * g)))" = 1 ] || fail "game $g is at day $(line "$pro" $((59 + 3 * g))), not 1"
done
[ "$(line "$pro" 7)" = "$(line "$pro" 6)" ] || fail "the brick game was not played today"
# Its files depend on the seed (the rounds answered), so they show a difference of generators.
run_linux --seed 8 --profiles other --script day.txt
! cmp -s "linux/$name.sta" "other/$name.sta" || fail "another seed gave the same statistics"

# The same files, and the same bytes but for the password's hash.
[ "$(cd linux && find . | LC_ALL=C sort)" = "$(cd windows && find . | LC_ALL=C sort)" ] ||
  fail "other files: $(diff <(cd linux && find . | LC_ALL=C sort) <(cd windows && find . | LC_ALL=C sort))"
while IFS= read -r -d '' file; do
  if [ "$file" = "./$name.pro" ]; then
    for side in linux windows; do
      case "$(line "$side/$file" 2)" in '$argon2id$'*) ;; *) fail "$side: no password hash on line 2" ;; esac
      sed '2d' "$side/$file" > "$side.pro.rest"
    done
    cmp linux.pro.rest windows.pro.rest || fail "the .pro files differ"
  else
    cmp "linux/$file" "windows/$file" || fail "$file differs"
  fi
done < <(cd linux && find . -type f -print0)

# Each program signs in to the other's profile with its password: the menu, whose stop button
# is red at (38, 38); a wrong password keeps the password screen.
red() { [ -f "$1" ] && [ "$(convert "$1" -format '%[fx:p{38,38}.r > 0.7 && p{38,38}.g < 0.3 ? 1 : 0]' info:)" = 1 ]; }
{ "$script" sign-in hemmelig && echo "shot signed_in.png"; } > right.txt
{ "$script" sign-in forkert && echo "shot refused.png"; } > wrong.txt
run_linux --seed 1 --profiles windows --script wrong.txt
[ -f refused.png ] && ! red refused.png || fail "a wrong password was taken"
run_linux --seed 1 --profiles windows --script right.txt
red signed_in.png || fail "the Linux program did not sign in to the Windows profile"
rm signed_in.png
run_windows --seed 1 --profiles linux --script right.txt
red signed_in.png || fail "the Windows program did not sign in to the Linux profile"
echo "day: ok"
