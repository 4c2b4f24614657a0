#!/usr/bin/env bash
# Two programs on one profile folder, as two running programs, one table of cases: whatever
# stands in the lock file's place and whoever made it, a profile signed in by one program is
# refused to the other (told on standard error, headless), nothing of it is loaded or written;
# a profile that cannot be locked is not signed in; one in a folder this program cannot write
# is signed in only when the user agrees to play without saving. A program killed while
# signed in leaves no lock behind; a profile signed out is free again.
#
# Cases as another user of a shared folder run the second program as "nobody" (root only;
# skipped otherwise). With a RUNNER (the Windows program under scripts/wine-run), the programs
# run through it, and only the cases of a plain folder of this user's.
#
#   lock.sh PROGRAM [RUNNER...]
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
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
cd "$work"
mkdir -m 777 out home
export SDL_AUDIODRIVER=dummy HOME=$work/home
root=false
[ "$(id -u)" = 0 ] && root=true

in_use="This profile is in use right now"
cannot_lock="This profile cannot be protected against being used by two programs"
read_only="cannot be written to, so nothing played now will be saved"

# A hand-made profile in a fresh folder: 91 lines, UTF-8 with a byte-order mark and CR LF.
fresh() {
  chmod -R u+rwx profiles 2>/dev/null || true
  rm -rf profiles outside
  mkdir -m 777 profiles
  python3 - <<'PY'
lines = ['Anna', '', '1', 'F', '1', '-', '-'] + ['-', '0'] * 25 + ['0'] + ['0'] * 30 + ['50', '8', '25']
open('profiles/Anna.pro', 'wb').write(b'\xef\xbb\xbf' + ''.join(l + '\r\n' for l in lines).encode())
PY
  chmod 666 profiles/Anna.pro
}
# The command to run the program as USER: root (the tests' user) or "nobody".
as() {  # as USER: sets cmd
  cmd=("${runner[@]}" "$program")
  [ "$1" = nobody ] && cmd=(setpriv --reuid=65534 --regid=65534 --clear-groups "$program")
  return 0
}
# A program (as USER) signed in to Anna on the real clock, or signed in and out again, waiting
# there.
hold() {  # hold USER SCRIPT-TAIL MARK
  printf 'wait 500\nclick 540 140\nwait 1000\n%sshot out/%s\nwait 120000\n' "$2" "$3" > "out/$3.txt"
  as "$1"
  "${cmd[@]}" debug --headless --seed 1 --profiles profiles --script "out/$3.txt" \
    >/dev/null 2>"out/$3.err" &
  pids+=($!)
  for _ in $(seq 300); do [ -s "out/$3" ] && return 0; sleep 0.1; done
  echo "lock: the first program did not get to $3"; cat "out/$3.err"; exit 1
}
# Another program (as USER) tries to sign in to Anna: shots before and after the click, the
# question answered as ANSWER (or not at all).
try() {  # try USER NAME [ANSWER]
  local answer=
  [ -n "${3:-}" ] && answer="answer $3"$'\n'
  printf 'wait 500\nmove 540 140\nwait 300\nshot out/%s.before.png\n%sclick 540 140\nwait 1000\nshot out/%s.after.png\n' \
    "$2" "$answer" "$2" > "out/$2.txt"
  as "$1"
  "${cmd[@]}" debug --headless --fast --seed 1 --profiles profiles --script "out/$2.txt" \
    >/dev/null 2>"out/$2.err"
}
# An older program holding the lock: it locked whatever file was there as it found it.
hold_old() {
  python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NONBLOCK)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
open(sys.argv[2], "w").close()
time.sleep(120)' profiles/.Anna.lock out/old.held &
  pids+=($!)
  for _ in $(seq 100); do [ -e out/old.held ] && rm out/old.held && return 0; sleep 0.1; done
  fail "the older program did not lock"
}
stop() {  # stop the last holder
  kill -9 "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
}
fail() { echo "lock: $*"; exit 1; }
# expect NAME OUTCOME: in-use | cannot-lock | asked | signed-in (by the screens and the words)
expect() {
  local err=out/$1.err same=false
  cmp -s "out/$1.before.png" "out/$1.after.png" && same=true
  case $2 in
    in-use) grep -q "$in_use" "$err" && $same || { cat "$err"; fail "$1: not refused as in use"; } ;;
    cannot-lock) grep -q "$cannot_lock" "$err" && $same || { cat "$err"; fail "$1: not refused as unlockable"; } ;;
    asked) grep -q "$read_only" "$err" && $same || { cat "$err"; fail "$1: not asked"; } ;;
    signed-in) ! grep -q -e "$in_use" -e "$cannot_lock" "$err" && ! $same ||
      { cat "$err"; fail "$1: not signed in"; } ;;
  esac
}
unchanged() { [ "$(sha256sum profiles/Anna.pro)" = "$anna" ] || fail "$1: Anna.pro changed"; }
owner_mode() { stat -c '%U %a' profiles/.Anna.lock; }

# The cases: what stands at .Anna.lock, the folder's mode, who holds the profile first (root,
# nobody, an older program that locked the file as it found it, or none: then a first program
# tries as the second does), who tries next, the answer to a question, what the second one
# gets.
cases=(
  "held by another program|missing|777|root|root||in-use"
  "another user's older lock file, held by this program|file644|777|root|nobody||in-use"
  "another user's older lock file, held by an older program|file644|777|older|nobody||in-use"
  "another user's older lock file, free|file644|777|nobody|root||in-use"
  "a link to a file elsewhere|link|777|root|root||in-use"
  "a pipe|pipe|777|root|root||in-use"
  "a folder holding a file|folder|777|none|root||cannot-lock"
  "another user's lock file where only owners replace files|file644|1777|none|nobody||cannot-lock"
  "a read-only folder, held|missing|555|root|nobody||in-use"
  "a read-only folder, not answered|missing|555|none|nobody||asked"
  "a read-only folder, played unsaved|missing|555|none|nobody|yes|signed-in"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r what kind mode first second answer outcome <<<"$row"
  if ! $root && { [ "$first" = nobody ] || [ "$second" = nobody ]; }; then
    echo "lock: $what: skipped (another user needs root)"
    continue
  fi
  if [ ${#runner[@]} -gt 0 ] && { [ "$kind" != missing ] || [ "$mode" != 777 ] ||
                                  [ "$first" != root ] || [ "$second" != root ]; }; then
    echo "lock: $what: skipped (through a runner)"
    continue
  fi
  n=$((n + 1))
  fresh
  case $kind in
    missing) ;;
    file644) : > profiles/.Anna.lock; chmod 644 profiles/.Anna.lock ;;
    link) echo keep > outside; ln -s "$work/outside" profiles/.Anna.lock ;;
    pipe) mkfifo -m 666 profiles/.Anna.lock ;;
    folder) mkdir profiles/.Anna.lock; echo keep > profiles/.Anna.lock/keep ;;
  esac
  anna=$(sha256sum profiles/Anna.pro)
  chmod "$mode" profiles
  case $first in
    none) try "$second" "case${n}first" "$answer" ;;  # where nobody holds it, both try alike
    older) hold_old ;;
    *) hold "$first" "" "first$n.png" ;;
  esac
  try "$second" "case$n" "$answer"
  chmod 777 profiles
  [ "$first" = none ] && expect "case${n}first" "$outcome"
  expect "case$n" "$outcome"
  unchanged "$what"
  [ "$first" != none ] && stop
  case $kind in
    link) [ "$(cat outside)" = keep ] || fail "$what: the link's target changed"
          [ -f profiles/.Anna.lock ] && [ ! -L profiles/.Anna.lock ] || fail "$what: the link stayed" ;;
    pipe) [ -f profiles/.Anna.lock ] || fail "$what: the pipe stayed" ;;
    folder) [ "$(cat profiles/.Anna.lock/keep)" = keep ] || fail "$what: the folder's file changed" ;;
  esac
  if [ "$first" = nobody ]; then
    [ "$(owner_mode)" = "nobody 666" ] || fail "$what: the lock file is $(owner_mode)"
  elif [ -f profiles/.Anna.lock ] && [ "$kind" != file644 ] && [ ${#runner[@]} -eq 0 ]; then
    [ "$(stat -c %a profiles/.Anna.lock)" = 666 ] || fail "$what: the lock file is not open to all"
  fi
  ls -A profiles | grep -q '^\.~qm-' && fail "$what: a temporary file was left: $(ls -A profiles)"
  echo "lock: $what: $outcome"
done

# The holder dies (as in a crash): its lock goes with it.
fresh
anna=$(sha256sum profiles/Anna.pro)
hold root "" signed_in.png
stop
try root after_crash
expect after_crash signed-in

# Signed in and out again (Escape ends a day on which nothing was played): free for others.
hold root $'key Escape\nwait 1000\n' signed_out.png
try root after_sign_out
expect after_sign_out signed-in
echo "lock: ok ($n cases)"
