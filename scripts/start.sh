#!/usr/bin/env bash
# Builds Cartshelf 64 and starts it on a demo collection (./cartshelf64-demo).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-app -G Ninja -DCARTSHELF_TESTS=OFF -DCARTSHELF_BENCH=OFF >/dev/null
cmake --build build-app --target cartshelf64
exec ./build-app/app/cartshelf64 --demo "${1:-$PWD/cartshelf64-demo}"
