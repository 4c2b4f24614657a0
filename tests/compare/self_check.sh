#!/usr/bin/env bash
# The snapshot tool's own check, short enough for every test run: the English screens session
# and the command line's errors, taken twice of one build, compare IDENTICAL; taken of a copy
# of the build with one text changed (the login's "New profile" tip), they name that tip's
# screenshot and the changed language file.
#
#   tests/compare/self_check.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
[ -d "$build/data/lang" ] || { echo "self_check: no generated data in $build; skipped"; exit 77; }
if ldd "$build/quillmere" | grep -qE 'libasan|libubsan|libtsan'; then
  echo "self_check: a sanitizer build (the preloaded clock would have to come after its runtime); skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QMCMP_ROOT=$work/root QMCMP_SESSIONS="screens-en cli"

"$here/snapshot.sh" "$build" "$work/a" >/dev/null
"$here/snapshot.sh" "$build" "$work/b" >/dev/null
"$here/compare.sh" "$work/a" "$work/b" > "$work/same.txt" ||
  { echo "self_check: two snapshots of one build differ:"; cat "$work/same.txt"; exit 1; }

# The copy: the program and its big folders linked, data/ copied with text 55 changed.
mkdir "$work/changed"
ln "$build/quillmere" "$work/changed/quillmere" 2>/dev/null || cp "$build/quillmere" "$work/changed/"
for d in gfx sfx speech; do
  cp -rl "$build/$d" "$work/changed/$d" 2>/dev/null || { rm -rf "${work:?}/changed/$d"; cp -r "$build/$d" "$work/changed/$d"; }
done
cp -r "$build/data" "$work/changed/data"
sed -i '56s/.*/A changed tip/' "$work/changed/data/lang/english.txt"
"$here/snapshot.sh" "$work/changed" "$work/c" >/dev/null
if "$here/compare.sh" "$work/a" "$work/c" > "$work/changed.txt"; then
  echo "self_check: a changed text went unseen"
  exit 1
fi
for expected in 'differs:  screens-en/login-tip-new.png' 'data:     data/lang/english.txt'; do
  grep -qF "$expected" "$work/changed.txt" ||
    { echo "self_check: the changed text did not show as \"$expected\":"; cat "$work/changed.txt"; exit 1; }
done
echo "self_check: ok ($(tail -1 "$work/same.txt"); the changed text in $(grep -c '^differs:' "$work/changed.txt") picture(s))"
