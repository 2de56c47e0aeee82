#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# without a display: once as built for users, once under the sanitizers with the fuzzer.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

# Beyond the build: the write benchmark, the package checks and the sanitizer build.
kelmar_install_deps libbenchmark-dev desktop-file-utils appstream dpkg-dev
kelmar_install_clang
export QT_QPA_PLATFORM=offscreen

# The build as shipped.
kelmar_configure -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build" --parallel
ctest --test-dir "$KELMAR_ROOT/build" --output-on-failure

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang,
# and the fuzz target run for a bounded time.
cmake -S "$KELMAR_ROOT" -B "$KELMAR_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DKELMAR_SANITIZE=ON -DKELMAR_FUZZ=ON \
    -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build-sanitize" --parallel
ctest --test-dir "$KELMAR_ROOT/build-sanitize" --output-on-failure
