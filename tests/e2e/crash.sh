#!/usr/bin/env bash
# Crash safety end to end: the built program plays a script that saves often (crash.txt) and
# is killed with SIGKILL at random moments, many times over. Then the program is started once
# more on the run's profile folder, as the user would start it again, and ends at once. After
# that every profile file of every run must hold exactly what one of the program's saves put
# there, and the profile's parts together must be what one save left: the state before or
# after the save that the kill interrupted, never part of one, in a file or between the files.
# No temporary file or journal of a save may be left.
#
# What the saves put there comes from the driver, which runs the same frame, scenes and script
# in place of main(), keeps a copy of every file at the moment it is saved and notes each state
# of the parts that a whole save left; with the same seed on the virtual clock both runs make
# exactly the same files.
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
printf 'wait 10\n' >"$work/again.txt"  # the start after a kill: the program ends at once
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
def digest(path):
    return hashlib.sha256(open(path, 'rb').read()).hexdigest()
saves = {}  # file name -> the contents its saves put there
for f in os.listdir(os.path.join(work, 'saves')):
    if f == 'states':
        continue
    name = f.rsplit('.', 1)[0]
    saves.setdefault(name, set()).add(digest(os.path.join(work, 'saves', f)))
# The parts as whole saves left them: each a set of (file, contents); before the first, none.
states = {frozenset()}
for line in open(os.path.join(work, 'saves', 'states')):
    entries = [e.rsplit('=', 1) for e in line.split()]
    states.add(frozenset((f, digest(os.path.join(work, 'saves', '%s.%s' % (f, n)))) for f, n in entries))
isPart = lambda f: f.rsplit('.', 1)[-1] in ('pro', 'opt', 'sta') and not f.startswith('.')
rnd = random.Random(int(os.environ.get('QM_CRASH_SEED', '15')))
# Kill moments over the whole play; a run under load takes longer, so a little beyond it too.
# Two runs in three wait from their moment on for the next save to be under way (its temporary
# files are there) and are killed in it: one a random fraction of a millisecond or two later,
# the other as soon as one of the files has been renamed into place while others still wait,
# between the renames of a save of several parts. Saves are short, and they are what the test
# is about.
moments = [rnd.uniform(0.0, length * 1.2) for _ in range(kills)]
inSave = [i % 3 != 0 for i in range(kills)]
betweenRenames = [i % 3 == 2 for i in range(kills)]
delays = [rnd.uniform(0.0, 0.002) for _ in range(kills)]

def temps(folder):
    try:
        return sum(e.name.startswith('.~qm-') for e in os.scandir(folder))
    except FileNotFoundError:
        return 0

def waitForRename(p, folder, give_up):
    most = 0
    while p.poll() is None and time.monotonic() < give_up:
        n = temps(folder)
        if 0 < n < most:
            return
        most = max(most, n)

def run(i):
    folder = os.path.join(work, 'run%d' % i)
    os.makedirs(folder)
    p = subprocess.Popen([program] + args + ['--profiles', folder], stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    time.sleep(moments[i])
    give_up = time.monotonic() + 3.0
    if betweenRenames[i]:
        waitForRename(p, folder, give_up)
    elif inSave[i]:
        while p.poll() is None and temps(folder) == 0 and time.monotonic() < give_up:
            time.sleep(0.0001)
        time.sleep(delays[i])
    killed = p.poll() is None
    if killed:
        p.send_signal(signal.SIGKILL)
    code = p.wait()
    if not killed and code != 0:
        return i, ['the program ended with code %d before it was killed' % code], False, 0, False
    # The temporary files of the save the kill interrupted, and the journal of one that was
    # replacing its files.
    leftovers = sum(f.startswith('.~qm-') for f in os.listdir(folder))
    replacing = any(f.startswith('.') and f.endswith('.save') for f in os.listdir(folder))
    again = subprocess.run([program, '--headless', '--fast', '--script', os.path.join(work, 'again.txt'),
                            '--profiles', folder], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=120)
    problems = [] if again.returncode == 0 else ['the start after the kill ended with code %d' % again.returncode]
    parts = set()
    for f in sorted(os.listdir(folder)):
        if f.startswith('.~qm-') or (f.startswith('.') and f.endswith('.save')):
            problems.append('%s is left after the next start' % f)
            continue
        if f.startswith('.') and f.endswith('.lock'):
            continue  # the sign-in lock of a profile: no save writes it
        d = digest(os.path.join(folder, f))
        if d not in saves.get(f, ()):
            problems.append('%s holds what no save wrote (%d bytes)' % (f, os.path.getsize(os.path.join(folder, f))))
        if isPart(f):
            parts.add((f, d))
    if not problems and frozenset(parts) not in states:
        problems.append('the parts %s are not those of one save' % ', '.join(sorted(f for f, _ in parts)))
    if problems:
        problems.append('the start said: %s' % again.stderr.decode(errors='replace').strip())
    else:
        subprocess.run(['rm', '-rf', folder])
    return i, problems, killed, leftovers, replacing

failed = killedCount = interrupted = replacingCount = 0
jobs = int(os.environ.get('QM_CRASH_JOBS', os.cpu_count() or 2))
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for i, problems, killed, leftovers, replacing in pool.map(run, range(kills)):
        killedCount += killed
        interrupted += leftovers > 0
        replacingCount += replacing
        if problems:
            failed += 1
            print('crash: run %d, killed after %.3f s: %s (files kept in %s/run%d)'
                  % (i, moments[i], '; '.join(problems), work, i))
print('crash: %d runs, %d killed while playing, %d of them in the middle of a save (%d while replacing '
      'the files); %d runs with damaged files' % (kills, killedCount, interrupted, replacingCount, failed))
if failed:
    os.rename(work, work + '.failed')
    print('crash: the files of the failed runs are in %s.failed' % work)
    sys.exit(1)
EOF
echo "crash: ok ($(ls "$work/saves" | grep -vc '^states$') saves in the play, $(awk "BEGIN { printf \"%.1f\", $end - $start }") s)"
