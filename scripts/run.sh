#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

kelmar_install_deps
kelmar_build run
exec "$KELMAR_ROOT/build/run/kelmar-saveram-editor"
