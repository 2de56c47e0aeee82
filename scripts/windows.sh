#!/usr/bin/env bash
# The editor for Windows, built and tested here: Qt for Windows built once from the source of
# the Qt this machine has (Debian's qt6-base), the editor and every test cross-built with
# MinGW-w64 (the windows preset), the tests run under Wine, and in build/windows/ a zip and
# an installer.
#
# The built Qt is kept in ${KELMAR_WINDOWS_CACHE:-build/windows-cache}, in a folder named after
# the source package's version, and is never built again for that version; it may be moved or
# shared (CI keeps it outside the clone).
set -euo pipefail
KELMAR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$KELMAR_ROOT/scripts/deps.sh"

CACHE="${KELMAR_WINDOWS_CACHE:-$KELMAR_ROOT/build/windows-cache}"
WORK="$KELMAR_ROOT/build/windows-qt" # Qt's source and build folder, removed once installed
LOG="$KELMAR_ROOT/build/windows.log"
TIMES=()

# timed DESCRIPTION COMMAND...: a logged step (see deps.sh), its time kept for the summary.
timed() {
    local start=$SECONDS
    kelmar_logged windows "$LOG" "$@" || exit 1
    TIMES+=("$(printf '%5d s  %s' $((SECONDS - start)) "$1")")
}

mkdir -p "$KELMAR_ROOT/build"
: >"$LOG"
start=$SECONDS
# Qt's host tools (moc, rcc, uic) come from the machine's own Qt; perl runs Qt's header sync;
# dpkg-source unpacks the source; the faces are those the tests measure with; an X server
# (Xvfb) gives Wine a screen on which a message box is checked as it shows.
kelmar_install_deps ninja-build perl dpkg-dev xz-utils g++-mingw-w64-x86-64-posix wine64 nsis \
    fonts-cantarell xvfb xauth
TIMES+=("$(printf '%5d s  %s' $((SECONDS - start)) "packages")")

# --- Qt for Windows, from the source of the Qt installed here.
SOURCE_PACKAGE="$(dpkg-query -W -f='${source:Package}' qt6-base-dev)"
SOURCE_VERSION="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
UPSTREAM_VERSION="${SOURCE_VERSION#*:}"
UPSTREAM_VERSION="${UPSTREAM_VERSION%%[+~-]*}"
KEEP="$CACHE/$SOURCE_PACKAGE-${SOURCE_VERSION//:/_}"
QT="$KEEP/qt"

# A private apt configuration under build/: the source lines of the machine's own package
# sources, its keys, and lists and state of its own. The machine's sources stay as they are.
APT_DIR="$KELMAR_ROOT/build/windows-apt"
APT=(-o "Dir::Etc::SourceList=$APT_DIR/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State=$APT_DIR/state" -o "Dir::State::Lists=$APT_DIR/state/lists"
    -o Dir::State::status=/var/lib/dpkg/status -o "Dir::Cache=$APT_DIR/cache"
    -o APT::Sandbox::User=root)
write_source_list() {
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg option="" release
    [ -f "$keyring" ] && option="[signed-by=$keyring] "
    release="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    rm -rf "$APT_DIR"
    mkdir -p "$APT_DIR/state/lists/partial" "$APT_DIR/cache/archives/partial"
    # The release's own suites (bookworm, bookworm-updates, bookworm-security), wherever the
    # machine gets them from.
    # shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        sort -u | awk -v o="$option" -v r="$release" \
        'NF == 3 && ($2 == r || index($2, r "-") == 1) {print "deb-src " o $1 " " $2 " " $3}' \
        >"$APT_DIR/sources.list"
    cat "$APT_DIR/sources.list"
    [ -s "$APT_DIR/sources.list" ]
}
fetch_source() {
    mkdir -p "$KEEP/source"
    (cd "$KEEP/source" &&
        apt-get "${APT[@]}" source --download-only "$SOURCE_PACKAGE=$SOURCE_VERSION")
}
unpack_source() {
    rm -rf "$WORK"
    mkdir -p "$WORK"
    # apt checked the files against the signed package lists.
    dpkg-source --no-check -x "$KEEP/source/${SOURCE_PACKAGE}_${SOURCE_VERSION#*:}.dsc" \
        "$WORK/src"
    # Qt 6.4 builds its DirectWrite font database only along with Direct2D, which is not
    # needed here, but its windows platform plugin asks for the database without it. The
    # plugin then keeps to its default, GDI font database.
    case "$UPSTREAM_VERSION" in
    6.4.*)
        sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
            "$WORK/src/src/plugins/platforms/windows/qwindowsintegration.cpp"
        ;;
    esac
}

# Core, Gui, Widgets and Test, with the windows and offscreen platforms and the Windows
# styles. Features whose sources Debian leaves out of its source package (the tablet
# interface, SQLite) are off, and so is what the editor does not use.
QT_FEATURES=(
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_accessibility=ON
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_doubleconversion=OFF
)
# (OpenGL stays on: without it, the windows platform plugin of Qt 6.4 does not build.)
configure_qt() {
    local multiarch prefix_map
    multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
    # Source file names in Qt's messages, without the folder they were built in.
    prefix_map="-ffile-prefix-map=$WORK/src=qtbase -ffile-prefix-map=$WORK/build=qtbase"
    cmake -G Ninja -S "$WORK/src" -B "$WORK/build" \
        -DCMAKE_TOOLCHAIN_FILE="$KELMAR_ROOT/cmake/mingw-w64-x86_64-posix.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$KEEP/qt.partial" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
        -DCMAKE_C_FLAGS="$prefix_map" -DCMAKE_CXX_FLAGS="$prefix_map" \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DQT_BUILD_BENCHMARKS=OFF "${QT_FEATURES[@]}"
}
build_qt() {
    nice cmake --build "$WORK/build" --parallel "$(nproc)"
}
install_qt() {
    rm -rf "$KEEP/qt.partial"
    cmake --install "$WORK/build" --strip
    # What Qt's LGPL asks to go with its libraries: the licence texts, Debian's copyright
    # file and where the source is found.
    local licenses="$KEEP/qt.partial/licenses/qt"
    mkdir -p "$licenses"
    cp "$WORK/src/LICENSES/"*.txt "$licenses/"
    cp "$WORK/src/debian/copyright" "$licenses/debian-copyright.txt"
    {
        echo "Qt $UPSTREAM_VERSION (Qt Core, Gui, Widgets and the windows platform and"
        echo "style plugins) was built unchanged from Debian's source package"
        echo "$SOURCE_PACKAGE, version $SOURCE_VERSION, which carries the source and"
        echo "Debian's patches. On Debian: apt-get source $SOURCE_PACKAGE=$SOURCE_VERSION"
    } | sed 's/$/\r/' >"$licenses/SOURCE.txt"
    # Only CMake uses this Qt, with the project's own toolchain file. What qmake, pkg-config,
    # Qt's own toolchain file and the build of further Qt modules would read names the
    # folders it was built and installed in, so it goes.
    (cd "$KEEP/qt.partial" && rm -rf lib/pkgconfig lib/*.prl mkspecs/modules \
        lib/cmake/Qt6BuildInternals lib/cmake/Qt6/qt.toolchain.cmake bin/qt-cmake* \
        bin/target_qt.conf bin/qmake bin/qtpaths)
    # The prefix must work wherever it is put: no text in it may name those folders.
    if grep -rlIF -e "$WORK" -e "$KEEP/qt.partial" -e "$KELMAR_ROOT/cmake" "$KEEP/qt.partial"; then
        echo "These files of the Qt built name the folder it was built or installed in." >&2
        return 1
    fi
    rm -rf "$QT"
    mv "$KEEP/qt.partial" "$QT"
    rm -rf "$WORK"
}

if [ -f "$QT/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "windows: Qt for Windows from $SOURCE_PACKAGE $SOURCE_VERSION is built already ($QT)"
else
    timed "writing the source lines of the machine's package sources to $APT_DIR" \
        write_source_list
    timed "reading the source package lists" apt-get "${APT[@]}" update
    timed "fetching the source of $SOURCE_PACKAGE $SOURCE_VERSION" fetch_source
    timed "unpacking it in $WORK" unpack_source
    timed "configuring Qt for Windows (log: $LOG)" configure_qt
    timed "building Qt for Windows, about 1,000 steps (20-40 minutes on two cores)" build_qt
    timed "installing it in $QT" install_qt
fi

# --- The editor and its tests, cross-built against that Qt; the tests under Wine.
# The Qt is named once; the build folder keeps it for later runs of CMake by hand.
timed "configuring the windows preset" bash -c "cd '$KELMAR_ROOT' &&
    cmake --preset windows -DKELMAR_WINDOWS_QT='$QT' -DCMAKE_PREFIX_PATH='$QT'"
timed "building the editor and its tests for Windows" bash -c \
    "cd '$KELMAR_ROOT' && cmake --build --preset windows --parallel $(nproc)"
start=$SECONDS
echo "windows: running the tests under Wine"
(cd "$KELMAR_ROOT" && ctest --preset windows)
TIMES+=("$(printf '%5d s  %s' $((SECONDS - start)) "the tests under Wine")")

# --- The zip and the installer.
timed "packing the zip and the installer" bash -c "cd '$KELMAR_ROOT/build/windows' && cpack"
echo "windows: made, in build/windows/:"
find "$KELMAR_ROOT/build/windows" -maxdepth 1 -name 'kelmar-saveram-editor-*-windows-x64*' \
    \( -name '*.zip' -o -name '*.exe' \) -printf '    %f, %k KiB\n'
echo "windows: times"
printf '    %s\n' "${TIMES[@]}"
