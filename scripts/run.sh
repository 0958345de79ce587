#!/usr/bin/env bash
# Installs what is needed, builds the tool and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/app/trelon ]; then
    exec build/app/trelon "$@"
fi
cat <<'MSG'
Built: the configuration model (items, container, CSV load, save and check) and the compiler
(block file, configuration image, Intel HEX).
There is no main window yet: the libraries are exercised by the tests (bash scripts/test.sh)
and by the benchmark programs in build/bench/.
MSG
