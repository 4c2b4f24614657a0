#!/usr/bin/env bash
# Progress kept in the right files, by the built program over hand-made profile files:
#   - a fish profile holding 10 items starts at 9, its rounds at 10 items reach the statistics
#     (after the 12,500 lines of the original form), and 10 is stored again;
#   - a profile copied from another (line 1 still names the other) saves only into its own files;
#   - a date stored in an older locale form (Danish, today) keeps the programme day.
#
#   progress.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
if [ ! -d "$(dirname "$program")/data/lang" ]; then
  echo "progress: no generated data beside $program; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy

# pro NAME key=value ...: a .pro of 91 lines (UTF-8 with a mark, CR LF); dc<g>/ic<g> are the day
# counter and item count of game g, line1 and last the name line and the last play date.
pro() {
  python3 - "$@" <<'PY'
import os, sys
name, kv = sys.argv[1], dict(a.split('=', 1) for a in sys.argv[2:])
lines = [kv.get('line1', name), '', '1', 'F', '1', kv.get('last', '-'), '-'] + ['-', '0'] * 25 + ['0']
for g in range(10):
    lines += [kv.get('dc%d' % g, '0'), kv.get('ic%d' % g, '0'), '0']
lines += ['10', '8', '25']
os.makedirs('profiles', exist_ok=True)
open('profiles/%s.pro' % name, 'wb').write(b'\xef\xbb\xbf' + ''.join(l + '\r\n' for l in lines).encode())
PY
}
# line FILE N: line N (from 1) of a file the program wrote.
line() { python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[3:].decode().split("\r\n")[int(sys.argv[2]) - 1])' "$1" "$2"; }
run() {  # run SCRIPT-LINES: sign in to the first profile, then the lines
  printf 'wait 500\n%sclick 540 140\nwait 1500\n%s' "${pre:-}" "$1" > script.txt
  "$program" debug --headless --fast --seed 3 --profiles profiles --script script.txt 2>>err.txt ||
    { echo "progress: the program failed"; cat err.txt; exit 1; }
}
fail() { echo "progress: $*"; exit 1; }
# A game (box centre X Y) entered, N rounds counted as solved with the debug key, then left.
play() {
  local solved=
  for _ in $(seq "$3"); do solved+=$'key KP_Plus\nwait 300\n'; done
  printf 'click %s %s\nwait 3000\n%sanswer yes\nkey Escape\nwait 2000\n' "$1" "$2" "$solved"
}

# The fish (game 5) at 10 items: 9 at the start, three solved rounds bring 10, two more are
# counted there.
pro Anna ic5=10
run "$(play 398 308 5)"
[ "$(line profiles/Anna.pro 75)" = 10 ] || fail "the fish stored $(line profiles/Anna.pro 75) items, not 10"
sta() { line profiles/Anna.sta "$1"; }
[ "$(sta $((12500 + 5 * 5 + 1)))" = 20 ] || fail "rounds at 10 items: $(sta $((12500 + 5 * 5 + 1))) correct items, not 20"
[ "$(sta $(((50 + 9) * 5 + 1)))" = 27 ] || fail "the fish did not start at 9 items"
[ "$(python3 -c 'print(len(open("profiles/Anna.sta","rb").read().split(b"\r\n")) - 1)')" = 13750 ] ||
  fail "the statistics file is not 13,750 lines"
rm -rf profiles

# Ivan made from a copy of Anna's profile: Anna's files stay as they are.
pro Anna
cp profiles/Anna.pro profiles/Ivan.pro
sha256sum profiles/Anna.pro > anna.sum
pre=$'click 300 210\nwait 400\n' run "$(play 178 118 1)"
sha256sum -c --quiet anna.sum || fail "Anna.pro was written"
[ ! -e profiles/Anna.sta ] || fail "a statistics file was written for Anna"
[ "$(line profiles/Ivan.pro 1)" = Ivan ] || fail "line 1 of Ivan.pro is $(line profiles/Ivan.pro 1)"
rm -rf profiles

# Day 3, the lamps played today by a program that wrote the Danish date form: still day 3.
pro Anna dc0=3 dc1=3 dc2=2 dc3=2 dc4=2 dc5=2 dc6=2 dc7=2 dc8=2 dc9=2 "last=$(date +%d-%m-%Y)"
LC_ALL=C run "$(play 398 118 0)"
[ "$(line profiles/Anna.pro 59)" = 3 ] || fail "a day of the plan was lost: day $(line profiles/Anna.pro 59)"
[ "$(line profiles/Anna.pro 6)" = "$(date +%Y-%m-%d)" ] || fail "the date was stored as $(line profiles/Anna.pro 6)"
echo "progress: ok"
