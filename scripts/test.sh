#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# without a display: as built for users; the save layer cross-compiled for Windows and run
# under Wine; and everything again under the sanitizers, with the fuzzer.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

# Beyond the build: Ninja, which the developer loop's preset builds with; the write
# benchmark; the package checks (dpkg-shlibdeps, from dpkg-dev, needs file to find the programs
# whose libraries become the package's dependencies); the Windows cross-build; the sanitizer
# build; and the faces the caption test puts the windows in (DejaVu Sans alone; Cantarell, a
# desktop's own face); an X server (Xvfb) on which a message box is checked as it shows, and a
# desktop's accessibility bus (D-Bus, AT-SPI) on which what a screen reader is told is checked.
kelmar_install_deps ninja-build libbenchmark-dev desktop-file-utils appstream shared-mime-info \
    dpkg-dev file g++-mingw-w64-x86-64 fonts-dejavu-core fonts-cantarell xvfb xauth dbus-daemon \
    at-spi2-core
kelmar_install_clang
kelmar_install_deps wine64 || echo "Wine could not be installed: the Windows build is compiled only."

export QT_QPA_PLATFORM=offscreen

# The build as shipped (build/ci), with warnings as errors.
kelmar_build ci
kelmar_test ci

# The save layer for Windows, cross-compiled with MinGW-w64, and its check run under Wine.
kelmar_build windows-save
if command -v wine >/dev/null 2>&1 || command -v wine64 >/dev/null 2>&1; then
    kelmar_test windows-save
fi

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang,
# and the fuzz target run for a bounded time.
kelmar_build sanitize
kelmar_test sanitize
