#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Vexla.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source juce-tools
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev
    libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev libgtk-3-dev
    libpng-dev libjpeg-dev zlib1g-dev libfftw3-dev libjack-jackd2-dev jackd2
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xserver-xephyr xauth x11-utils fonts-dejavu-core xdotool imagemagick
    clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
