# Shared by ./run, ./test and ./bench: gets the machine and the build folder ready.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local packages missing as_root=()
    packages=$(grep -v '^#\|^$' "$root/cmake/packages.txt" | sort -u)

    if ! grep -qs '^VERSION_CODENAME=bookworm' /etc/os-release; then
        [ -f "$root/build/build.ninja" ] ||
            echo "This is not Debian 12. Kiv needs your system's equivalents of:" $packages >&2
        return
    fi

    missing=$(comm -23 <(echo "$packages") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing${as_root:+ through sudo}:" $missing >&2
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends $missing
}

# build PRESET TARGET...: leaves the preset's folder in $build_folder.
build() {
    local preset=$1
    shift
    build_folder=$root/build
    [ "$preset" = default ] || build_folder=$root/build/$preset

    [ -f "$build_folder/build.ninja" ] || cmake -S "$root" --preset "$preset" --log-level=WARNING >&2

    # When files come or go, CMake cries "GLOB mismatch!" for each folder, which is no fault. Only the error stream is
    # filtered, so that Ninja keeps the terminal for its progress line.
    { ninja -C "$build_folder" -j "${KIV_JOBS:-$(nproc)}" "$@" 2>&1 >&3 | sed -u '/GLOB mismatch/d'; } 3>&2 >&2
}
