#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/
# (LAYRIX_JOBS sets the number of parallel jobs, all cores by default;
# LAYRIX_WERROR=ON turns warnings into errors and LAYRIX_LINE_TABLES=ON keeps
# only line tables as debug information, as CI builds).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLAYRIX_WERROR="${LAYRIX_WERROR:-OFF}" -DLAYRIX_LINE_TABLES="${LAYRIX_LINE_TABLES:-OFF}" >/dev/null
cmake --build build -j"${LAYRIX_JOBS:-$(nproc)}"
