#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Only what it starts is built:
# the program target `trelon` (build/app/trelon), or, until it exists, the libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `--target help` lists "... trelon" (Makefiles) or "trelon: phony" (Ninja) once it exists.
if cmake --build build --target help | grep -qE '^(\.\.\. )?trelon(:.*)?$'; then
    cmake --build build -j"$(nproc)" --target trelon
    exec build/app/trelon "$@"
fi
cmake --build build -j"$(nproc)" --target trelon_compiler trelon_parser
cat <<'MSG'
Built: the configuration model (items, container, CSV load, save and check) and the compiler
(block file, configuration image, Intel HEX).
There is no main window yet: the libraries are exercised by the tests (bash scripts/test.sh)
and by the benchmark programs (build/bench/, built by `cmake --build build`).
MSG
