#!/usr/bin/env bash
# The built program in a real window on a virtual X screen, with no window manager or with
# openbox, its sound written by SDL's disk audio driver:
#   - the picture sits 1:1 in the middle of the screen, and the screen shows what the
#     program's own screenshot of its back buffer shows;
#   - the splash music is heard from its start: it begins within half a second of the sound
#     output opening, and its first second is as loud as the file's own;
#   - keys pressed on the X display reach the program and its question panel: Escape at the
#     sign-in asks whether to stop, and Left (to Yes) and Enter end it, with exit code 0;
#   - with the word scaled, the picture is enlarged by SDL's software renderer (the display has
#     no graphics card) and the screen shows the screenshot enlarged.
#
#   window.sh PROGRAM BUILD_DIR [openbox]     (BUILD_DIR holds the generated data)
set -euo pipefail
program=$(realpath "$1")
build=$(cd "$2" && pwd)
manager=${3:-}
for tool in Xvfb xdotool xprop import compare sox $manager; do
  command -v "$tool" >/dev/null || { echo "window: $tool is not installed; skipped"; exit 77; }
done
[ -d "$build/sfx" ] || { echo "window: no generated data in $build; skipped"; exit 77; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
manager_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it is ready (tests run at once must not
# pick the same one).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window: Xvfb did not start"; exit 1; }
display=":$(head -1 "$work/display")"
export DISPLAY=$display
if [ -n "$manager" ]; then
  "$manager" >/dev/null 2>&1 &
  manager_pid=$!
  # The manager has announced itself when the root window names its check window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

# The splash is shot early; the sign-in screen follows it after six seconds. The long wait at
# the end is never reached: Escape and Yes end the program first.
cat >"$work/script.txt" <<'EOF'
wait 1500
shot splash.png
wait 6500
shot login.png
wait 30000
EOF
cd "$work"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  "$program" window --profiles "$work/profiles" --script script.txt 2>"$work/err.txt" &
program_pid=$!

wait_for() {  # $1: file, $2: seconds
  for _ in $(seq $(($2 * 10))); do
    [ -s "$1" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "window: $1 was not written (within $2 s)"
  cat "$work/err.txt"
  exit 1
}

wait_for splash.png 60
sleep 0.3
import -window root screen.png
# The picture is centred 1:1 on black.
convert screen.png -crop 800x600+240+212 +repage picture.png
differing=$(compare -metric AE -fuzz 2% picture.png splash.png null: 2>&1 || true)
[ "${differing%% *}" -lt 100 ] 2>/dev/null ||
  { echo "window: the screen's picture differs from the program's screenshot in $differing pixels"; exit 1; }
border=$(convert screen.png -crop 240x1024+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$border" = "0" ] || { echo "window: the screen around the picture is not black"; exit 1; }

wait_for login.png 60
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool key Left
sleep 0.2
xdotool key Return
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
  echo "window: Escape and Yes pressed on the display did not end the program at the sign-in"
  exit 1
fi
set +e
wait "$program_pid"
rc=$?
set -e
program_pid=
[ "$rc" -eq 0 ] || { echo "window: the program exited with $rc"; cat "$work/err.txt"; exit 1; }

# The music: where it begins in the output, and its first second against the file's.
sox "$build/sfx/intro/splash.mp3" -t raw -r 44100 -e signed -b 16 -c 2 reference.raw
python3 - sound.raw reference.raw <<'EOF'
import math, struct, sys
def frames(path):
    data = open(path, 'rb').read()
    n = len(data) // 4
    return [sum(pair) / 2 for pair in struct.iter_unpack('<hh', data[:n * 4])]
def onset(samples):
    return next((i for i, v in enumerate(samples) if abs(v) > 300), None)
def rms_db(samples):
    return 10 * math.log10(sum(v * v for v in samples) / max(len(samples), 1) + 1e-9)
out, ref = frames(sys.argv[1]), frames(sys.argv[2])
o, r = onset(out), onset(ref)
if o is None:
    sys.exit('window: no sound was heard')
if o > 44100 // 2:
    sys.exit('window: the music began %.0f ms after the sound output opened' % (o / 44.1))
second_out, second_ref = out[o:o + 44100], ref[r:r + 44100]
if len(second_out) < 44100:
    sys.exit('window: less than a second of music was heard')
diff = rms_db(second_out) - rms_db(second_ref)
if abs(diff) > 1.5:
    sys.exit('window: the first second of music is %.1f dB off the file' % diff)
print('window: music heard from %.0f ms, %.1f dB from the file' % (o / 44.1, diff))
EOF
# The word scaled on a display without a graphics card (Xvfb offers no direct rendering): not
# OpenGL on a rasteriser of the processor, but SDL's software renderer with the program's own
# stretch; the picture fills the screen's height (1280x960 below a band of 32 rows), as the
# program's screenshot enlarged.
cat >"$work/scaled.txt" <<'SCRIPT'
wait 1500
shot scaled.png
wait 3000
SCRIPT
SDL_AUDIODRIVER=dummy "$program" scaled --verbose --profiles "$work/profiles" \
  --script scaled.txt 2>"$work/err.txt" &
program_pid=$!
wait_for scaled.png 60
sleep 0.3
import -window root screen.png
grep -q "renderer SDL's software renderer" "$work/err.txt" ||
  { echo "window: scaled chose another renderer:"; cat "$work/err.txt"; exit 1; }
convert screen.png -crop 1280x960+0+32 +repage enlarged.png
convert scaled.png -filter Triangle -resize '1280x960!' expected.png
differing=$(compare -metric AE -fuzz 3% enlarged.png expected.png null: 2>&1 || true)
[ "${differing%% *}" -lt 2000 ] 2>/dev/null ||
  { echo "window: the enlarged picture differs from the screenshot enlarged in $differing pixels"; exit 1; }
band=$(convert screen.png -crop 1280x32+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$band" = "0" ] || { echo "window: the band above the enlarged picture is not black"; exit 1; }
wait "$program_pid" || true
program_pid=
echo "window: ok"
