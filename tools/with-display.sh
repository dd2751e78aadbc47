#!/usr/bin/env bash
# Runs the given command on the current X display, or on a virtual one when there is none.
set -euo pipefail

if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
fi
exec "$@"
