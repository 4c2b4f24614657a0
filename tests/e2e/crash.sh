#!/usr/bin/env bash
# Crash safety end to end: the built program plays a script that saves often (crash.txt) and
# is killed with SIGKILL at random moments, many times over. Afterwards every profile file of
# every run must be complete and hold exactly what one of the program's saves put there: the
# state before or after the save that the kill interrupted, never part of one.
#
# What the saves put there comes from the driver, which runs the same frame, scenes and script
# in place of main() and keeps a copy of every file at the moment it is saved; with the same
# seed on the virtual clock both runs make exactly the same files.
#
#   crash.sh PROGRAM DRIVER SOURCE_DIR [KILLS]
#
# KILLS defaults to 40 per processor, at most 300; the runs go as many at once as there are
# processors.
set -euo pipefail
program=$1
driver=$2
source_dir=$3
kills=${4:-$(( $(nproc) * 40 ))}
[ -n "${4:-}" ] || kills=$(( kills > 300 ? 300 : kills ))
data=$(dirname "$program")
if [ ! -d "$data/data" ]; then
  echo "crash: no generated data beside $program; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$source_dir/tests/e2e/crash.txt
args=(debug --headless --fast --seed 7 --script "$script")

# The reference run: every version of every file, and how long the whole play takes.
start=$(date +%s.%N)
"$driver" --data "$data" --snapshot "$work/saves" -- "${args[@]}" --profiles "$work/reference" \
  >"$work/reference.log" 2>&1 || { echo "crash: the reference run failed"; cat "$work/reference.log"; exit 1; }
end=$(date +%s.%N)
"$driver" --check-profiles "$work/reference" >/dev/null

python3 - "$program" "$work" "$kills" "$start" "$end" "${args[@]}" <<'EOF'
import concurrent.futures, hashlib, os, random, signal, subprocess, sys, time
program, work, kills, start, end = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
args = sys.argv[6:]
length = end - start
saves = {}  # file name -> the contents its saves put there
for f in os.listdir(os.path.join(work, 'saves')):
    name = f.rsplit('.', 1)[0]
    saves.setdefault(name, set()).add(hashlib.sha256(open(os.path.join(work, 'saves', f), 'rb').read()).hexdigest())
rnd = random.Random(int(os.environ.get('QM_CRASH_SEED', '15')))
# Kill moments over the whole play; a run under load takes longer, so a little beyond it too.
# Two runs in three wait from their moment on for the next save to be under way (its temporary
# file is there) and are killed in it, a random fraction of a millisecond or two later: saves
# are short, and they are what the test is about.
moments = [rnd.uniform(0.0, length * 1.2) for _ in range(kills)]
inSave = [i % 3 != 0 for i in range(kills)]
delays = [rnd.uniform(0.0, 0.002) for _ in range(kills)]

def saving(folder):
    try:
        return any(e.name.startswith('.~qm-') for e in os.scandir(folder))
    except FileNotFoundError:
        return False

def run(i):
    folder = os.path.join(work, 'run%d' % i)
    os.makedirs(folder)
    p = subprocess.Popen([program] + args + ['--profiles', folder], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    time.sleep(moments[i])
    if inSave[i]:
        give_up = time.monotonic() + 3.0
        while p.poll() is None and not saving(folder) and time.monotonic() < give_up:
            time.sleep(0.0001)
        time.sleep(delays[i])
    killed = p.poll() is None
    if killed:
        p.send_signal(signal.SIGKILL)
    code = p.wait()
    if not killed and code != 0:
        return i, ['the program ended with code %d before it was killed' % code], False, 0
    problems, leftovers = [], 0
    for f in sorted(os.listdir(folder)):
        if f.startswith('.~qm-'):
            leftovers += 1  # the temporary file of the save the kill interrupted
            continue
        if f.startswith('.') and f.endswith('.lock'):
            continue  # the sign-in lock of a profile: no save writes it
        digest = hashlib.sha256(open(os.path.join(folder, f), 'rb').read()).hexdigest()
        if digest not in saves.get(f, ()):
            problems.append('%s holds what no save wrote (%d bytes)' % (f, os.path.getsize(os.path.join(folder, f))))
    if not problems:
        subprocess.run(['rm', '-rf', folder])
    return i, problems, killed, leftovers

failed = killedCount = interrupted = 0
jobs = int(os.environ.get('QM_CRASH_JOBS', os.cpu_count() or 2))
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for i, problems, killed, leftovers in pool.map(run, range(kills)):
        killedCount += killed
        interrupted += leftovers > 0
        if problems:
            failed += 1
            print('crash: run %d, killed after %.3f s: %s (files kept in %s/run%d)'
                  % (i, moments[i], '; '.join(problems), work, i))
print('crash: %d runs, %d killed while playing, %d of them in the middle of a save; %d runs with damaged files'
      % (kills, killedCount, interrupted, failed))
if failed:
    os.rename(work, work + '.failed')
    print('crash: the files of the failed runs are in %s.failed' % work)
    sys.exit(1)
EOF
echo "crash: ok ($(ls "$work/saves" | wc -l) saves in the play, $(awk "BEGIN { printf \"%.1f\", $end - $start }") s)"
