#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: once as a plain build, once
# under AddressSanitizer and UndefinedBehaviorSanitizer (only the test programs and what they
# run, not the benchmarks or the documentation's tools). ctest fails when it finds no tests.
# Each test run gets a test X display with a window manager of its own
# (scripts/with-display.sh), stopped when the run ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
# Each library compiles as a few large files (a unity build): the headers they share are read
# once per batch instead of once per file, which takes the libraries' compile time to less
# than half. A developer's build goes file by file and so checks that each file includes what
# it uses; a unity build needs the names in unnamed namespaces to differ within a library.
unity="-DCMAKE_UNITY_BUILD=ON"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $unity
cmake --build build -j"$jobs"
(cd build && bash ../scripts/with-display.sh ctest --output-on-failure --no-tests=error -j"$jobs")
# The sanitizer pass is built by clang where it is installed: it compiles the test programs
# against their precompiled header in a third of gcc's time, and a second compiler's warnings
# and sanitizers see what the first's miss. The plain pass keeps the default compiler, the one
# the program itself is built with.
sanitize_compiler=""
if command -v clang++ > /dev/null; then
    sanitize_compiler="-DCMAKE_CXX_COMPILER=clang++"
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTRELON_SANITIZE=ON -DTRELON_BUILD_BENCH=OFF \
    $unity $sanitize_compiler
cmake --build build-sanitize -j"$jobs" --target trelon_tests
(cd build-sanitize && bash ../scripts/with-display.sh ctest --output-on-failure --no-tests=error -j"$jobs")
