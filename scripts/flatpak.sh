#!/usr/bin/env bash
# The Flatpak of packaging/flatpak/, built and proven here. Flathub's KDE runtime cannot be had
# here, so a stand-in takes its place: Debian 13's Qt and build tools in a runtime of their
# own (made with debootstrap, exported into a local repository and installed from a file://
# remote). The same manifest, with only the runtime swapped, is built with flatpak-builder and
# installed; then the editor runs in its sandbox on a virtual screen, with the desktop portals
# of a session bus of its own, and is driven as a player would: the save is chosen in the
# portal's file chooser, a money value is set, and the bytes and the checksum are checked in
# the file outside the sandbox.
#
# Needs root (or sudo) for debootstrap. The stand-in runtime is kept in
# ${KELMAR_FLATPAK_CACHE:-build/flatpak-cache}, in a folder named after what it holds, and is
# made again only when that changes; it may be moved or shared (CI keeps it outside the clone).
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

APP_ID=net.kelmar.SaveramEditor
MANIFEST="$KELMAR_ROOT/packaging/flatpak/$APP_ID.yml"
CACHE="${KELMAR_FLATPAK_CACHE:-$KELMAR_ROOT/build/flatpak-cache}"
WORK="$KELMAR_ROOT/build/flatpak"
LOG="$KELMAR_ROOT/build/flatpak.log"
timed() { kelmar_timed flatpak "$LOG" "$@"; } # a logged step of its own (see deps.sh)


AS_ROOT=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "flatpak: making the stand-in runtime needs root (debootstrap): run as root." >&2
        exit 1
    fi
    AS_ROOT=(sudo)
fi

mkdir -p "$KELMAR_ROOT/build"
: >"$LOG"
start=$SECONDS
kelmar_install_deps flatpak flatpak-builder debootstrap xdg-desktop-portal \
    xdg-desktop-portal-gtk dbus dbus-x11 xvfb xauth xdotool openbox imagemagick python3
KELMAR_TIMES+=("$(printf '%5d s  %s' $((SECONDS - start)) "packages")")

# --- The stand-in runtime: what the editor needs from KDE's Platform (Qt's libraries, its
# X11 and Wayland platforms and the portal theme, through which Qt chooses the portals by
# itself inside a sandbox) and what its build needs from the Sdk (CMake, Ninja, a compiler,
# Qt's development files, ccache for later builds, and appstream-compose, which
# flatpak-builder runs in the Sdk). One tree serves as both.
STAND_IN=net.kelmar.StandIn.DebianQt
STAND_IN_BRANCH=13
SUITE=trixie
MIRROR="${KELMAR_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
PACKAGES=libqt6widgets6,qt6-qpa-plugins,qt6-wayland,qt6-xdgdesktopportal-platformtheme
PACKAGES+=,fonts-dejavu-core,fonts-liberation
PACKAGES+=,qt6-base-dev,cmake,ninja-build,g++,ccache,appstream-util
# The recipe's own version: raised when the tree is made differently from the same packages.
RECIPE=1
KEY="$SUITE-$(printf '%s %s %s' "$PACKAGES" "$RECIPE" "$MIRROR" | sha256sum | cut -c1-12)"
KEEP="$CACHE/$KEY"
TREE="$KEEP/runtime" # metadata and usr/, as flatpak build-export --runtime takes them
REPO="$KEEP/repo"    # the local repository the runtime is exported into

make_tree() {
    local root="$KEEP/root"
    "${AS_ROOT[@]}" rm -rf "$root" "$TREE.partial"
    mkdir -p "$CACHE/debootstrap"
    "${AS_ROOT[@]}" nice -n 10 debootstrap --variant=minbase --include="$PACKAGES" \
        --cache-dir="$CACHE/debootstrap" "$SUITE" "$root" "$MIRROR"
    # A runtime is what goes to /usr, with the configuration it needs in etc/; Debian keeps
    # everything under /usr already, and /var holds only the package manager's state.
    "${AS_ROOT[@]}" mkdir -p "$TREE.partial"
    "${AS_ROOT[@]}" mv "$root/usr" "$TREE.partial/usr"
    "${AS_ROOT[@]}" mv "$root/etc" "$TREE.partial/usr/etc"
    # No documentation, and no secrets (a runtime is readable by everyone who installs it).
    "${AS_ROOT[@]}" rm -rf "$TREE.partial/usr/share/doc" "$TREE.partial/usr/share/man" \
        "$TREE.partial/usr/share/info" "$TREE.partial/usr/etc/shadow"* \
        "$TREE.partial/usr/etc/gshadow"* "$root"
    cat <<EOF | "${AS_ROOT[@]}" tee "$TREE.partial/metadata"
[Runtime]
name=$STAND_IN
runtime=$STAND_IN/x86_64/$STAND_IN_BRANCH
sdk=$STAND_IN/x86_64/$STAND_IN_BRANCH
EOF
    "${AS_ROOT[@]}" rm -rf "$TREE"
    "${AS_ROOT[@]}" mv "$TREE.partial" "$TREE"
}
export_tree() {
    rm -rf "$REPO.partial"
    flatpak build-export --runtime --files=usr --no-update-summary "$REPO.partial" "$TREE" \
        "$STAND_IN_BRANCH"
    flatpak build-update-repo "$REPO.partial"
    mv "$REPO.partial" "$REPO"
}

# Runtimes of other package lists are of no further use.
mkdir -p "$CACHE"
find "$CACHE" -mindepth 1 -maxdepth 1 -name "$SUITE-*" ! -name "$KEY" \
    -exec "${AS_ROOT[@]}" rm -rf {} +
if [ -d "$TREE" ]; then
    echo "flatpak: the stand-in runtime from Debian $SUITE is made already ($TREE)"
else
    timed "making the stand-in runtime from Debian $SUITE with debootstrap (log: $LOG)" \
        make_tree
fi
if [ ! -d "$REPO" ]; then
    timed "exporting it into a local repository" export_tree
fi

# --- A Flatpak installation of this run's own, with the stand-in from a file:// remote.
export FLATPAK_USER_DIR="$WORK/installation"
rm -rf "$WORK"
mkdir -p "$WORK"
timed "adding the local repository as a file:// remote" flatpak remote-add --user \
    --no-gpg-verify stand-in "file://$REPO"
timed "installing the stand-in runtime from it" flatpak install --user --noninteractive \
    stand-in "runtime/$STAND_IN/x86_64/$STAND_IN_BRANCH"

# --- The manifest with the stand-in for KDE's runtime, and with the project's files as git
# knows them (committed or not, less what it ignores) for the source folder: flatpak-builder
# would copy all of build/ too. Nothing else changes.
LOCAL_MANIFEST="$WORK/$APP_ID.yml"
SOURCE="$WORK/source"
swap_runtime() {
    rm -rf "$SOURCE"
    mkdir -p "$SOURCE"
    (cd "$KELMAR_ROOT" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 cp --parents -t "$SOURCE")
    sed -e "s|^runtime: .*|runtime: $STAND_IN|" \
        -e "s|^runtime-version: .*|runtime-version: '$STAND_IN_BRANCH'|" \
        -e "s|^sdk: .*|sdk: $STAND_IN|" -e "s|^        path: \.\./\.\.$|        path: $SOURCE|" \
        "$MANIFEST" >"$LOCAL_MANIFEST"
    diff "$MANIFEST" "$LOCAL_MANIFEST" || true
    [ "$(diff "$MANIFEST" "$LOCAL_MANIFEST" | grep -c '^>')" -eq 4 ]
}
timed "swapping the runtime in a copy of the manifest" swap_runtime
# flatpak-builder keeps its state (ccache's objects among it) in the cache, for later runs.
timed "building and installing the Flatpak with flatpak-builder" nice -n 10 flatpak-builder \
    --user --install --force-clean --disable-rofiles-fuse --ccache --delete-build-dirs \
    --state-dir="$KEEP/builder-state" "$WORK/app" "$LOCAL_MANIFEST"
check_install() {
    flatpak info --user "$APP_ID"
    flatpak info --user --show-permissions "$APP_ID" | tee "$WORK/permissions"
    if grep -q '^filesystems=' "$WORK/permissions"; then
        echo "The Flatpak may reach the file system: it must not." >&2
        return 1
    fi
}
timed "checking that it is installed without file system access" check_install

# --- A synthetic save outside the sandbox: varied bytes, slot 1's marker, three heroes and
# a valid checksum, as the tests make it. No game's save.
SAVE_DIR="$WORK/saves"
SAVE="$SAVE_DIR/Kelmar.srm"
mkdir -p "$SAVE_DIR"
python3 - "$SAVE" <<'EOF'
import sys
image = bytearray((i * 37 + 11) & 0xFF for i in range(8192))
image[0:5] = b"exist"
for member in range(3):
    image[396 + 255 * member] = member
total = sum(image[112:2046]) & 0xFFFF
image[2046:2048] = total.to_bytes(2, "little")
open(sys.argv[1], "wb").write(image)
EOF
cp "$SAVE" "$WORK/before.srm"

# --- The editor in its sandbox on a virtual screen, driven by keyboard. The portals need a
# runtime folder at the standard place: the document portal hands the sandbox the file under
# $XDG_RUNTIME_DIR/doc, and the sandbox sees that folder only at /run/user/UID.
RUNTIME_DIR="/run/user/$(id -u)"
"${AS_ROOT[@]}" mkdir -p "$RUNTIME_DIR"
"${AS_ROOT[@]}" chown "$(id -u):$(id -g)" "$RUNTIME_DIR"
chmod 700 "$RUNTIME_DIR"
SHOT="$WORK/portal-dialog.png"
drive() {
    env XDG_RUNTIME_DIR="$RUNTIME_DIR" XDG_CURRENT_DESKTOP=GNOME GTK_USE_PORTAL=0 \
        xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
        dbus-run-session -- bash "$KELMAR_ROOT/scripts/flatpak-drive.sh" "$APP_ID" "$SAVE" "$SHOT"
}
timed "running it with the portals: the save chosen in the portal's chooser, Luc set" drive
# The document portal ends with its session bus; should it not have, its file system goes.
if grep -qs " $RUNTIME_DIR/doc " /proc/mounts; then
    fusermount -u "$RUNTIME_DIR/doc" || true
fi

check_save() {
    python3 - "$WORK/before.srm" "$SAVE" <<'EOF'
import sys
before = open(sys.argv[1], "rb").read()
after = open(sys.argv[2], "rb").read()
expected = bytearray(before)
expected[1169:1172] = (12345).to_bytes(3, "little")
expected[2046:2048] = (sum(expected[112:2046]) & 0xFFFF).to_bytes(2, "little")
changed = [i for i in range(len(after)) if i >= len(before) or after[i] != before[i]]
print("changed offsets:", changed)
print("Luc bytes:", after[1169:1172].hex(" "), " checksum:", after[2046:2048].hex(" "))
if after != expected:
    sys.exit("the save is not what Set Luc 12345 writes")
EOF
}
timed "checking the bytes and the checksum in the file outside the sandbox" check_save
# The backup before the first change: in the sandbox's own data folder, the save as it was.
check_backup() {
    local backup
    # Each save file's backups have a folder of their own, named after the file.
    backup="$(find "$HOME/.var/app/$APP_ID/data" -path '*/backups/Kelmar.srm */Kelmar *.srm' \
        -newer "$WORK/before.srm" | sort | tail -n 1)"
    echo "backup: ${backup:-none}"
    [ -n "$backup" ] && cmp "$backup" "$WORK/before.srm"
}
timed "checking the backup in the sandbox's data folder" check_backup

echo "flatpak: the editor's Flatpak chose the save through the portal and wrote it"
echo "flatpak: the portal's dialog as the player saw it: $SHOT"
echo "flatpak: times"
printf '    %s\n' "${KELMAR_TIMES[@]}"
