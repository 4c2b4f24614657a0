#!/usr/bin/env bash
# Two programs on one profile folder, as two running programs: a profile signed in by one is
# refused to the other, with the message on standard error (headless), and nothing of it is
# loaded or written; a program killed while signed in leaves no lock behind; a profile signed
# out is free again.
#
#   lock.sh PROGRAM [RUNNER...]    # RUNNER: what runs PROGRAM (the Windows one: scripts/wine-run)
set -euo pipefail
program=$(realpath "$1")
shift
runner=("$@")
if [ ! -d "$(dirname "$program")/data/lang" ]; then
  echo "lock: no generated data beside $program; skipped"
  exit 77
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy

# A hand-made profile: 91 lines, UTF-8 with a byte-order mark and CR LF.
python3 - <<'PY'
import os
lines = ['Anna', '', '1', 'F', '1', '-', '-'] + ['-', '0'] * 25 + ['0'] + ['0'] * 30 + ['50', '8', '25']
os.makedirs('profiles')
open('profiles/Anna.pro', 'wb').write(b'\xef\xbb\xbf' + ''.join(l + '\r\n' for l in lines).encode())
PY
in_use="This profile is in use right now"

# A program signed in to Anna on the real clock, or signed in and out again, waiting there.
hold() {  # hold SCRIPT-TAIL MARK
  printf 'wait 500\nclick 540 140\nwait 1000\n%sshot %s\nwait 120000\n' "$1" "$2" > "$2.txt"
  "${runner[@]}" "$program" debug --headless --seed 1 --profiles profiles --script "$2.txt" \
    >/dev/null 2>"$2.err" &
  pids+=($!)
  for _ in $(seq 300); do [ -s "$2" ] && return 0; sleep 0.1; done
  echo "lock: the first program did not get to $2"; cat "$2.err"; exit 1
}
# Another program tries to sign in to Anna: shots before and after the click.
try() {  # try NAME
  printf 'wait 500\nmove 540 140\nwait 300\nshot %s.before.png\nclick 540 140\nwait 1000\nshot %s.after.png\n' "$1" "$1" > "$1.txt"
  "${runner[@]}" "$program" debug --headless --fast --seed 1 --profiles profiles --script "$1.txt" \
    >/dev/null 2>"$1.err"
}

hold "" signed_in.png
holder=${pids[-1]}
before=$(sha256sum profiles/Anna.pro)
try second
grep -q "$in_use" second.err || { echo "lock: the second program was not told"; cat second.err; exit 1; }
cmp -s second.before.png second.after.png || { echo "lock: the second program left the login"; exit 1; }
[ "$(sha256sum profiles/Anna.pro)" = "$before" ] || { echo "lock: Anna.pro changed"; exit 1; }

# The holder dies (as in a crash): its lock goes with it.
kill -9 "$holder"
wait "$holder" 2>/dev/null || true
try after_crash
! grep -q "$in_use" after_crash.err || { echo "lock: still locked after the holder died"; cat after_crash.err; exit 1; }
! cmp -s after_crash.before.png after_crash.after.png || { echo "lock: no sign-in after the crash"; exit 1; }

# Signed in and out again (Escape ends a day on which nothing was played): free for others.
hold $'key Escape\nwait 1000\n' signed_out.png
try after_sign_out
! grep -q "$in_use" after_sign_out.err || { echo "lock: still locked after the sign-out"; cat after_sign_out.err; exit 1; }
! cmp -s after_sign_out.before.png after_sign_out.after.png || { echo "lock: no sign-in after the sign-out"; exit 1; }
echo "lock: ok"
