#!/usr/bin/env bash
# The product's layers, bottom-up: save, toolkit, app, editors, program. Each may include only
# the layers below it (save and toolkit stand side by side and know nothing of each other),
# the save layer nothing of Qt, and one editor nothing of another. Prints every include that
# runs the wrong way and fails if there is one.
set -euo pipefail
cd "$1"

status=0
# forbid FOLDER PATTERN WHY: no file under FOLDER may have an include line matching PATTERN.
forbid() {
    local found
    found="$(grep -rnE --include='*.h' --include='*.cpp' "^#include [<\"]($2)" "$1" || true)"
    if [ -n "$found" ]; then
        echo "$3:"
        echo "$found"
        status=1
    fi
}

forbid save 'toolkit/|app/|editors/|program/|Q' "the save layer uses the standard library only"
forbid toolkit 'save/|app/|editors/|program/' "the toolkit knows nothing of the save or the windows"
forbid app 'editors/|program/' "app knows no editor and not the program that composes them"
forbid editors 'program/' "the editors speak to the program through app/editing/Program.h"
forbid editors 'app/(file|inthefile|start)/' "of app/, the editors know only the editors' interface in app/editing/"
for editor in editors/*/; do
    others="$(find editors -mindepth 1 -maxdepth 1 -type d ! -path "${editor%/}" -printf 'editors/%f/|')"
    forbid "$editor" "${others%|}" "one editor includes another"
done

[ "$status" -eq 0 ] && echo "every include runs downwards"
exit "$status"
