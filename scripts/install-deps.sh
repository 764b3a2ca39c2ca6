#!/usr/bin/env bash
# Installs the Debian packages Wavelore needs to build, run, test and benchmark,
# but only those that are missing. Works as root or through sudo.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config
    qtbase5-dev libqcustomplot-dev
    # sound output and picture export
    qtmultimedia5-dev libqt5svg5-dev
    # sound files in and out
    libsndfile1-dev
    # real sound in the tests: Qt 5's PulseAudio plugin (Qt 6 reaches PulseAudio through its own
    # libpulse), a private PulseAudio daemon and its recorder, parec
    libqt5multimedia5-plugins pulseaudio pulseaudio-utils
    # exported WAV files read back by a reader the program does not use
    sox
    # the second build against Qt 6 (the QCustomPlot CMake files for both come with libqcustomplot-dev)
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6-dev libqcustomplot2.1-qt6
    # fonts for the offscreen and Xvfb renderings
    fonts-dejavu-core
    # the window under a virtual display, its end-to-end test and screenshots
    xvfb xdotool imagemagick x11-xserver-utils
    # exported PDFs rendered by a reader the program does not use
    poppler-utils
    # benchmarks and the reference transforms they compare against
    libbenchmark-dev libfftw3-dev libkissfft-dev
    # fuzzing and LeakSanitizer builds (libFuzzer and the sanitizer runtimes come with clang)
    clang libclang-rt-14-dev
    # the Debian package and checks of the installed desktop files
    dpkg-dev fakeroot lintian desktop-file-utils appstream
    # the signal file type: xmllint checks its XML, update-mime-database compiles it
    libxml2-utils shared-mime-info
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
