# Shared by scripts/run and scripts/test; sourced, not run.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$repo_root/build"

# Installs the missing packages of a list (scripts/packages.txt unless one is named).
install_missing_packages() {
    local list="${1:-$repo_root/scripts/packages.txt}" missing=() package
    while read -r package; do
        [[ -z "$package" || "$package" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            missing+=("$package")
        fi
    done < "$list"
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

# Configures and builds everything into $build_dir (build/ at the repository
# root unless a script chose another); arguments go to the configuration, but
# "--target NAME" (last) builds only that target.
build_all() {
    local launcher=() target=all
    if (($# >= 2)) && [[ "${*: -2:1}" == --target ]]; then
        target="${*: -1}"
        set -- "${@:1:$#-2}"
    fi
    # A developer's ccache, when there is one, makes rebuilds of other checkouts cheap.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$repo_root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
    cmake --build "$build_dir" -j"$(nproc)" --target "$target"
}

# Sanitizer settings for checked builds: stop at the first error, and report
# leaks only in our own code (the libraries below keep caches for the whole
# run, which the leak checker cannot tell from leaks).
use_sanitizer_options() {
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$repo_root/scripts/library_leaks.supp:print_suppressions=0"
}
