#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. the program, its tests and benchmarks (benchmarks are built, not run);
#   2. the core and its tests under AddressSanitizer and UBSan;
#   3. the fuzz targets, each for a bounded time.
# Every build treats a compiler warning as an error.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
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
  for target in build-fuzz/tests/fuzz/fuzz_*; do
    name=$(basename "$target")
    corpus="tests/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus/." "$work/"
    # A fixed seed makes a run repeat: CI fails on a real finding, never by chance.
    "$target" -seed="${LAYRIX_FUZZ_SEED:-1}" -max_total_time="${LAYRIX_FUZZ_SECONDS:-60}" \
      -rss_limit_mb=2048 "$work"
    rm -rf "$work"
  done
fi
echo "== all tests passed"
