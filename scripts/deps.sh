# Sourced by run.sh and test.sh: installs what the build needs on Debian or Ubuntu, and
# nothing that is already there.
kelmar_install_deps() {
    local packages=(cmake make g++ qt6-base-dev fonts-liberation "$@")
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "Not a Debian or Ubuntu system: install CMake, a C++20 compiler and Qt 6 yourself." >&2
        return 0
    fi
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# clang with its sanitizer and libFuzzer runtime, which Debian packages per clang version.
kelmar_install_clang() {
    kelmar_install_deps clang
    command -v dpkg-query >/dev/null 2>&1 || return 0
    local major
    major="$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)"
    [ -n "$major" ] && kelmar_install_deps "libclang-rt-$major-dev"
}

kelmar_configure() {
    cmake -S "$KELMAR_ROOT" -B "$KELMAR_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}
