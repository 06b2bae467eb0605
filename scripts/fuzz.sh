#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each of them for a while.
#
#   scripts/fuzz.sh [seconds] [target ...]
#
# seconds: how long each target runs (default 60).  Targets: analysis,
# directory, jis, text, xmp (default: all).  The builds and corpora live in
# build-fuzz/: corpus-initial/<target> is made afresh at each run from the
# sample files in ../shared/corpus/public and the files the tests write
# (when a test build is in build/); corpus/<target> keeps what the fuzzer
# finds interesting from one run to the next.  Any input that crashes,
# leaks, hangs or exhausts memory goes to fuzz-findings/; for the analysis
# target a copy as a plain file with its extension is written beside it,
# ready to become a regression case in tests/fuzz-cases/.  The script fails
# when there is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(analysis directory jis text xmp)

build=$root/build-fuzz
findings=$root/fuzz-findings
samples=$root/../shared/corpus/public
jobs=$(nproc 2>/dev/null || echo 2)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found; scripts/install-deps.sh installs it" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_FUZZ=ON \
  -DVARNEL_GUI=OFF -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target fuzzers

# The extensions the analysis target chooses from, in its order.
mapfile -t extensions < <(sed -n '/kExtensions\[\] = {/,/};/p' fuzz/analysis_fuzz.cpp | grep -o '"\.[a-z0-9]*"' | tr -d '"')
declare -A index_of
for i in "${!extensions[@]}"; do index_of[${extensions[$i]}]=$i; done
unknown=$((${#extensions[@]} - 1))

# The initial inputs.
initial=$build/corpus-initial
rm -rf "$initial"
mkdir -p "$initial"/{analysis,directory,jis,text,xmp}
gathered=$(mktemp -d)
trap 'rm -rf "$gathered"' EXIT
[ -d "$samples" ] && find "$samples" -maxdepth 1 -type f ! -name 'README*' ! -name '.*' -exec cp -t "$gathered" {} +
for tests in "$root"/build/tests/{core,exif,formats,makernote,analysis}_tests; do
  [ -x "$tests" ] && VARNEL_KEEP_TEST_FILES=$gathered "$tests" >/dev/null 2>&1 || true
done
[ -d tests/fuzz-cases ] && find tests/fuzz-cases -maxdepth 1 -type f ! -name 'README*' -exec cp -t "$gathered" {} +
n=0
for file in "$gathered"/*; do
  [ -f "$file" ] || continue
  n=$((n + 1))
  ext=""
  [[ $file == */*.* ]] && ext=${file##*.}
  ext=${ext,,}
  # The extension's index, then the default view options (IPTC and PIM shown).
  printf -v prefix '\\%03o\\006' "${index_of[.$ext]:-$unknown}"
  { printf "$prefix"; cat "$file"; } >"$initial/analysis/$n"
  # TIFF structures for the directory decoder: the TIFF files, and the Exif
  # block of the JPEG files.
  case $ext in
    xmp) cp "$file" "$initial/xmp/$n" ;;
    tif|tiff|dng|nef|cr2|dcr|orf|nsk|pef|erf|srf) cp "$file" "$initial/directory/$n" ;;
    jpg|jpeg)
      at=$(LC_ALL=C grep -obUaP -m1 'Exif(?=\x00\x00)' "$file" || true)
      at=${at%%:*}
      [ -n "$at" ] && tail -c +$((at + 7)) "$file" >"$initial/directory/$n"
      ;;
  esac
done
printf 'ABC \x82\xA0\x82\xA2\x83J\x83i \x8A\xBF\x8E\x9A\xFC\xFC\x81' >"$initial/text/1"
printf 'A\x00B\x00\x420\x44\x30\x3D\xD8\x00\xDE' >"$initial/text/2"
printf '\x1B$B%%"%%$\x1B(BABC' >"$initial/jis/1"
printf '\x05A\x0E%%"%%$\x0FBC' >"$initial/jis/2"

mkdir -p "$findings"
status=0
summary=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$build/logs"
  before=$(ls "$findings" | wc -l)
  echo "fuzz.sh: $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=65536 \
      -dict=fuzz/varnel.dict -artifact_prefix="$findings/$target-" -print_final_stats=1 \
      "$corpus" "$initial/$target" >"$log" 2>&1; then
    status=1
    tail -n 60 "$log" >&2
  fi
  # Analysis findings also as plain files, with the extension they chose.
  if [ "$target" = analysis ]; then
    for artifact in "$findings"/analysis-{crash,leak,timeout,oom,slow-unit}-*; do
      [ -f "$artifact" ] && [[ $artifact != *.* ]] || continue
      index=$(head -c 1 "$artifact" | od -An -tu1 | tr -d ' ')
      tail -c +3 "$artifact" >"$artifact${extensions[$((index % ${#extensions[@]}))]}"
    done
  fi
  after=$(ls "$findings" | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  done_line=$(grep -E '^#[0-9]+.*(DONE|cov:)' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' || true)
  summary+=("$(printf '%-10s %9s runs  %s  findings: %d' "$target" "$runs" "$done_line" $((after - before)))")
done
printf '%s\n' "${summary[@]}"
[ $status -eq 0 ] || echo "fuzz.sh: findings in $findings (logs in $build/logs)" >&2
exit $status
