#!/usr/bin/env bash
# Installs the build into a scratch folder and builds the Debian package, then checks that
# the program, the desktop entry, the icon and the metadata are where a desktop looks for
# them, and that the desktop entry and the metadata pass their validators.
# Usage: check_package.sh <build folder> <application id>
set -euo pipefail
BUILD="$1"
ID="$2"
SKIP=77

# Only where Debian packages cannot be made at all is there nothing to check. Elsewhere a
# missing tool fails the check: a skip would hide a set-up that forgot to install it.
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "SKIP: not a Debian system (no dpkg-deb)"
    exit "$SKIP"
fi
for tool in desktop-file-validate appstreamcli dpkg-shlibdeps file update-mime-database; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAILED: $tool is missing (scripts/test.sh installs it)"
        echo "0 passed, 1 failed"
        exit 1
    fi
done

SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT
failures=0
check() { # description, test...
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}
placed() { # root: the files a desktop needs, under root
    local root="$1"
    check "program in $root/bin" test -x "$root/bin/kelmar-saveram-editor"
    check "desktop entry" test -f "$root/share/applications/$ID.desktop"
    check "metadata" test -f "$root/share/metainfo/$ID.metainfo.xml"
    check "save files' type" test -f "$root/share/mime/packages/$ID.xml"
    for size in 16 24 32 48 64 128 256; do
        check "icon ${size}x${size}" test -f "$root/share/icons/hicolor/${size}x${size}/apps/$ID.png"
    done
}

cmake --install "$BUILD" --prefix "$SCRATCH/install" >/dev/null
placed "$SCRATCH/install"
check "desktop entry validates" desktop-file-validate "$SCRATCH/install/share/applications/$ID.desktop"
# The project has no web page of its own yet. AppStream 1.0 (Debian 13) warns of a missing one,
# and that warning alone is let through; AppStream 0.16 (Debian 12) neither checks for it nor
# knows its name.
metadata_checks=(--no-net)
if [ "$(appstreamcli --version | sed -n 's/.*version:* *\([0-9]*\)\..*/\1/p')" -ge 1 ]; then
    metadata_checks+=(--override=url-homepage-missing=info)
fi
check "metadata validates" appstreamcli validate "${metadata_checks[@]}" \
    "$SCRATCH/install/share/metainfo/$ID.metainfo.xml"
check "desktop entry names the icon" grep -qx "Icon=$ID" "$SCRATCH/install/share/applications/$ID.desktop"
# The type's database made from the installed tree, as a package's installation makes it.
cp -r "$SCRATCH/install/share/mime" "$SCRATCH/mime"
check "save files' type is read without a fault" \
    sh -c "XDG_DATA_HOME='$SCRATCH' update-mime-database '$SCRATCH/mime' 2>&1 | grep . && exit 1 || exit 0"
check "save files' type takes *.srm" grep -q ":application/x-saveram:\*\.srm$" "$SCRATCH/mime/globs2"
check "desktop entry offers the editor for the save files' type" \
    grep -qx "MimeType=application/x-saveram;" "$SCRATCH/install/share/applications/$ID.desktop"

(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/package" >/dev/null)
DEB="$(find "$SCRATCH/package" -maxdepth 1 -name '*.deb' | head -n 1)"
check "a Debian package was built" test -n "$DEB"
if [ -n "$DEB" ]; then
    dpkg-deb -x "$DEB" "$SCRATCH/unpacked"
    placed "$SCRATCH/unpacked/usr"
    check "package depends on Qt Widgets" sh -c "dpkg-deb -f '$DEB' Depends | grep -q libqt6widgets6"
    check "package depends on Qt's platform plugins" \
        sh -c "dpkg-deb -f '$DEB' Depends | grep -q qt6-qpa-plugins"
    check "package recommends the face that stands in for the design's" \
        sh -c "dpkg-deb -f '$DEB' Recommends | grep -q fonts-liberation"
    check "nothing but the program's files" \
        test -z "$(cd "$SCRATCH/unpacked" && find . -type f | grep -v -e '^./usr/bin/' -e '^./usr/share/')"
fi

echo "$((failures == 0 ? 1 : 0)) passed, $((failures > 0 ? 1 : 0)) failed"
exit $((failures > 0))
