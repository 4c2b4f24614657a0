#!/usr/bin/env bash
# A snapshot of what a built program shows and writes, for comparing two builds byte for byte
# (compare.sh). It runs a fixed set of scripted sessions in English and Danish, headless and
# fast (and the questions and messages in a window on a virtual screen), and keeps in OUT
# every screenshot, every file the sessions leave (profiles, exports, saved and printed pages,
# number test results, recordings), the standard output, standard error and exit code of
# every run, the command line's error paths, and a hash of every generated data file.
#
#   tests/compare/snapshot.sh BUILD OUT
#
# BUILD is a build folder with its data (quillmere, gfx/, sfx/, speech/, data/). OUT must not
# exist yet, or hold an earlier snapshot, which is replaced. The sessions are the scripts in
# sessions/, the program is driven only through its script language.
#
# Runs repeat exactly: fixed seeds, the program's virtual clock (--fast), a wall clock that
# stands still and fixed random bytes (fixed_env.c, preloaded), a fixed environment (locale,
# time zone, home, temporary folder), and every run under the same folder (QMCMP_ROOT, by
# default /tmp/quillmere-compare), so that paths in messages are the same for every build.
# Two snapshots are taken one after the other (a lock keeps a second one waiting).
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: snapshot.sh BUILD OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
for f in quillmere gfx sfx speech data/lang; do
  [ -e "$build/$f" ] || { echo "snapshot: $build has no $f (a build with its data is needed)" >&2; exit 2; }
done
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ] && [ ! -e "$out/.snapshot" ]; then
  echo "snapshot: $out exists and is not a snapshot; not replaced" >&2
  exit 2
fi

umask 022
root=${QMCMP_ROOT:-/tmp/quillmere-compare}
mkdir -p "$(dirname "$root")"
exec 9>"$root.lock"
flock 9
rm -rf "$root"
mkdir -p "$root/run"
started=$(date +%s)

# ---- the fixed clock and random bytes ------------------------------------------------------------
cc -shared -fPIC -O2 -Wall -Wextra -Wno-nonnull-compare -o "$root/fixed_env.so" \
  "$here/fixed_env.c" -ldl

# ---- the program, once per language --------------------------------------------------------------
# A copy of the program with its data beside it (the program finds its data there), the big
# folders linked where the file system allows it, data/ always copied (lang.txt differs).
languages=(english danish)
stage() {  # stage LANGUAGE, once
  local lang=$1 p=$root/program/$1 d
  [ -e "$p/quillmere" ] && return
  mkdir -p "$p"
  for d in gfx sfx speech; do
    cp -rl "$build/$d" "$p/$d" 2>/dev/null || { rm -rf "${p:?}/$d"; cp -r "$build/$d" "$p/$d"; }
  done
  cp -r "$build/data" "$p/data"
  rm -rf "$p/data/profiles"
  printf '\xef\xbb\xbf%s' "$lang" > "$p/data/lang.txt"
  cp "$build/quillmere" "$p/quillmere"
}

# Text number N of a language (line N + 1 of its file), without a byte-order mark or CR.
language_text() {
  sed -n "$(($2 + 1))p" "$root/program/$1/data/lang/$1.txt" | sed 's/^\xef\xbb\xbf//; s/\r$//'
}

# The environment of every run: nothing from the caller's.
base_time=1741946400  # 2025-03-14 10:00 UTC
run_env() {  # run_env DIR TIME [VARIABLE=VALUE...] COMMAND...
  local dir=$1 time=$2
  shift 2
  exec env -i PATH=/usr/bin:/bin HOME="$dir/home" TMPDIR="$dir/tmp" LANG=C.UTF-8 TZ=UTC \
    SDL_AUDIODRIVER=dummy QMCMP_TIME="$time" LD_PRELOAD="$root/fixed_env.so" "$@"
}

# ---- scripted sessions ---------------------------------------------------------------------------
# QMCMP_SESSIONS, when set, names the sessions to run (and "cli" for the command line's
# errors); every other one is left out. For a quick look, and for the tool's own check.
wanted() { [ -z "${QMCMP_SESSIONS:-}" ] || [[ " ${QMCMP_SESSIONS//,/ } " == *" $1 "* ]]; }

# expand LANGUAGE FILE: a session file as the program reads it: "#include NAME" lines replaced
# by that file (@LANG@ in NAME is the language), @GUIDED@ by the guided profile's name.
expand() {
  local lang=$1 line guided
  guided=$(language_text "$lang" 52)
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line == '#include '* ]]; then
      local name=${line#\#include }
      expand "$lang" "${name//@LANG@/$lang}"
    else
      printf '%s\n' "${line//@GUIDED@/$guided}"
    fi
  done < "$here/sessions/$2"
}

# session NAME LANGUAGE [from=SESSION] [day=N] [seed=N] [word=WORD] [--option VALUE...] SCRIPT
#   from   start with the profiles another session left (else an empty profile folder)
#   day    the wall clock N days after 2025-03-14
#   word   a word of the command line (debug, ...)
# The script is sessions/SCRIPT, expanded (see expand). The run's folder holds profiles/,
# home/, tmp/ and exported/ (an existing folder to export into).
session() {
  local name=$1 lang=$2
  wanted "$name" || return 0
  shift 2
  local from='' day=0 seed=1 words=() options=()
  while [ $# -gt 1 ]; do
    case $1 in
      from=*) from=${1#from=} ;;
      day=*) day=${1#day=} ;;
      seed=*) seed=${1#seed=} ;;
      word=*) words+=("${1#word=}") ;;
      --*) options+=("$1" "$2"); shift ;;
      *) echo "snapshot: session $name: cannot read $1" >&2; exit 2 ;;
    esac
    shift
  done
  local script=$1 dir=$root/run/$name
  mkdir -p "$dir/profiles" "$dir/home" "$dir/tmp" "$dir/exported"
  if [ -n "$from" ]; then cp -a "$root/run/$from/profiles/." "$dir/profiles/"; fi
  expand "$lang" "$script" > "$dir/script.txt"
  local rc=0
  (cd "$dir" && run_env "$dir" $((base_time + day * 86400)) "$root/program/$lang/quillmere" \
    "${words[@]}" --headless --fast --seed "$seed" --profiles profiles --script script.txt \
    "${options[@]}" >stdout.txt 2>stderr.txt </dev/null) || rc=$?
  echo "$rc" > "$dir/exit.txt"
  rm "$dir/script.txt"
  printf '%-24s %s\n' "$name" "exit $rc"
}

# play NAME LANGUAGE SESSION [word=WORD]: the recording SESSION made (recording.txt) played
# back on an empty profile folder; it must leave the files that session left.
play() {
  local name=$1 lang=$2 from=$3 words=()
  wanted "$name" || return 0
  [ $# -gt 3 ] && words+=("${4#word=}")
  local dir=$root/run/$name
  mkdir -p "$dir/profiles" "$dir/home" "$dir/tmp"
  cp -a "$root/run/$from/recording.txt" "$dir/recording.txt"
  local rc=0
  (cd "$dir" && run_env "$dir" "$base_time" "$root/program/$lang/quillmere" "${words[@]}" \
    --headless --profiles profiles --play recording.txt >stdout.txt 2>stderr.txt </dev/null) || rc=$?
  echo "$rc" > "$dir/exit.txt"
  rm "$dir/recording.txt"
  if diff -r "$root/run/$from/profiles" "$dir/profiles" >/dev/null; then
    echo "the same profile files as the recorded run" > "$dir/as-recorded.txt"
  else
    echo "NOT the same profile files as the recorded run" > "$dir/as-recorded.txt"
  fi
  printf '%-24s %s\n' "$name" "exit $rc, $(cat "$dir/as-recorded.txt")"
}

# ---- questions and messages in a real window ----------------------------------------------------
mkdir -p "$root/bin"
cat > "$root/bin/lp" <<'LP'
#!/bin/sh
# lp -t TITLE FILE: keeps the page in the run's folder, as a printer would take it.
n=$(ls "$QMCMP_PRINTED"/printed-*.png 2>/dev/null | wc -l)
cp "$3" "$QMCMP_PRINTED/printed-$((n + 1)).png" && echo "request id is stand-in-$((n + 1)) (1 file(s))"
LP
chmod +x "$root/bin/lp"

# panels NAME LANGUAGE SCRIPT: the script run in a window on a virtual X screen (Xvfb), where
# the program shows its questions and messages and waits for an answer. Before each one the
# script writes "panel-NN-KEYS.png" (the screen as it was); this function then waits for the
# panel, keeps the screen's picture of it as panel-NN.png and presses KEYS on the display.
# Printing goes to a stand-in for lp that keeps the page (printed-N.png). Skipped, and noted
# in skipped.txt, where Xvfb, xdotool or ImageMagick is missing.
panels() {
  local name=$1 lang=$2 script=$3 dir=$root/run/$1
  wanted "$name" || return 0
  mkdir -p "$dir/profiles" "$dir/home" "$dir/tmp" "$dir/exported"
  local tool
  for tool in Xvfb xdotool import compare; do
    if ! command -v "$tool" >/dev/null; then
      echo "not run: $tool is not installed" > "$dir/skipped.txt"
      printf '%-24s %s\n' "$name" "skipped ($tool is not installed)"
      return
    fi
  done
  expand "$lang" "$script" > "$dir/script.txt"
  local scratch=$root/scratch/$name
  mkdir -p "$scratch"
  Xvfb -displayfd 3 -screen 0 1000x700x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  local xvfb=$! i
  for i in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  if [ ! -s "$scratch/display" ]; then
    kill $xvfb 2>/dev/null || true
    echo "not run: Xvfb did not start" > "$dir/skipped.txt"
    printf '%-24s %s\n' "$name" "skipped (Xvfb did not start)"
    rm -f "$dir/script.txt"
    return
  fi
  local display=:$(head -1 "$scratch/display")
  DISPLAY=$display xdotool mousemove 0 0 || true  # off the picture, which stands at (100, 50)
  (cd "$dir" && run_env "$dir" "$base_time" DISPLAY="$display" PATH="$root/bin:/usr/bin:/bin" \
    QMCMP_PRINTED="$dir" \
    "$root/program/$lang/quillmere" window --fast --seed 1 --profiles profiles \
    --script script.txt >stdout.txt 2>stderr.txt </dev/null) &
  local program=$! marker previous='' seen=0 rc=0
  shoot() { DISPLAY=$display import -window root -crop 800x600+100+50 +repage -strip "png:$1" || true; }
  same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
  for marker in $(grep -oE '^shot panel-[0-9]+-[A-Za-z+]+\.png' "$dir/script.txt" | cut -d' ' -f2); do
    local number=${marker#panel-}
    number=${number%%-*}
    local keys=${marker#panel-"$number"-}
    keys=${keys%.png}
    for i in $(seq 600); do [ -e "$dir/$marker" ] || ! kill -0 $program 2>/dev/null && break; sleep 0.1; done
    # The panel: a picture other than the screen before it and the panel before, the same in
    # two looks 0.3 s apart.
    local found='' look=$scratch/look.png last=$scratch/last.png
    rm -f "$last"
    for i in $(seq 100); do
      sleep 0.3
      shoot "$look"
      if [ -e "$last" ] && [ -e "$look" ] && same "$last" "$look" && [ -e "$dir/$marker" ] &&
         ! same "$look" "$dir/$marker" && { [ -z "$previous" ] || ! same "$look" "$previous"; }; then
        found=yes
        break
      fi
      mv "$look" "$last" 2>/dev/null || true
    done
    if [ -z "$found" ]; then
      shoot "$dir/hang.png"
      echo "panel $number did not appear (hang.png: the screen then)" >> "$dir/panels-missing.txt"
      break
    fi
    mv "$look" "$dir/panel-$number.png"
    previous=$dir/panel-$number.png
    seen=$((seen + 1))
    DISPLAY=$display xdotool key ${keys//+/ } || true
  done
  for i in $(seq 300); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
  if kill -0 $program 2>/dev/null; then
    shoot "$dir/hang.png"  # what it waits for
    kill $program
    echo "the program did not end and was stopped (hang.png: the screen then)" >> "$dir/panels-missing.txt"
  fi
  wait $program || rc=$?
  echo "$rc" > "$dir/exit.txt"
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  rm -f "$dir/script.txt"
  printf '%-24s %s\n' "$name" "exit $(cat "$dir/exit.txt" 2>/dev/null || echo -), $seen panels"
}

# The sessions of one language, in order (day2 and play go on from what day and debug left).
sessions_of() {
  local lang=$1 l=${1:0:2} s any=''
  for s in screens tour day day2 debug play panels; do wanted "$s-$l" && any=yes; done
  [ -n "$any" ] || return 0
  stage "$lang"
  session "screens-$l" "$lang" screens.txt
  session "tour-$l" "$lang" tour.txt
  session "day-$l" "$lang" day.txt
  session "day2-$l" "$lang" from="day-$l" day=1 day2.txt
  session "debug-$l" "$lang" word=debug --record recording.txt debug.txt
  play "play-$l" "$lang" "debug-$l" word=debug
  panels "panels-$l" "$lang" panels.txt
}
# The languages side by side: their runs share nothing.
jobs=()
for lang in "${languages[@]}"; do
  sessions_of "$lang" &
  jobs+=($!)
done
for job in "${jobs[@]}"; do wait "$job"; done

# ---- the command line's error paths --------------------------------------------------------------
# cli NAME [VARIABLE=VALUE...] COMMAND-LINE...: one run in a folder of its own, with its
# stdout, stderr and exit code.
cli() {
  local name=$1 dir=$root/run/cli/$1 vars=()
  shift
  while [[ ${1:-} == [A-Z]*=* ]]; do vars+=("$1"); shift; done
  mkdir -p "$dir/home" "$dir/tmp"
  local rc=0
  (cd "$dir" && run_env "$dir" "$base_time" "${vars[@]}" "$root/program/english/quillmere" "$@" \
    >stdout.txt 2>stderr.txt </dev/null) || rc=$?
  echo "$rc" > "$dir/exit.txt"
}
cli_errors() {
  stage english
  cli help --help
  cli version --version
  cli unknown-option --headless --colour
  cli seed-not-a-number --headless --fast --seed twelve
  cli seed-too-large --headless --fast --seed 4294967296
  cli seed-without-value --headless --fast --seed
  cli script-without-value --headless --fast --script
  cli script-missing --headless --fast --script no-such-script.txt
  cli script-and-play --headless --fast --script a.txt --play b.txt
  cli play-missing --headless --fast --play no-such-recording.txt
  for case in 'bad-coordinates:click 900 10' 'bad-command:jump 10 10' 'bad-answer:answer maybe' \
              'bad-wait:wait soon' 'bad-key:key Hyper' 'bad-choose:choose' 'bad-type:type'; do
    name=script-${case%%:*}
    mkdir -p "$root/run/cli/$name"
    printf 'wait 10\n%s\nwait 10\n' "${case#*:}" > "$root/run/cli/$name/script.txt"
    cli "$name" --headless --fast --seed 1 --profiles profiles --script script.txt
  done
  mkdir -p "$root/run/cli/play-unreadable"
  printf 'this is not a recording\n' > "$root/run/cli/play-unreadable/recording.txt"
  cli play-unreadable --headless --fast --profiles profiles --play recording.txt
  mkdir -p "$root/run/cli/profiles-a-file"
  printf 'wait 8000\nclick 542 211\nwait 1000\nclick 300 202\ntype Anna\nclick 557 407\nwait 1000\n' \
    > "$root/run/cli/profiles-a-file/script.txt"
  printf 'not a folder\n' > "$root/run/cli/profiles-a-file/profiles"
  cli profiles-a-file --headless --fast --seed 1 --profiles profiles --script script.txt
  # no display to start on
  cli no-display SDL_VIDEODRIVER=no-such-driver window --profiles profiles
}
if wanted cli; then cli_errors; fi

# ---- the snapshot --------------------------------------------------------------------------------
rm -rf "$out"
mkdir -p "$out"
cp -a "$root/run/." "$out/"
# Every generated data file of the build, by its hash.
(cd "$build" && find gfx sfx speech data -path data/profiles -prune -o -type f -print0 |
  LC_ALL=C sort -z | xargs -0 sha256sum) > "$out/data.sha256"
touch "$out/.snapshot"
files=$(find "$out" -type f ! -name .snapshot | wc -l)
shots=$(find "$out" -name '*.png' | wc -l)
echo "snapshot: $files files ($shots pictures) in $out, $(($(date +%s) - started)) s"
