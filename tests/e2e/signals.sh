#!/usr/bin/env bash
# SIGTERM and SIGINT end the built program as a closed window does: the scene is shut down and
# its progress saved. For each signal, the program (headless, and in a window on a virtual X
# screen where Xvfb is installed) signs in, enters the fish game, solves two rounds with the
# debug key and waits; the signal must end it within a few seconds with exit code 0, and the
# game's day must be in the profile's files, as a game that ends writes it.
#
#   signals.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
if [ ! -d "$(dirname "$program")/data/lang" ]; then
  echo "signals: no generated data beside $program; skipped"
  exit 77
fi
work=$(mktemp -d)
pid=
xvfb_pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
export SDL_AUDIODRIVER=dummy
fail() { echo "signals: $*"; cat err.txt 2>/dev/null; exit 1; }

modes=(headless)
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>display >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
  [ -s display ] && export DISPLAY=":$(head -1 display)" && modes+=(window)
else
  echo "signals: Xvfb is not installed; the window program is not tried"
fi

# Line `n` (from 1) of a file the program wrote (UTF-8 with a mark, CR LF).
line() { python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[3:].decode().split("\r\n")[int(sys.argv[2]) - 1])' "$1" "$2"; }

for mode in "${modes[@]}"; do
  for signal in TERM INT; do
    rm -rf profiles in_game.png err.txt
    mkdir profiles
    python3 - <<'PY'
lines = ['Anna', '', '1', 'F', '1', '-', '-'] + ['-', '0'] * 25 + ['0'] + ['0'] * 30 + ['50', '8', '25']
open('profiles/Anna.pro', 'wb').write(b'\xef\xbb\xbf' + ''.join(l + '\r\n' for l in lines).encode())
PY
    # Signed in, the fish game (game 5) entered, two rounds counted as solved, then waiting.
    printf 'wait 500\nclick 540 140\nwait 1500\nclick 398 308\nwait 3000\nkey KP_Plus\nwait 300\nkey KP_Plus\nwait 300\nshot in_game.png\nwait 600000\n' > script.txt
    if [ "$mode" = headless ]; then
      "$program" debug --headless --seed 1 --profiles profiles --script script.txt 2>err.txt &
    else
      "$program" debug window --seed 1 --profiles profiles --script script.txt 2>err.txt &
    fi
    pid=$!
    for _ in $(seq 300); do [ -s in_game.png ] && break; sleep 0.1; done
    [ -s in_game.png ] || fail "$mode: the program did not reach the game"
    kill -"$signal" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then fail "$mode: SIG$signal did not end the program"; fi
    code=0
    wait "$pid" || code=$?
    pid=
    [ "$code" = 0 ] || fail "$mode: SIG$signal ended the program with $code"
    # Game 5's day counter is line 59 + 3 * 5; the statistics were written with it.
    [ "$(line profiles/Anna.pro 74)" = 1 ] || fail "$mode: SIG$signal: the game's day was not saved"
    [ -s profiles/Anna.sta ] || fail "$mode: SIG$signal: no statistics were saved"
    echo "signals: $mode, SIG$signal: ended and saved"
  done
done
echo "signals: ok"
