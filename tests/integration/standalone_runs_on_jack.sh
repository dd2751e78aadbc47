#!/usr/bin/env bash
# Starts a private JACK server on its dummy driver and the standalone program set to play through
# JACK, checks that the program's ports appear under the client name "Vexla" and that a tone fed
# into them comes back out, then stops both, the program cleanly.
set -euo pipefail
program=$1
probe=$2
source "$(dirname "${BASH_SOURCE[0]}")/close_program.sh"

[[ -n ${DISPLAY:-} ]] || { echo "no X display"; exit 1; }

export JACK_DEFAULT_SERVER="vexla-test-$$"
# No client of this test starts a server of its own in place of the one started here.
export JACK_NO_START_SERVER=1
home=$(mktemp -d)
jackd_pid=""
program_pid=""

stop() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
        sleep 0.1
    done
    echo "process $pid did not stop; killing it"
    kill -KILL "$pid" 2>/dev/null || true
    return 1
}

cleanup() {
    stop "$program_pid" || true
    stop "$jackd_pid" || true
    rm -rf "$home"
}
trap cleanup EXIT

jackd --no-realtime -d dummy -r 48000 -p 256 -C 2 -P 2 >"$home/jackd.log" 2>&1 &
jackd_pid=$!
# Polled rather than left to jack_wait, which gives up at the first refused connection when
# another JACK server is starting on the machine at the same moment.
server_up=false
for _ in $(seq 1 100); do
    if jack_lsp >/dev/null 2>&1; then
        server_up=true
        break
    fi
    kill -0 "$jackd_pid" 2>/dev/null || break
    sleep 0.1
done
$server_up || { echo "the JACK server did not start"; cat "$home/jackd.log"; exit 1; }

# The standalone program's own settings: the JACK device, the server's system ports, input live.
mkdir -p "$home/.config"
cat >"$home/.config/Vexla.settings" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0"/>
  </VALUE>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
EOF

HOME=$home "$program" >"$home/program.log" 2>&1 &
program_pid=$!

expected="Vexla:in_1 Vexla:in_2 Vexla:out_1 Vexla:out_2"
ports=""
for _ in $(seq 1 100); do
    ports=$(jack_lsp 2>/dev/null | grep '^Vexla:' | sort | tr '\n' ' ' | sed 's/ $//' || true)
    [[ $ports == "$expected" ]] && break
    kill -0 "$program_pid" 2>/dev/null || { echo "the program stopped by itself"; cat "$home/program.log"; exit 1; }
    sleep 0.1
done
[[ $ports == "$expected" ]] || { echo "JACK ports: '$ports', expected '$expected'"; jack_lsp; exit 1; }

"$probe" Vexla || { cat "$home/program.log"; exit 1; }

close_program "$program_pid" || { cat "$home/program.log"; exit 1; }
program_pid=""
if jack_lsp 2>/dev/null | grep -q '^Vexla:'; then
    echo "the program's JACK client outlived it"
    exit 1
fi

stop "$jackd_pid" || { echo "the JACK server did not stop"; exit 1; }
jackd_pid=""
