#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Only what it starts is built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target trelon
exec build/app/trelon "$@"
