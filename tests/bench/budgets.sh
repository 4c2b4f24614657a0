#!/usr/bin/env bash
# The program's figures against their budgets, printed as a table (not a pass/fail test):
#   - the time from start to the first presented frame (headless, and in a real window under
#     Xvfb when it is installed): at most 120 ms;
#   - every scene's pass (Update and Draw with present), median and 99th percentile: at most
#     2 ms and 5 ms, on the headless software renderer, as the scene runs (an unchanged frame is
#     neither drawn nor shown) and with every frame drawn and shown in full;
#   - every scene switch (destroy, construct, Init): at most 100 ms;
#   - the peak resident memory in each scene, with the monkey playing it for a minute: at most
#     100 MB;
#   - the share of one processor of the idle menu with frame pacing on (headless, and in a real
#     window under Xvfb), once its greeting (music and speech) has ended: at most 0.2 % in the
#     window, 0.25 % headless (the loop rests while nothing moves; what is left is the reward
#     box's animation of a fresh profile's menu, a frame every 700 ms, and the sound device's
#     thread);
# and what users run, in a real window under Xvfb at 1920x1080 (a flat screen without an
# 800x600 mode), each figure the median of QM_BUDGET_RUNS runs (default 3), with the X
# server's share beside the program's:
#   - every memory game's share of a processor while it presents a round and while it waits
#     for the answers, in `window` (the picture 1:1) and in the default enlargement (the
#     picture enlarged to 1440x1080): at most 5 % enlarged, and the enlargement at most 1.5
#     times the 1:1 share of the same game and step;
#   - the brick game with the ball waiting on a still pad (at most 1 %) and in play, with a
#     player who follows the ball with the mouse (at most 15 %), both ways;
#   - a sign-in with a password (the password screen: typed, Enter, the menu's first frame):
#     under 150 ms, and the peak resident size under the memory budget.
# and, when a Windows build and Wine are at hand, the Windows program under Wine beside the Linux
# program, measured alike: its start to the first picture and its peak resident size over a
# whole day (informative: the budgets are the Linux program's).
# Other programs are not measured here, so no figures of theirs are printed.
#
#   tests/bench/budgets.sh [BUILD_DIR]      default: build (with the data generated in it)
#
# The build needs the benchmarks (libbenchmark-dev) and the driver: cmake --build BUILD_DIR.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
driver=$build/tests/e2e/soak/quillmere_driver
bench=$build/quillmere_bench
for f in "$driver" "$bench" "$build/data/lang"; do
  [ -e "$f" ] || { echo "budgets: $f is missing (build $build with its data first)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

display=
if command -v Xvfb >/dev/null; then
  # Xvfb picks a free display itself and names it once it is ready.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && display=":$(head -1 "$work/display")"
fi

row() { printf '%-46s %12s %12s  %s\n' "$1" "$2" "$3" "$4"; }
verdict() { awk -v v="$1" -v b="$2" 'BEGIN { print (v <= b) ? "ok" : "OVER" }'; }
echo
row "figure" "measured" "budget" ""
row "------" "--------" "------" ""

# Start to the first presented frame: the time from the driver's start (the program's frame,
# scenes and libraries) to the end of the first pass after start-up, median of 7 starts.
first_frame() {  # $1: extra driver options, $2: SDL video driver or empty, $3: program words
  python3 - "$driver" "$build" "$work" "$2" "$1" "${3:-}" <<'EOF'
import os, statistics, subprocess, sys, time
driver, build, work, video, extra, words = sys.argv[1:7]
env = dict(os.environ)
if video: env['SDL_VIDEODRIVER'] = video
times = []
for i in range(7):
    t0 = time.monotonic()
    out = subprocess.run([driver, '--data', build, '--first-frame'] + extra.split() +
                         ['--'] + words.split() + ['--profiles', os.path.join(work, 'first')], env=env,
                         capture_output=True, text=True).stdout
    t = float(out.split('first frame at ')[1].split()[0])
    times.append((t - t0) * 1000)
print('%.0f' % statistics.median(times))
EOF
}
ms=$(first_frame "" dummy)
row "first frame, headless (ms)" "$ms" 120 "$(verdict "$ms" 120)"
if [ -n "$display" ]; then
  ms=$(DISPLAY=$display first_frame "--window" "" window)
  row "first frame, window under Xvfb (ms)" "$ms" 120 "$(verdict "$ms" 120)"
fi

# Passes and switches of every scene.
"$bench" --benchmark_filter='BM_Scene' --benchmark_format=csv 2>/dev/null >"$work/bench.csv" || true
python3 - "$work/bench.csv" <<'EOF' >"$work/bench.txt"
import csv, sys
rows = list(csv.reader(open(sys.argv[1])))
head = rows[0] if rows else []
for r in rows[1:]:
    d = dict(zip(head, r))
    name = d.get('name', '')
    label = d.get('label', '')
    if name.startswith('BM_ScenePassDrawn'):
        print('drawn', label, d.get('median_ms', ''), d.get('p99_ms', ''))
    elif name.startswith('BM_ScenePass'):
        print('pass', label, d.get('median_ms', ''), d.get('p99_ms', ''))
    elif name.startswith('BM_SceneSwitch'):
        print('switch', label, d.get('median_ms', ''), d.get('max_ms', ''))
EOF
while read -r kind label a b; do
  if [ "$kind" = pass ]; then
    row "pass $label, median / p99 (ms)" "$(printf '%.2f / %.2f' "$a" "$b")" "2 / 5" \
      "$(awk -v a="$a" -v b="$b" 'BEGIN { print (a <= 2 && b <= 5) ? "ok" : "OVER" }')"
  fi
done <"$work/bench.txt"
while read -r kind label a b; do
  if [ "$kind" = drawn ]; then
    row "pass $label drawn in full, median / p99 (ms)" "$(printf '%.2f / %.2f' "$a" "$b")" "2 / 5" \
      "$(awk -v a="$a" -v b="$b" 'BEGIN { print (a <= 2 && b <= 5) ? "ok" : "OVER" }')"
  fi
done <"$work/bench.txt"
while read -r kind label a b; do
  if [ "$kind" = switch ]; then
    row "switch to $label, median / max (ms)" "$(printf '%.0f / %.0f' "$a" "$b")" 100 "$(verdict "$b" 100)"
  fi
done <"$work/bench.txt"

# Peak resident memory of a run that goes straight to each scene and has the monkey play it for
# a minute.
for id in -1 $(seq 0 18); do
  "$driver" --data "$build" --scene "$id" --seconds 60 --monkey 7 \
    -- --profiles "$work/rss$id" 2>/dev/null | grep 'driver: scene' >>"$work/played.txt"
done
while read -r line; do
  name=$(echo "$line" | awk '{print $3}' | tr -d :)
  kb=$(echo "$line" | sed 's/.*peak resident \([0-9]*\) KB.*/\1/')
  mb=$(awk -v k="$kb" 'BEGIN { printf "%.0f", k / 1024 }')
  row "peak resident in $name (MB)" "$mb" 100 "$(verdict "$mb" 100)"
done <"$work/played.txt"

# The idle menu with frame pacing on, on the real clock: 30 s, from 20 s after it opened (its
# greeting has ended then), each run on profiles of its own. The session's clock starts at the
# splash, 6 s before the menu. The median of three runs: a virtual machine's share of its host
# varies from run to run.
idle() {  # $1: extra driver options, $2: program words; the runs' lines go to $work/idle.txt
  for run in 1 2 3; do
    "$driver" --data "$build" --scene 0 --seconds 56 --settle 20 --real-clock $1 -- ${2:-} \
      --profiles "$(mktemp -d -p "$work")" 2>/dev/null | tee -a "$work/idle.txt" |
      sed -n 's/.*in the scene \([0-9.]*\) %.*/\1/p'
  done | sort -n | sed -n 2p
}
pct=$(SDL_VIDEODRIVER=dummy idle "")
row "idle menu, headless (% of a processor)" "$pct" 0.25 "$(verdict "$pct" 0.25)"
if [ -n "$display" ]; then
  : >"$work/idle.txt"
  window_pct=$(DISPLAY=$display idle "--window" window)
  row "idle menu, window under Xvfb (% of a processor)" "$window_pct" 0.2 \
    "$(verdict "$window_pct" 0.2)"
fi

# What users run, in a real window under Xvfb at 1920x1080 on the real clock, each run on
# profiles of its own.
runs=${QM_BUDGET_RUNS:-3}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "-" }'; }
# $1: scene, $2: driver options, $3: program words; the run's line goes to stdout.
measure_once() {
  DISPLAY=$display "$driver" --data "$build" --scene "$1" --window --real-clock $2 \
    --server-pid "$xvfb_pid" -- ${3:-} --profiles "$(mktemp -d -p "$work")" 2>/dev/null |
    grep '^driver: ' | tail -1
}
measure() {
  for _ in $(seq "$runs"); do measure_once "$@"; done
}
# The runs 1:1 and enlarged taken in turns, so that what the machine does meanwhile weighs on
# both alike: $1: scene, $2: driver options, $3: the files for the lines 1:1 and enlarged.
measure_both() {
  : >"$3-w.txt"
  : >"$3-e.txt"
  for _ in $(seq "$runs"); do
    measure_once "$1" "$2" window >>"$3-w.txt"
    measure_once "$1" "$2" >>"$3-e.txt"
  done
}
# The share after the n-th "at" of each run's line (1-based), and the server's after it:
# their medians.
nth_share() {  # $1: n; stdin: the runs' lines
  awk -v n="$1" '{ k = 0; for (i = 1; i <= NF; ++i) if ($i == "at") { ++k; if (k == n) print $(i + 1) } }' |
    median
}
nth_server() {
  awk -v n="$1" '{ k = 0; for (i = 1; i <= NF; ++i) if ($i == "(server") { ++k; if (k == n) print $(i + 1) } }' |
    median
}
if [ -n "$display" ]; then
  echo
  echo "share of a processor in % (the X server's in brackets), median of $runs runs, under"
  echo "Xvfb at 1920x1080: the picture 1:1 (window) and enlarged (the default), budgets: at most"
  echo "5 % enlarged and at most 1.5 times the 1:1 share"
  printf '%-11s %-34s %-34s\n' "" "presenting a round" "waiting for the answers"
  printf '%-11s %16s %16s %16s %16s  %s\n' "game" "window" "enlarged" "window" "enlarged" ""
  judge() {  # $1: window share, $2: enlarged share
    awk -v w="$1" -v e="$2" 'BEGIN { print (e <= 5 && e <= 1.5 * w) ? "ok" : "OVER" }'
  }
  for id in 1 2 3 4 5 6 7 8 9; do
    measure_both "$id" "--rounds --answer 8" "$work/round"
    name=$(awk '{ sub(":", "", $2); print $2; exit }' "$work/round-w.txt")
    pw=$(nth_share 1 <"$work/round-w.txt"); pe=$(nth_share 1 <"$work/round-e.txt")
    aw=$(nth_share 2 <"$work/round-w.txt"); ae=$(nth_share 2 <"$work/round-e.txt")
    sw() { nth_server "$1" <"$work/round-$2.txt" | tr -d ')%'; }
    printf '%-11s %16s %16s %16s %16s  %s %s\n' "${name:-scene $id}" \
      "$pw ($(sw 1 w))" "$pe ($(sw 1 e))" "$aw ($(sw 2 w))" "$ae ($(sw 2 e))" \
      "$(judge "$pw" "$pe")" "$(judge "$aw" "$ae")"
  done
  echo
  echo "the brick game, % of a processor (the X server's in brackets), median of $runs runs:"
  measure_both 10 "--brick --wait 8 --play 10" "$work/brick"
  for step in 1 2; do
    label=$([ "$step" = 1 ] && echo "ball waiting" || echo "in play")
    budget=$([ "$step" = 1 ] && echo 1 || echo 15)
    w=$(nth_share "$step" <"$work/brick-w.txt"); e=$(nth_share "$step" <"$work/brick-e.txt")
    ws=$(nth_server "$step" <"$work/brick-w.txt" | tr -d ')%')
    es=$(nth_server "$step" <"$work/brick-e.txt" | tr -d ')%')
    row "brick game, $label, 1:1 (%)" "$w ($ws)" "$budget" "$(verdict "$w" "$budget")"
    row "brick game, $label, enlarged (%)" "$e ($es)" "$budget" \
      "$(awk -v w="$w" -v e="$e" -v b="$budget" 'BEGIN { print (e <= b && e <= 1.5 * w) ? "ok" : "OVER" }')"
  done
  echo
  measure 13 "--password a-password-of-some-length" >"$work/signin.txt"
  ms=$(sed -n 's/.*signed in, \([0-9.]*\) ms from Enter.*/\1/p' "$work/signin.txt" | median)
  check=$(sed -n 's/.*the pass of the check \([0-9.]*\) ms.*/\1/p' "$work/signin.txt" | median)
  mb=$(sed -n 's/.*peak resident \([0-9]*\) KB.*/\1/p' "$work/signin.txt" | median |
       awk '{ printf "%.0f", $1 / 1024 }')
  row "sign-in with a password, Enter to menu (ms)" "$ms" 150 "$(verdict "$ms" 150)"
  row "  of which the pass of the check (ms)" "$check" "" ""
  row "peak resident at a sign-in with a password (MB)" "$mb" 100 "$(verdict "$mb" 100)"
fi
# The Windows program under Wine beside the Linux program, both measured alike (the Windows
# build in QM_WINDOWS_BUILD_DIR, default build-windows/ beside BUILD_DIR, as scripts/build-windows
# makes it; run in a Wine prefix of this run's own): the time from the start to the first
# picture, written by a script's first line (a shot, taken as the first pass begins), median of
# 7 starts, headless and in a window under Xvfb; and the peak resident size over a whole day
# played headless and fast by tests/windows/day-script.sh.
windows_build=${QM_WINDOWS_BUILD_DIR:-$(dirname "$build")/build-windows}
repo=$(cd "$(dirname "$0")/../.." && pwd)
if [ -f "$windows_build/quillmere.exe" ] && command -v wine >/dev/null; then
  wine_prefix=$work/wine-prefix
  wine_run=("$repo/scripts/wine-run" --prefix "$wine_prefix")
  trap '"$repo/scripts/wine-run" --prefix "$wine_prefix" --stop; cleanup' EXIT
  "$repo/tests/windows/day-script.sh" day "Søren Æbelø" hemmelig >"$work/day.txt"
  # $1: first (the first picture) or memory; the rest: the program and its words. The
  # program's output goes to files: a helper Wine starts for it may hold a pipe open a while.
  alike() {
    python3 - "$work" "$@" <<'EOF'
import os, statistics, subprocess, sys, tempfile, time
work, what, *command = sys.argv[1:]
def run(script):
    out = open(os.path.join(work, 'alike.out'), 'w')
    return subprocess.Popen(command + ['--profiles', tempfile.mkdtemp(dir=work), '--script',
                                       script], stdin=subprocess.DEVNULL, stdout=out, stderr=out)
if what == 'first':
    shot = os.path.join(work, 'first.png')
    script = os.path.join(work, 'first.txt')
    open(script, 'w').write('shot %s\nanswer yes\n' % shot)
    times = []
    for _ in range(7):
        if os.path.exists(shot):
            os.remove(shot)
        t0 = time.monotonic()
        p = run(script)
        seen = None
        while seen is None and p.poll() is None:
            if os.path.exists(shot):
                seen = time.monotonic()
            time.sleep(0.0005)
        p.wait()
        if seen is not None:
            times.append((seen - t0) * 1000)
    print('%.0f' % statistics.median(times) if times else '-')
else:
    p = run(os.path.join(work, 'day.txt'))
    _, status, usage = os.wait4(p.pid, 0)
    print('%.0f' % (usage.ru_maxrss / 1024) if status == 0 else '-')
EOF
  }
  linux_program=$build/quillmere
  windows_program=$windows_build/quillmere.exe
  # The prefix is made, and Wine's session started, before anything is measured.
  printf 'answer yes\n' >"$work/warm.txt"
  "${wine_run[@]}" "$windows_program" --headless --script "$work/warm.txt" --profiles "$work/warm" \
    >/dev/null 2>&1 </dev/null || true
  echo
  echo "the Windows program under Wine beside the Linux program, measured alike:"
  printf '%-52s %10s %10s\n' "" "Linux" "Windows"
  printf '%-52s %10s %10s\n' "start to the first picture, headless (ms)" \
    "$(alike first "$linux_program" --headless)" \
    "$(alike first "${wine_run[@]}" "$windows_program" --headless)"
  if [ -n "$display" ]; then
    printf '%-52s %10s %10s\n' "start to the first picture, window under Xvfb (ms)" \
      "$(DISPLAY=$display alike first "$linux_program" window)" \
      "$(DISPLAY=$display alike first "${wine_run[@]}" "$windows_program" window)"
  fi
  printf '%-52s %10s %10s\n' "peak resident over a whole day, headless (MB)" \
    "$(alike memory "$linux_program" --headless debug --fast --seed 7)" \
    "$(alike memory "${wine_run[@]}" "$windows_program" --headless debug --fast --seed 7)"
else
  echo
  echo "budgets: no Windows program in $windows_build or no Wine: the Windows figures are left out"
fi
echo
echo "budgets: machine $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
