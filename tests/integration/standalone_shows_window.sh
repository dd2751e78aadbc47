#!/usr/bin/env bash
# Starts the standalone program on the current X display, waits for its window, checks that it
# keeps running, then closes it and checks that it ended cleanly.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/close_program.sh"

[[ -n ${DISPLAY:-} ]] || { echo "no X display"; exit 1; }

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME=$home "$program" &
pid=$!

# The tree query fails when any window on the display, another test's for example, goes away while
# it is being read; what it printed before that still counts, and the next poll asks again.
vexla_window_listed() {
    { xwininfo -root -tree 2>/dev/null || true; } | grep -q '"Vexla"'
}

found=false
for _ in $(seq 1 100); do
    if vexla_window_listed; then
        found=true
        break
    fi
    sleep 0.1
done
$found || { echo "no window named Vexla appeared"; exit 1; }

sleep 2
kill -0 "$pid" || { echo "the program stopped by itself"; exit 1; }

close_program "$pid"
