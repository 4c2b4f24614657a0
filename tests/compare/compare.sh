#!/usr/bin/env bash
# Compares two snapshots of snapshot.sh byte for byte: prints IDENTICAL and exits 0, or names
# every file that differs, is missing or is new, and exits 1.
#
#   tests/compare/compare.sh BEFORE AFTER
#
# Besides the contents, a file's permissions count; a generated data file that differs is named
# from the hash lists (data.sha256); for a picture that differs, the number of pixels that
# differ is added when ImageMagick's compare is installed.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: compare.sh BEFORE AFTER" >&2; exit 2; }
before=$1
after=$2
for s in "$before" "$after"; do
  [ -e "$s/.snapshot" ] || { echo "compare: $s is not a snapshot of snapshot.sh" >&2; exit 2; }
done

list() { (cd "$1" && find . -type f ! -name .snapshot ! -name data.sha256 -printf '%P\n' | LC_ALL=C sort); }
differ=0
total=0
while IFS=$'\t' read -r where path; do
  total=$((total + 1))
  case $where in
    1) echo "missing:  $path"; differ=$((differ + 1)) ;;
    2) echo "new:      $path"; differ=$((differ + 1)) ;;
    3)
      mb=$(stat -c %a "$before/$path") ma=$(stat -c %a "$after/$path")
      if [ "$mb" != "$ma" ]; then
        echo "mode:     $path ($mb -> $ma)"
        differ=$((differ + 1))
      fi
      cmp -s "$before/$path" "$after/$path" && continue
      differ=$((differ + 1))
      note=
      if [[ $path == *.png ]] && command -v compare >/dev/null; then
        pixels=$(compare -metric AE "$before/$path" "$after/$path" null: 2>&1 || true)
        note=" ($pixels pixels differ)"
      fi
      echo "differs:  $path$note"
      ;;
  esac
done < <(LC_ALL=C comm --output-delimiter=$'\t' <(list "$before") <(list "$after") |
         awk -F'\t' '{ if (NF == 1) print "1\t" $1; else if (NF == 2) print "2\t" $2; else print "3\t" $3 }')

# The generated data, file by file.
data=0
while IFS=$'\t' read -r name b a; do
  differ=$((differ + 1))
  if [ -z "$b" ]; then echo "new data: $name"; elif [ -z "$a" ]; then echo "no data:  $name"; else echo "data:     $name"; fi
done < <(LC_ALL=C join -t $'\t' -a1 -a2 -e '' -o 0,1.2,2.2 \
           <(sed -E 's/^([0-9a-f]+) +(.*)$/\2\t\1/' "$before/data.sha256" | LC_ALL=C sort) \
           <(sed -E 's/^([0-9a-f]+) +(.*)$/\2\t\1/' "$after/data.sha256" | LC_ALL=C sort) |
         awk -F'\t' '$2 != $3')
data=$(wc -l < "$after/data.sha256")

if [ "$differ" -eq 0 ]; then
  echo "IDENTICAL ($total files, $data generated data files)"
  exit 0
fi
echo "$differ differences"
exit 1
