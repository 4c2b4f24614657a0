#!/usr/bin/env bash
# Runs the built program headless and fast on a script, from another folder than its own, and
# checks its exit code, the screenshot it wrote (relative to the start folder), the refusal
# of a script with a bad line, and what --version and --help print.
set -euo pipefail
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source_dir/tests/e2e/smoke.txt" .

"$program" --headless --fast --seed 1 --profiles profiles --script smoke.txt
test -s first.png || { echo "no screenshot written"; exit 1; }
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' first.png)
[ "$size" = "800x600" ] || { echo "screenshot is $size, not 800x600"; exit 1; }

printf 'wait 10\nclick 900 10\n' > bad.txt
set +e
"$program" --headless --fast --script bad.txt 2> err.txt
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "bad script: exit code $rc, expected 2"; exit 1; }
grep -q "line 2" err.txt || { echo "bad script: the message does not name line 2"; cat err.txt; exit 1; }
# No usable display: the start fails, and says so, on standard error and in the exit code.
set +e
SDL_VIDEODRIVER=no-such-driver "$program" window --profiles profiles > out.txt 2> err.txt
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "no display: exit code 0"; exit 1; }
grep -q "cannot start the display" err.txt || { echo "no display: no message on stderr"; cat err.txt; exit 1; }
[ ! -s out.txt ] || { echo "no display: the message went to standard output"; exit 1; }

version=$("$program" --version) || { echo "--version: exit code $?"; exit 1; }
[[ "$version" =~ ^Quillmere\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed: $version"; exit 1; }
"$program" --help 2> help.txt || { echo "--help: exit code $?"; exit 1; }
grep -q '^usage: quillmere ' help.txt || { echo "--help printed:"; cat help.txt; exit 1; }
echo "smoke: ok"
