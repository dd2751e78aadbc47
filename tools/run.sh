#!/usr/bin/env bash
# Sets up the machine, builds Vexla and starts the standalone program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"

standalone=$(find "$root/build/plugin/Vexla_artefacts" -type f -path "*/Standalone/Vexla" | head -n 1)
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$standalone"
fi
exec "$standalone"
