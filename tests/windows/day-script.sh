#!/usr/bin/env bash
# Prints a script of input for the program started with the word debug, headless and fast:
#
#   day-script.sh day NAME PASSWORD   # a whole day on a new profile (below)
#   day-script.sh sign-in PASSWORD    # the login's first profile signed in, to the menu
#
# The day: a new profile NAME with PASSWORD, four weeks, the middle level; a real round of
# each of the nine games answered from the keyboard (right or wrong as the seed drew the
# round), the rest of each game counted as solved with the debug key; then the result screen
# and the brick game, played until its balls are spent.
set -euo pipefail

sign_in() {
  printf 'wait 7500\nclick 540 140\nwait 1500\ntype %s\nkey Enter\nwait 2000\n' "$1"
}

case "${1:-}" in
  sign-in)
    sign_in "$2"
    ;;
  day)
    printf 'wait 7500\nclick 540 210\nwait 1000\ntype %s\nclick 500 202\nwait 200\ntype %s\n' "$2" "$3"
    printf 'click 496 275\nclick 306 340\nwait 300\nclick 555 405\nwait 1000\n'
    sign_in "$3" | tail -n +2
    # Each game: start the first round, answer two items when the player's turn has surely
    # come, let that round end (at most 40 s of answering and its feedback), then the other
    # eight rounds (nine at this level) by the debug key, and the game's end.
    for box in "178 118" "398 118" "618 118" "178 308" "398 308" "618 308" \
               "178 498" "398 498" "618 498"; do
      printf 'click %s\nwait 3000\nkey Enter\nwait 30000\n' "$box"
      printf 'key Space\nkey Enter\nwait 700\nkey Space\nkey Enter\nwait 55000\n'
      for _ in $(seq 8); do printf 'key KP_Plus\nwait 300\n'; done
      printf 'wait 10000\n'
    done
    # The reward box, the result screen's start, and the brick game: the pad led to and fro,
    # a click sending each ball off it, until the balls are spent and the score is kept.
    printf 'click 772 572\nwait 3000\nclick 751 559\nwait 3000\n'
    for i in $(seq 120); do
      x=$((60 + (i * 263) % 680))
      printf 'move %s 520\nwait 700\nclick %s 520\nwait 300\n' "$x" "$x"
    done
    printf 'wait 5000\n'
    ;;
  *)
    echo "usage: day-script.sh day NAME PASSWORD | sign-in PASSWORD" >&2
    exit 2
    ;;
esac
