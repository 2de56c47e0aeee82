#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test
# without a display.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

kelmar_install_deps
kelmar_configure -DKELMAR_WARNINGS_AS_ERRORS=ON
cmake --build "$KELMAR_ROOT/build" --parallel
QT_QPA_PLATFORM=offscreen ctest --test-dir "$KELMAR_ROOT/build" --output-on-failure
