#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the program, its tests and benchmarks (benchmarks are built, not run);
#   2. the core and its tests under AddressSanitizer and UBSan, in a clang
#      build that also makes the fuzz targets;
#   3. the fuzz targets, each for a bounded time.
# Every build treats a compiler warning as an error and keeps only line tables
# as debug information (enough for a stack trace, a third less compile time).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${LAYRIX_JOBS:-$(nproc)}
export LAYRIX_WERROR=ON LAYRIX_LINE_TABLES=ON

scripts/install-deps.sh

echo "== build and test"
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== core under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLAYRIX_WITH_UI=OFF -DLAYRIX_BENCH=OFF -DLAYRIX_FUZZ=ON -DLAYRIX_WERROR=ON -DLAYRIX_LINE_TABLES=ON >/dev/null
cmake --build build-san -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-san --output-on-failure -j"$jobs"

if ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets"
  # Each target runs as parallel jobs with seeds of their own (the base seed
  # plus the job's number), fixed so that a run repeats.
  for target in build-san/tests/fuzz/fuzz_*; do
    name=$(basename "$target")
    tests/fuzz/run.sh "$target" "tests/fuzz/corpus/${name#fuzz_}" "${LAYRIX_FUZZ_SECONDS:-60}" \
      "${LAYRIX_FUZZ_JOBS:-$jobs}" "${LAYRIX_FUZZ_SEED:-0}" build-san/artifacts
  done
fi
echo "== all tests passed"
