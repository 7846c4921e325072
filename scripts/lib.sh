# Shared by scripts/run and scripts/test; sourced, not run.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$repo_root/build"

# Installs the packages of scripts/packages.txt that are not installed yet.
install_missing_packages() {
    local missing=() package
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done < "$repo_root/scripts/packages.txt"
    ((${#missing[@]} == 0)) && return 0

    local as_root=()
    if [[ "$(id -u)" -ne 0 ]]; then
        # Without a terminal (CI) sudo must not wait for a password nobody can type.
        if [[ -t 0 ]]; then as_root=(sudo); else as_root=(sudo -n); fi
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds everything into build/ at the repository root.
build_all() {
    local launcher=()
    # A developer's ccache, when there is one, makes rebuilds of other checkouts cheap.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$repo_root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
    cmake --build "$build_dir" -j"$(nproc)"
}
