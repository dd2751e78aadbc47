#!/usr/bin/env bash
# Sets up the machine, builds Vexla and starts the standalone program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/setup.sh"
# Release: measured a few per cent faster than RelWithDebInfo on the engine's benchmark.
"$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release

standalone="$root/build/plugin/Vexla_artefacts/Release/Standalone/Vexla"
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$standalone"
fi
exec "$standalone"
