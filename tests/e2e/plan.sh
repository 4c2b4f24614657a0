#!/usr/bin/env bash
# A whole plan of three weeks played by the built program over calendar days, the date of each
# run set by faketime: one run a date (days skipped between some), the game of the programme
# (the lamps; the other games are switched off) played each day; the clock put back once; the
# last day's brick game. Then the files: the programme day of every run, no day lost to the
# clock put back, the plan's end unchanged by a run the day after (no day, no reward, the
# last day's score kept), a new programme begun in the settings with the finished one kept
# beside the profile; and Escape with Yes on the first screen ends the program, writing nothing.
#
#   plan.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
if [ ! -d "$(dirname "$program")/data/lang" ]; then
  echo "plan: no generated data beside $program; skipped"
  exit 77
fi
if ! command -v faketime >/dev/null; then
  echo "plan: faketime is not installed (scripts/setup installs it); skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
# The date is faked; the clocks the program measures time with are not.
export FAKETIME_DONT_FAKE_MONOTONIC=1

fail() { echo "plan: $*"; exit 1; }
# line N of Eva's profile file (from 1).
pro() { python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[3:].decode().split("\r\n")[int(sys.argv[2]) - 1])' profiles/Eva.pro "$1"; }

# Eva: a plan of 15 days, nothing played; the lamps alone are in the programme.
python3 - <<'PY'
import os
os.makedirs('profiles')
def write(name, lines):
    open('profiles/' + name, 'wb').write(b'\xef\xbb\xbf' + ''.join(l + '\r\n' for l in lines).encode())
write('Eva.pro', ['Eva', '', '1', 'F', '1', '-', '-'] + ['-', '0'] * 25 + ['0'] + ['0'] * 30 +
      ['0', '8', '15'])
write('Eva.opt', ['1'] * 8 + ['1', '1'] + ['0'] * 8)
PY

# run DATE LINES: the program on DATE (10 in the morning), signed in to Eva, then the lines.
run() {
  printf 'wait 500\nclick 540 140\nwait 1500\n%s' "$2" > script.txt
  # faketime preloads its library before a sanitized program's own runtime; that order is fine.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    faketime "$1 10:00:00" "$program" debug --headless --fast --seed 3 --profiles profiles \
    --script script.txt 2>>err.txt || { cat err.txt; fail "the program failed on $1"; }
}
# The lamps entered from the menu, one round solved with the debug key, and left.
lamps=$'click 178 118\nwait 3000\nkey KP_Plus\nwait 300\nanswer yes\nkey Escape\nwait 2000\n'

day=0
for date in 2027-01-04 2027-01-05 2027-01-07 2027-01-08 2027-01-11 2027-01-12 2027-01-13 \
            2027-01-14 2027-01-15 2027-01-18 2027-01-19 2027-01-20 2027-01-21 2027-01-22; do
  day=$((day + 1))
  run "$date" "$lamps"
  [ "$(pro 59)" = "$day" ] || fail "$date began day $(pro 59), not $day"
  [ "$(pro 62)" = "$day" ] || fail "the lamps were not played on day $day"
  [ "$(pro 6)" = "$date" ] || fail "the last date played is $(pro 6), not $date"
  if [ "$day" = 5 ]; then
    # The clock put back a day: no day begins, and none when it is put right again.
    run 2027-01-10 "$lamps"
    [ "$(pro 59)" = 5 ] && [ "$(pro 62)" = 5 ] || fail "a clock put back began day $(pro 59)"
    grep -q "today's date 2027-01-10 is earlier than 2027-01-11" err.txt ||
      fail "no line says why the clock put back began no day"
    run 2027-01-11 ""
    [ "$(pro 59)" = 5 ] || fail "the clock put right began day $(pro 59)"
  fi
done

# Day 15: the lamps, then the brick game from the invitation and the result screen's start
# button, its ball launched, the game stopped after a while with its score.
run 2027-01-25 "${lamps}click 400 310
wait 1500
click 750 560
wait 1500
click 400 300
wait 15000
answer yes
key Escape
wait 1000
"
[ "$(pro 59)" = 15 ] && [ "$(pro 62)" = 15 ] || fail "day 15 was not played"
score=$(pro 37)
[ "$score" -gt 0 ] || fail "the last day's brick game kept no score ($score)"
[ "$(pro 7)" = 2027-01-25 ] || fail "the brick game was not played on the last day"
sha256sum profiles/Eva.pro > end.sum

# The day after the plan: the lamps and the reward box are clicked, and nothing changes.
run 2027-01-26 "click 178 118
wait 1000
click 760 550
wait 1000
"
sha256sum -c --quiet end.sum || fail "a run after the plan's end changed the profile"
[ "$(pro 37)" = "$score" ] || fail "the last day's score $score became $(pro 37)"

# A new programme from the settings: the finished one kept beside the profile, day 1 again.
run 2027-02-01 "click 765 45
wait 1000
answer yes
click 360 120
wait 500
key Escape
wait 500
$lamps"
sha256sum profiles/Eva.programme1.pro.kept | sed 's|profiles/Eva.programme1.pro.kept|profiles/Eva.pro|' |
  diff -q - end.sum >/dev/null || fail "the finished programme was not kept as it was"
[ -s profiles/Eva.programme1.sta.kept ] || fail "the finished programme's results were not kept"
[ "$(pro 59)" = 1 ] && [ "$(pro 62)" = 1 ] || fail "the new programme is on day $(pro 59)"
[ "$(pro 10)" = 2027-02-01 ] || fail "the new programme's day 1 is dated $(pro 10)"
[ "$(pro 37)" = 0 ] || fail "the new programme kept the old day 15's score"

# Escape and Yes on the first screen end the program; nothing is written.
mkdir empty
printf 'answer yes\nkey Escape\nwait 10000\nshot never.png\n' > escape.txt
"$program" --headless --fast --seed 1 --profiles empty --script escape.txt 2>>err.txt ||
  fail "the program failed after Escape on the first screen"
[ ! -e never.png ] || fail "Yes did not end the program"
[ -z "$(ls -A empty)" ] || fail "Escape on the first screen wrote $(ls empty)"
echo "plan: ok"
