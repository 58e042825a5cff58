#!/usr/bin/env bash
# Installs everything the build needs. Safe to run again: quick when all is in place.
# Debian packages go in with apt-get; Dear ImGui and sol2 come from Debian's unstable
# suite through a private apt configuration, so the machine's own apt set-up stays untouched.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/third_party"
imgui_version=1.92.2b+ds-1
sol2_version=3.5.0
packages=(g++ cmake ninja-build pkg-config libluajit-5.1-dev libstb-dev libosmesa6-dev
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

fetch_imgui() {
    local dest="$deps/imgui"
    [ -f "$dest/.complete" ] && return
    private_apt
    local work="$deps/imgui-download"
    rm -rf "$work" "$dest"; mkdir -p "$work"
    log "fetching the Dear ImGui source $imgui_version"
    if ! (cd "$work" && apt-get "${APT_OPTS[@]}" source --download-only "imgui=$imgui_version" >/dev/null 2>&1); then
        local offered
        offered=$(apt-cache "${APT_OPTS[@]}" showsrc imgui 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u | tr '\n' ' ')
        log "Dear ImGui $imgui_version is not on the mirror; it offers: ${offered:-nothing}"
        exit 1
    fi
    local dsc; dsc=$(ls "$work"/*.dsc)
    local tarball sum
    # Check every tarball against the SHA-256 sums that the .dsc lists.
    while read -r sum _ tarball; do
        [ -n "$tarball" ] || continue
        echo "$sum  $work/$tarball" | sha256sum -c --quiet - \
            || { log "checksum mismatch for $tarball"; exit 1; }
    done < <(awk '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on {print}' "$dsc")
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

install_packages
fetch_imgui
fetch_sol2
