#!/usr/bin/env bash
# Configures and builds Vexla in build/ (or the folder given as the first argument).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build"}
shift || true

cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build"
