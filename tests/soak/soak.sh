#!/usr/bin/env bash
# The soak: the seeded monkey of the driver over all screens and games, on the generated data,
# headless and on the virtual clock, for many hours of the program's clock. Several monkeys
# with their own seeds and profile folders run at once. Every run must end without a crash or
# a sanitizer report, with no scene holding more memory on later visits than on earlier ones,
# and with complete profile files.
#
#   soak.sh DRIVER DATA_FOLDER HOURS [RUNS] [SEED]
#
#   tests/soak/soak.sh build/tests/e2e/soak/quillmere_driver build 24 1   # the full soak: 24 h
#   tests/soak/soak.sh build/tests/e2e/soak/quillmere_driver build 2      # the tests' short form
#
# HOURS is the program's clock of each run; RUNS (default: the number of processors, at most 8)
# run at once with seeds SEED, SEED+1, ... (default 1).
set -euo pipefail
driver=$1
data=$2
hours=$3
runs=${4:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
seed=${5:-1}
if [ ! -d "$data/data" ]; then
  echo "soak: no generated data in $data; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
minutes=$(awk "BEGIN { print $hours * 60 }")
# Sessions (starts of the program) of 1 to 6 minutes: every other one goes straight to a scene,
# so that every scene is visited often enough to compare its later visits with its first ones.
sessions=1-6

pids=()
for ((i = 0; i < runs; i++)); do
  mkdir -p "$work/run$i/profiles"
  "$driver" --data "$data" --monkey $((seed + i)) --minutes "$minutes" --session-minutes "$sessions" \
    -- --profiles "$work/run$i/profiles" >"$work/run$i/out.txt" 2>"$work/run$i/err.txt" &
  pids+=($!)
done
failed=0
for ((i = 0; i < runs; i++)); do
  if ! wait "${pids[$i]}"; then
    failed=1
    echo "soak: run $i (seed $((seed + i))) FAILED"
    tail -20 "$work/run$i/err.txt"
  fi
  grep -E 'sessions|peak|profile files|grew' "$work/run$i/out.txt" | sed "s/^/soak: run $i: /"
done
# Which scenes the monkeys saw, all runs together.
cat "$work"/run*/out.txt | awk '$3 == "visits," || $4 == "visits," {
    for (i = 2; i <= NF; i++) if ($(i + 1) == "visits,") { seen[$2] += $i; break } }
  END { line = "soak: visits:"; for (s in seen) line = line " " s " " seen[s]; print line }'
if [ "$failed" -ne 0 ]; then
  cp -r "$work" "$work.failed"
  echo "soak: the runs' output is kept in $work.failed"
  exit 1
fi
echo "soak: ok, $runs runs of $hours h of the program's clock each"
