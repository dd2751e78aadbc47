#!/usr/bin/env bash
# Each deliverable carries FFTW inside: it needs no FFTW library at run time, its loader finds
# every symbol in a fresh process, and it exports none of FFTW's symbols, so a host's own FFTW
# can neither stand in for ours nor be replaced by it.
set -euo pipefail

for binary in "$@"; do
    dependencies=$(ldd -r "$binary" 2>&1)
    if grep -E "not found|undefined symbol|libfftw" <<<"$dependencies"; then
        echo "$binary: missing or external libraries"
        exit 1
    fi
    symbols=$(nm "$binary")
    if ! grep -q " t fftwf_execute$" <<<"$symbols"; then
        echo "$binary: FFTW is not linked in"
        exit 1
    fi
    exported=$(nm -D --defined-only "$binary")
    if grep -E "fftwf_|__wrap_" <<<"$exported"; then
        echo "$binary: exports FFTW's symbols"
        exit 1
    fi
done
