#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the program, its tests and benchmarks (benchmarks are built, not run);
#   2. the core and its tests under AddressSanitizer and UBSan;
#   3. the fuzz targets, each for a bounded time.
# Every build treats a compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${LAYRIX_JOBS:-$(nproc)}
export LAYRIX_WERROR=ON

scripts/install-deps.sh

echo "== build and test"
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== core under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLAYRIX_WITH_UI=OFF -DLAYRIX_BENCH=OFF -DLAYRIX_SANITIZE=ON -DLAYRIX_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

if ls tests/fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets"
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DLAYRIX_WITH_UI=OFF -DLAYRIX_FUZZ=ON -DLAYRIX_WERROR=ON >/dev/null
  cmake --build build-fuzz -j"$jobs"
  # Each target runs as parallel jobs with seeds of their own (the base seed
  # plus the job's number), fixed so that a run repeats.
  for target in build-fuzz/tests/fuzz/fuzz_*; do
    name=$(basename "$target")
    tests/fuzz/run.sh "$target" "tests/fuzz/corpus/${name#fuzz_}" "${LAYRIX_FUZZ_SECONDS:-60}" \
      "${LAYRIX_FUZZ_JOBS:-$jobs}" "${LAYRIX_FUZZ_SEED:-0}" build-fuzz/artifacts
  done
fi
echo "== all tests passed"
