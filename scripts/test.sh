#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# without a display: as built for users; the save layer cross-compiled for Windows and run
# under Wine; and everything again under the sanitizers, with the fuzzer.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

# Beyond the build: the write benchmark; the package checks (dpkg-shlibdeps, from dpkg-dev,
# needs file to find the programs whose libraries become the package's dependencies); the
# Windows cross-build; the sanitizer build; and the faces the caption test puts the windows
# in (DejaVu Sans alone; Cantarell, a desktop's own face).
kelmar_install_deps libbenchmark-dev desktop-file-utils appstream dpkg-dev file \
    g++-mingw-w64-x86-64 fonts-dejavu-core fonts-cantarell
kelmar_install_clang
kelmar_install_deps wine64 || echo "Wine could not be installed: the Windows build is compiled only."

export QT_QPA_PLATFORM=offscreen

# The build as shipped.
kelmar_configure -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build" --parallel "$(nproc)"
ctest --test-dir "$KELMAR_ROOT/build" --output-on-failure

# The save layer for Windows, cross-compiled with MinGW-w64, and its check run under Wine.
cmake -S "$KELMAR_ROOT" -B "$KELMAR_ROOT/build-windows" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$KELMAR_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DKELMAR_SAVE_LAYER_ONLY=ON -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build-windows" --parallel "$(nproc)"
if command -v wine >/dev/null 2>&1 || command -v wine64 >/dev/null 2>&1; then
    WINEDEBUG=-all WINEPREFIX="$KELMAR_ROOT/build-windows/wine" \
        ctest --test-dir "$KELMAR_ROOT/build-windows" --output-on-failure
fi

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang,
# and the fuzz target run for a bounded time.
cmake -S "$KELMAR_ROOT" -B "$KELMAR_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKELMAR_SANITIZE=ON -DKELMAR_FUZZ=ON \
    -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build-sanitize" --parallel "$(nproc)"
ctest --test-dir "$KELMAR_ROOT/build-sanitize" --output-on-failure
