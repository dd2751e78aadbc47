#!/usr/bin/env bash
# Runs the given command on a virtual display of its own, one screen of 1920 by 1080 pixels,
# whatever DISPLAY names: the tests then neither depend on the size of the user's screen nor put
# windows on it or move its pointer. Tests that need another display start one of their own.
set -euo pipefail

exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
