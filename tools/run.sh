#!/usr/bin/env bash
# Sets up the machine, builds Vexla and starts the standalone program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/setup.sh"
# Release: measured a few per cent faster than RelWithDebInfo on the engine's benchmark.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release

exec "$root/tools/with-display.sh" "$root/build/plugin/Vexla_artefacts/Release/Standalone/Vexla"
