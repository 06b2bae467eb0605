#!/usr/bin/env bash
# Times N whole-process runs of "varnel -csv" on a small Exif JPEG against
# "exiv2 -pa" on the same file, and prints both totals and their ratio.
#
#   bench/compare.sh [runs] [picture] [varnel]
#
# Defaults: 200 runs, the smallest Exif JPEG of the sample corpus, and
# build/varnel under the project folder.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-200}
picture=${2:-}
varnel=${3:-$root/build/varnel}
corpus=$root/../shared/corpus/public

if [[ ! -x $varnel ]]; then
  echo "compare.sh: no program at $varnel (build it first)" >&2
  exit 1
fi
if ! command -v exiv2 >/dev/null; then
  echo "compare.sh: exiv2 is not installed" >&2
  exit 1
fi
if [[ -z $picture ]]; then
  # The smallest JPEG of the corpus that holds an Exif segment.
  shopt -s nullglob
  picture=$(for f in "$corpus"/*.jpg "$corpus"/*.JPG; do
              if head -c 64 "$f" | grep -aq Exif; then printf '%s %s\n' "$(stat -c %s "$f")" "$f"; fi
            done | sort -n | head -1 | cut -d' ' -f2-)
fi
if [[ -z $picture || ! -f $picture ]]; then
  echo "compare.sh: no picture (pass one as the second argument)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$picture" "$work/sample.jpg"
export HOME=$work XDG_CONFIG_HOME=$work/config
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# One warm-up run of each, so that both start from the page cache.
"$varnel" -csv "$work/sample.jpg" >/dev/null 2>&1 || true
exiv2 -pa "$work/sample.jpg" >/dev/null 2>&1 || true

# The two programs take turns, so that a change in the machine's load
# falls on both alike.
ours_us=0
theirs_us=0
for ((i = 0; i < runs; i++)); do
  t0=${EPOCHREALTIME/./}
  "$varnel" -csv "$work/sample.jpg" >/dev/null 2>&1 || true
  t1=${EPOCHREALTIME/./}
  exiv2 -pa "$work/sample.jpg" >/dev/null 2>&1 || true
  t2=${EPOCHREALTIME/./}
  ours_us=$((ours_us + t1 - t0))
  theirs_us=$((theirs_us + t2 - t1))
done
ours=$(echo "$ours_us / 1000000" | bc -l)
theirs=$(echo "$theirs_us / 1000000" | bc -l)

printf 'picture        %s (%s bytes), %d runs each\n' "$(basename "$picture")" "$(stat -c %s "$picture")" "$runs"
printf 'varnel -csv    %8.3f s total  %7.2f ms/run\n' "$ours" "$(echo "$ours * 1000 / $runs" | bc -l)"
printf 'exiv2 -pa      %8.3f s total  %7.2f ms/run\n' "$theirs" "$(echo "$theirs * 1000 / $runs" | bc -l)"
printf 'ratio          %8.2f (varnel / exiv2)\n' "$(echo "$ours / $theirs" | bc -l)"
