#!/usr/bin/env bash
# Runs the given command on a display of two screens side by side, which the framework finds as
# two monitors through Xinerama: a portrait screen of 1200 by 1600 pixels first, then a larger
# landscape one of 1920 by 1080 to its right. Xvfb lays all its screens at the origin, where the
# framework keeps only the first, so the display is Xephyr's, shown on the current one.
set -euo pipefail

folder=$(mktemp -d)
server=""
cleanup() {
    [[ -z $server ]] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; }
    rm -rf "$folder"
}
trap cleanup EXIT

Xephyr +xinerama -screen 1200x1600 -screen 1920x1080 -nolisten tcp -displayfd 3 \
    3>"$folder/display" >"$folder/server.log" 2>&1 &
server=$!

for _ in $(seq 1 100); do
    [[ -s $folder/display ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
[[ -s $folder/display ]] || { echo "Xephyr did not start"; cat "$folder/server.log"; exit 1; }

DISPLAY=":$(head -n 1 "$folder/display")" "$@"
