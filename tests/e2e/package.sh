#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks it with Debian's package checker, its
# contents and dependencies, and runs the program from a scratch root where the package was
# unpacked: it must find its data in the installed layout, keep profiles in the user's documents
# folder and write nothing into its installed data.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/quillmere_*.deb)

# Debian's package checker: any error or warning fails. What it still says at the level of
# information, and why it stays:
#   arch-dep-package-has-big-usr-share         the data (pictures, sounds, speech) is most of
#                                              the package; one package is simpler to install
#   package-contains-documentation-outside-usr-share-doc
#                                              the program's data files end in .txt (texts,
#                                              position sets, number series): data, not
#                                              documentation
#   binary-has-unneeded-section, hardening-no-bindnow, hardening-no-fortify-functions
#                                              the program is built with CMake's own flags
lintian --fail-on error,warning --no-cfg "$deb" > "$work/lintian.txt" 2>&1 ||
  { grep -v 'root privileges' "$work/lintian.txt"; echo "lintian found errors or warnings"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsodium23 \
            fonts-liberation2; do
  grep -q "$need" <<< "$depends" || { echo "Depends lacks $need: $depends"; exit 1; }
done
if grep -q -- '-dev' <<< "$depends"; then echo "Depends names a build package: $depends"; exit 1; fi

dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for f in ./usr/games/quillmere ./usr/share/applications/quillmere.desktop \
         ./usr/share/man/man6/quillmere.6.gz ./usr/share/doc/quillmere/copyright \
         ./usr/share/doc/quillmere/changelog.gz ./usr/share/doc/quillmere/NOTICE \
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
# The desktop entry starts the program by a name that Debian's standard path finds.
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/quillmere.desktop")
PATH=$root/usr/local/bin:$root/usr/bin:$root/bin:$root/usr/local/games:$root/usr/games \
  command -v "$exec_name" >/dev/null || { echo "the desktop entry's $exec_name is not on the path"; exit 1; }

# The copyright file names every work of others that NOTICE names (by its package).
notice=$root/usr/share/doc/quillmere/NOTICE
grep -o -E '(Debian|npm) package [@a-z0-9./-]+' "$notice" | awk '{print $3}' | sort -u > "$work/works"
[ -s "$work/works" ] || { echo "NOTICE names no package"; exit 1; }
while read -r work_package; do
  grep -q -F "$work_package" "$root/usr/share/doc/quillmere/copyright" ||
    { echo "the copyright file does not name $work_package (NOTICE does)"; exit 1; }
done < "$work/works"

# The changelog's newest entry is this version; the manual page reads without a complaint.
version=$(dpkg-deb -f "$deb" Version)
gzip -dc "$root/usr/share/doc/quillmere/changelog.gz" > "$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
  { echo "the changelog's newest entry is $changelog_version, the package $version"; exit 1; }
[ "$("$root/usr/games/quillmere" --version)" = "Quillmere $version" ] ||
  { echo "--version does not say $version"; exit 1; }
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/quillmere.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || { echo "the manual page: $man_warnings"; exit 1; }

# The installed program, run headless: its documents folder is the temporary folder.
find "$root/usr/share/quillmere" -printf '%P %s\n' | sort > "$work/before"
mkdir -p "$work/tmp" "$work/start"
cp "$source_dir/tests/e2e/smoke.txt" "$work/start/"
(cd "$work/start" &&
  TMPDIR="$work/tmp" "$root/usr/games/quillmere" --headless --fast --seed 1 --verbose \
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
