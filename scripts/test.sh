#!/usr/bin/env bash
# Builds Varnel with its tests and runs them, checks the installation (the
# desktop entry, the metainfo, an install into a temporary prefix and the
# Debian package), links the command line with link-time optimisation to
# catch one-definition-rule violations, runs the analysis tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and last runs each fuzzer
# for a few seconds, so that they keep building and running.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

# The tests and the benchmark are turned on here: the README's first
# command configures the same folder for the two programs only.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=ON -DVARNEL_BENCH=ON
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
scripts/check-install.sh build

# The command line linked with link-time optimisation, which reports a type
# defined differently in two sources (a one-definition-rule violation) as an
# error.
cmake -S . -B build-lto -DCMAKE_BUILD_TYPE=Release -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
    -DCMAKE_CXX_FLAGS="-Werror=odr" -DCMAKE_EXE_LINKER_FLAGS="-Werror=odr" \
    -DVARNEL_GUI=OFF -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF
cmake --build build-lto -j"$jobs" --target varnel

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON -DVARNEL_GUI=OFF -DVARNEL_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

# About a minute in all: the whole analysis gets the most time.
scripts/fuzz.sh 30 analysis
scripts/fuzz.sh 10 directory jis text xmp
