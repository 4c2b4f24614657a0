#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its contents and dependencies, and
# runs the program from a scratch root where the package was unpacked: it must find its data in
# the installed layout, keep profiles in the user's documents folder and write nothing into its
# installed data.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/quillmere_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsodium23 \
            fonts-liberation2; do
  grep -q "$need" <<< "$depends" || { echo "Depends lacks $need: $depends"; exit 1; }
done
if grep -q -- '-dev' <<< "$depends"; then echo "Depends names a build package: $depends"; exit 1; fi

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for f in ./usr/bin/quillmere ./usr/share/applications/quillmere.desktop \
         ./usr/share/metainfo/org.quillmere.Quillmere.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/quillmere.png \
         ./usr/share/icons/hicolor/256x256/apps/quillmere.png \
         ./usr/share/quillmere/data/paths.txt ./usr/share/quillmere/data/lang.txt \
         ./usr/share/quillmere/gfx/icons/memory.png; do
  grep -qx "$f" "$work/contents" || { echo "the package lacks $f"; exit 1; }
done
if grep -q '/data/profiles' "$work/contents"; then echo "the package ships profiles"; exit 1; fi

root=$work/root
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quillmere.Quillmere.metainfo.xml" >/dev/null
desktop-file-validate "$root/usr/share/applications/quillmere.desktop"

# The installed program, run headless: its documents folder is the temporary folder.
find "$root/usr/share/quillmere" -printf '%P %s\n' | sort > "$work/before"
mkdir -p "$work/tmp" "$work/start"
cp "$source_dir/tests/e2e/smoke.txt" "$work/start/"
(cd "$work/start" &&
  TMPDIR="$work/tmp" "$root/usr/bin/quillmere" --headless --fast --seed 1 --verbose \
    --script smoke.txt 2> "$work/err.txt") || { cat "$work/err.txt"; exit 1; }
grep -q "data in $root/usr/share/quillmere" "$work/err.txt" ||
  { echo "the installed program did not use its installed data"; cat "$work/err.txt"; exit 1; }
test -d "$work/tmp/Quillmere" ||
  { echo "no profile folder in the documents folder"; ls -la "$work/tmp"; exit 1; }
test -s "$work/start/first.png" || { echo "no screenshot"; exit 1; }
find "$root/usr/share/quillmere" -printf '%P %s\n' | sort > "$work/after"
diff -q "$work/before" "$work/after" >/dev/null ||
  { echo "the program wrote into its installed data:"; diff "$work/before" "$work/after"; exit 1; }
echo "package: ok"
