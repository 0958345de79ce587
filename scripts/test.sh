#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once as a plain build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer (without the benchmarks, which
# it does not run). ctest fails when it finds no tests. Each test run gets a test X display
# with a window manager of its own (scripts/with-display.sh), stopped when the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
(cd build && bash ../scripts/with-display.sh ctest --output-on-failure --no-tests=error -j"$jobs")
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRELON_SANITIZE=ON -DTRELON_BUILD_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && bash ../scripts/with-display.sh ctest --output-on-failure --no-tests=error -j"$jobs")
