#!/usr/bin/env bash
# Installs everything the build needs. Safe to run again: quick when all is in place.
# Debian packages go in with apt-get; Dear ImGui, sol2, LuaJIT and stb come from Debian's
# unstable suite through a private apt configuration, so the machine's own apt set-up stays untouched.
#
#   tools/bootstrap.sh           what the plug-in and the stand-in host need
#   tools/bootstrap.sh --tests   that, and the LuaJIT built under AddressSanitizer for the tests
#
# CMAKE_BUILD_PARALLEL_LEVEL, when set, caps the jobs of LuaJIT's make as it caps cmake --build.
set -euo pipefail

with_tests=0
case "${1:-}" in
    "") ;;
    --tests) with_tests=1 ;;
    *) echo "usage: tools/bootstrap.sh [--tests]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/third_party"
imgui_version=1.92.2b+ds-1
sol2_version=3.5.0
luajit_version=2.1.0+openresty20251030-1
# stb_image 2.30: stable's 2022 snapshot writes past its Huffman tables on a crafted JPEG.
stb_version=0.0~git20250907.fede005+ds-1
packages=(g++ make cmake ninja-build pkg-config libosmesa6-dev
          libgl-dev libgtest-dev libbenchmark-dev dpkg-dev xz-utils ca-certificates)

log() { echo "bootstrap: $*" >&2; }

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The mirror of the machine's own Debian sources, never a host name of ours.
debian_mirror() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $2 !~ /^\[/ {print $2; exit} $1 == "deb" && $2 ~ /^\[/ {print $3; exit}' /etc/apt/sources.list)
    fi
    [ -n "$uri" ] || { log "no Debian mirror found in the machine's apt sources"; exit 1; }
    echo "${uri%/}"
}

private_apt() {
    local conf="$deps/apt"
    mkdir -p "$conf/lists/partial" "$conf/cache/archives/partial"
    if [ ! -f "$conf/sources.list" ]; then
        local mirror; mirror=$(debian_mirror)
        printf 'deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s sid main\ndeb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s sid main\n' \
            "$mirror" "$mirror" > "$conf/sources.list"
    fi
    APT_OPTS=(-o Dir::Etc::sourcelist="$conf/sources.list" -o Dir::Etc::sourceparts=-
              -o Dir::State::Lists="$conf/lists" -o Dir::Cache="$conf/cache"
              -o APT::Get::List-Cleanup=0 -o Debug::NoLocking=1)
    if [ ! -f "$conf/updated" ]; then
        log "reading the unstable suite's package lists"
        apt-get "${APT_OPTS[@]}" update -qq
        touch "$conf/updated"
    fi
}

# Downloads a source package of the unstable suite into the folder and checks every tarball
# against the SHA-256 sums that its .dsc lists.
download_source() {
    local package=$1 version=$2 work=$3
    if ! (cd "$work" && apt-get "${APT_OPTS[@]}" source --download-only "$package=$version" >/dev/null 2>&1); then
        local offered
        offered=$(apt-cache "${APT_OPTS[@]}" showsrc "$package" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u | tr '\n' ' ')
        log "$package $version is not on the mirror; it offers: ${offered:-nothing}"
        exit 1
    fi
    local dsc; dsc=$(ls "$work"/*.dsc)
    local tarball sum
    while read -r sum _ tarball; do
        [ -n "$tarball" ] || continue
        echo "$sum  $work/$tarball" | sha256sum -c --quiet - \
            || { log "checksum mismatch for $tarball"; exit 1; }
    done < <(awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on {print}' "$dsc")
}

fetch_imgui() {
    local dest="$deps/imgui"
    [ -f "$dest/.complete" ] && return
    private_apt
    local work="$deps/imgui-download"
    rm -rf "$work" "$dest"; mkdir -p "$work"
    log "fetching the Dear ImGui source $imgui_version"
    download_source imgui "$imgui_version" "$work"
    local orig; orig=$(ls "$work"/imgui_*.orig.tar.* | head -n1)
    mkdir -p "$dest"
    tar -xf "$orig" -C "$dest" --strip-components=1
    rm -rf "$work"
    touch "$dest/.complete"
}

fetch_sol2() {
    local dest="$deps/sol2"
    [ -f "$dest/.complete" ] && return
    private_apt
    local work="$deps/sol2-download"
    rm -rf "$work" "$dest"; mkdir -p "$work"
    log "fetching sol2 $sol2_version headers"
    (cd "$work" && apt-get "${APT_OPTS[@]}" download "sol2-dev" >/dev/null 2>&1) \
        || { log "sol2-dev is not on the mirror"; exit 1; }
    local deb; deb=$(ls "$work"/sol2-dev_*.deb)
    case "$deb" in *"_${sol2_version}"*) ;; *) log "wanted sol2-dev $sol2_version, found $(basename "$deb")"; exit 1;; esac
    mkdir -p "$dest"
    dpkg -x "$deb" "$dest"
    rm -rf "$work"
    touch "$dest/.complete"
}

# The upstream tarball of a source package of the unstable suite, unpacked into a folder of
# third_party whose marker holds the version, so that a new version replaces the folder.
# Debian's patches are not applied.
fetch_upstream() {
    local package=$1 version=$2 name=$3
    local dest="$deps/$name"
    [ "$(cat "$dest/.complete" 2>/dev/null)" = "$version" ] && return
    private_apt
    local work="$deps/$name-download"
    rm -rf "$work" "$dest"; mkdir -p "$work"
    log "fetching the $package source $version"
    download_source "$package" "$version" "$work"
    local orig; orig=$(ls "$work/${package}"_*.orig.tar.* | head -n1)
    mkdir -p "$dest"
    tar -xf "$orig" -C "$dest" --strip-components=1
    rm -rf "$work"
    echo "$version" > "$dest/.complete"
}

# A static libluajit.a made by LuaJIT's own Makefile (Debian's rules would turn on Lua 5.2
# compatibility, which changes `#` and table.pack for scripts). Position-independent, so it
# links into the plug-in, whose export list then keeps every Lua symbol inside.
# The marker holds the version and flags it was built with; a change rebuilds.
build_luajit() {
    local name=$1 cflags=$2 ldflags=$3
    local dest="$deps/$name"
    local built="$luajit_version $cflags $ldflags"
    [ "$(cat "$dest/.complete" 2>/dev/null)" = "$built" ] && return
    rm -rf "$dest"
    cp -a "$deps/luajit-source" "$dest"
    rm -f "$dest/.complete"
    log "building LuaJIT into third_party/$name"
    if ! make -C "$dest/src" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" BUILDMODE=static \
            TARGET_CFLAGS="$cflags" TARGET_LDFLAGS="$ldflags" >"$dest/build.log" 2>&1; then
        tail -n 30 "$dest/build.log" >&2
        log "building LuaJIT failed; the whole output is in $dest/build.log"
        exit 1
    fi
    echo "$built" > "$dest/.complete"
}

install_packages
fetch_imgui
fetch_sol2
# LuaJIT's patches port it to Hurd, riscv64 and loong64 and drop a version symbol that only
# matters to a shared library; stb is used for its headers.
fetch_upstream luajit "$luajit_version" luajit-source
fetch_upstream libstb "$stb_version" stb
build_luajit luajit "-fPIC" ""
# For the sanitizer build: ASan sees the Lua heap when LuaJIT allocates through malloc.
if [ "$with_tests" = 1 ]; then
    build_luajit luajit-asan "-fPIC -fsanitize=address -fno-omit-frame-pointer -DLUAJIT_USE_SYSMALLOC" \
        "-fsanitize=address"
fi
