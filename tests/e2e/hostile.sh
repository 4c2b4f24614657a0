#!/usr/bin/env bash
# Hostile data: the program's own data, damaged (files truncated, emptied or replaced by binary
# garbage, huge numbers, wrong encodings, pictures and sounds missing, a language file of five
# lines, position files naming places that do not exist, damaged profiles), and then every
# scene opened and played by the seeded monkey of the driver, and closed. The run must end
# cleanly (no crash, no sanitizer report), the profile files it leaves must be complete, and
# standard error must name the files that could not be read.
#
# The built program itself then runs over the same data with a seeded random script.
#
#   hostile.sh DRIVER DATA_FOLDER [SECONDS_PER_SCENE] [PROGRAM]
set -euo pipefail
driver=$1
data=$2
seconds=${3:-20}
program=${4:-}
if [ ! -d "$data/data" ]; then
  echo "hostile: no generated data in $data; skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "${QM_KEEP:-}" ] && trap 'echo "kept $work"' EXIT

for d in gfx sfx speech data; do cp -rL "$data/$d" "$work/$d"; done
mkdir -p "$work/profiles"

python3 - "$work" <<'EOF'
import glob, os, random, sys
root = sys.argv[1]
rnd = random.Random(15)
def path(rel): return os.path.join(root, rel)
def write(rel, data):
    os.makedirs(os.path.dirname(path(rel)), exist_ok=True)
    open(path(rel), 'wb').write(data)
def lines(rel, values, bom=b'\xef\xbb\xbf'):
    write(rel, bom + ''.join(v + '\r\n' for v in values).encode('utf-8'))
def garbage(n): return bytes(rnd.getrandbits(8) for _ in range(n))
def truncate(rel, keep):
    data = open(path(rel), 'rb').read()
    write(rel, data[:int(len(data) * keep) if isinstance(keep, float) else keep])
def first(pattern):
    found = sorted(glob.glob(path(pattern)))
    return os.path.relpath(found[0], root) if found else None
damaged = []
def note(rel):
    damaged.append(rel)

# The language: the setting in another encoding and case, a text file of five lines.
write('data/lang.txt', '\ufeffEnglish\r\n'.encode('utf-16-le'))
english = open(path('data/lang/english.txt'), 'rb').read().split(b'\r\n')
write('data/lang/english.txt', b'\r\n'.join(english[:5]) + b'\r\n')

# Position files: truncated, empty, garbage, places that do not exist, huge numbers, UTF-16
# without its byte-order mark.
for rel, how in [('data/pos/china/8pos/6lamps.txt', 'truncate'),
                 ('data/pos/china/4pos/2lamps.txt', 'empty'),
                 ('data/pos/china/4pos/3lamps.txt', 'nowhere'),
                 ('data/pos/china/4pos/4lamps.txt', 'huge'),
                 ('data/pos/house/6pos/2windows.txt', 'garbage'),
                 ('data/pos/house/6pos/3windows.txt', 'nowhere'),
                 ('data/pos/house/9pos/3windows.txt', 'utf16'),
                 ('data/pos/orchestra/9pos/3players.txt', 'nowhere'),
                 ('data/pos/orchestra/9pos/4players.txt', 'huge'),
                 ('data/pos/piano/12pos/2keys.txt', 'nowhere'),
                 ('data/pos/piano/12pos/3keys.txt', 'garbage'),
                 # the shop of Bo (below), whose huge stored level reads as the ceiling 10
                 ('data/pos/shop/10pos/9clothes.txt', 'empty')]:
    if not os.path.exists(path(rel)):
        continue
    if how == 'truncate': truncate(rel, 7)
    if how == 'empty': write(rel, b'')
    if how == 'garbage': write(rel, garbage(3000))
    if how == 'nowhere': lines(rel, ['99', '-1', '12', '1000000', '7', '8', '9', '10', '11'] * 4)
    if how == 'huge': lines(rel, ['99999999999999999999', '-99999999999', '2147483648'] * 8)
    if how == 'utf16': write(rel, '1\r\n2\r\n3\r\n'.encode('utf-16-le'))
    note(rel)
for rel in glob.glob(path('data/pos/*/*/*')):
    rel = os.path.relpath(rel, root)
    if 'safari' in rel or 'shop' in rel:
        if rnd.random() < 0.5: lines(rel, ['42', '-3', 'x', ''] * 5); note(rel)

# Brick levels: garbage, huge coordinates, a record cut short, a level of nothing but blanks.
write('data/breakout/week1/01.bro', garbage(2000))
lines('data/breakout/week1/02.bro', ['nothere.jpg'] + ['0', '6', '99999999999', '-99999999999',
                                                         '1', '3', '2147483647', '2147483647'])
truncate('data/breakout/week1/03.bro', 0.37)
lines('data/breakout/week2/01.bro', [''] * 40)
for rel in ['data/breakout/week1/01.bro', 'data/breakout/week1/02.bro']: note(rel)

# Number series: digits out of range, numbers beyond int, an empty file, the wrong encoding.
lines('data/testnumbers/fw1a.txt', ['0', '-7', '99999999999', '12', 'five'])
write('data/testnumbers/fw1b.txt', b'')
write('data/testnumbers/fw2a.txt', '3\n4\n5\n'.encode('utf-16-be'))
os.remove(path('data/testnumbers/fw2b.txt'))
note('data/testnumbers/fw2b.txt')

# Pictures and sounds: the first of every folder missing, the second cut in half, the third
# replaced by garbage; the same for sounds, and for speech in every language folder.
def spoil(pattern):
    for folder in sorted(set(os.path.dirname(p) for p in glob.glob(path(pattern), recursive=True))):
        files = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f)))
        for i, f in enumerate(files[:3]):
            rel = os.path.relpath(os.path.join(folder, f), root)
            if i == 0: os.remove(path(rel))
            if i == 1: truncate(rel, 0.5)
            if i == 2: write(rel, garbage(500))
spoil('gfx/**/*.*')
spoil('sfx/**/*.*')
spoil('speech/**/*.*')

# Profiles: one cut short, one of huge numbers with a damaged statistics file, one of garbage,
# one whose first line names another file.
pro = ['Eva', '', '2', 'F', '1', '-', '-'] + ['-', '0'] * 25 + ['0'] + ['3', '4', '1'] * 10 + ['500']
lines('profiles/Eva.pro', pro[:40])
lines('profiles/Bo.pro', ['Bo'] + [('99999999999' if v.isdigit() else v) for v in pro[1:]] + ['99', '-4'])
write('profiles/Bo.sta', garbage(5000))
lines('profiles/Bo.opt', ['7', '-1', 'x'])
write('profiles/Zed.pro', garbage(700))
lines('profiles/Far.pro', ['../../etc/passwd'] + pro[1:])
truncate('profiles/Far.pro', 0.8)
open(os.path.join(root, 'damaged.txt'), 'w').write('\n'.join(damaged) + '\n')
EOF

status=0
"$driver" --data "$work" --monkey 15 --each-scene "$seconds" --sign-in Eva,Bo,Zed,Far \
  -- --profiles "$work/profiles" \
  >"$work/out.txt" 2>"$work/err.txt" || status=$?
cat "$work/out.txt"
if [ "$status" -ne 0 ]; then
  echo "hostile: the driver failed with exit code $status"
  tail -40 "$work/err.txt"
  exit 1
fi

# Standard error names what could not be read: the short language file, position files the
# games found no usable set in, the brick level of garbage, pictures and sounds that cannot be
# decoded, the damaged profile files of the sessions that signed in with them.
missing=0
for name in data/lang/english.txt data/pos/ data/breakout/week1/01.bro \
            "picture; it is left out" "sound; it is left out" \
            profiles/Eva.pro profiles/Bo.sta profiles/Bo.opt profiles/Zed.pro; do
  if ! grep -qF "$name" "$work/err.txt"; then
    echo "hostile: standard error does not name $name"
    missing=1
  fi
done
if [ "$missing" -ne 0 ]; then
  echo "--- standard error (distinct lines):"
  sort "$work/err.txt" | uniq -c | sort -rn | head -40
  exit 1
fi
echo "hostile: every scene ok ($(sort -u "$work/err.txt" | wc -l) distinct messages on standard error)"

# The built program beside the damaged data (it finds its data beside itself), on a seeded
# random script of clicks, keys, typing and answers, in debug mode (its keys end rounds).
if [ -n "$program" ]; then
  cp "$program" "$work/quillmere"
  python3 - "$work/random.txt" <<'EOF'
import random, sys
rnd = random.Random(15)
keys = ['Space', 'Enter', 'Escape', 'Tab', 'Left', 'Right', 'Up', 'Down', 'Backspace', 'F1',
        'F2', 'F3', 'KP_Plus', 'KP_Minus', 'A', '5', 'Delete', 'Home', 'End']
# A profile made and signed in first (the places of the login and new-profile buttons), then
# anything.
lines = ['wait 3500', 'click 540 210', 'wait 500', 'type Eva', 'click 555 405', 'wait 1000',
         'click 540 140', 'wait 2000']
for _ in range(1500):
    r = rnd.random()
    if r < 0.55: lines.append('click %d %d' % (rnd.randrange(800), rnd.randrange(600)))
    elif r < 0.65: lines.append('move %d %d' % (rnd.randrange(800), rnd.randrange(600)))
    elif r < 0.85: lines.append('key ' + rnd.choice(keys))
    elif r < 0.92: lines.append('type ' + rnd.choice(['Eva', 'Åse Ørsted', '../x', '名前', 'x' * 300]))
    elif r < 0.97: lines.append('answer ' + rnd.choice(['yes', 'no', 'no']))
    else: lines.append('choose cancel')
    lines.append('wait %d' % rnd.randrange(20, 600))
open(sys.argv[1], 'w').write('\n'.join(lines) + '\n')
EOF
  mkdir -p "$work/program-profiles"
  set +e
  "$work/quillmere" debug --headless --fast --seed 15 --profiles "$work/program-profiles" \
    --script "$work/random.txt" >"$work/program.txt" 2>&1
  rc=$?
  set -e
  if [ "$rc" -ne 0 ]; then
    echo "hostile: the program ended with exit code $rc"
    grep -v 'libpng\|Xing' "$work/program.txt" | tail -30
    exit 1
  fi
  "$driver" --check-profiles "$work/program-profiles"
  echo "hostile: the program ran its random script over the damaged data and ended cleanly"
fi
