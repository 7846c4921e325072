#!/usr/bin/env bash
# The Debian package: its name, control fields, run-time dependencies and
# contents; unpacked anywhere, the program in it starts from / and finds its fonts.
# Argument: the build folder.
set -euo pipefail
build_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/start_helpers.sh"
[[ -n "${DISPLAY:-}" ]] || fail "no DISPLAY"

cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.txt" 2>&1 ||
    fail "cpack: $(cat "$scratch/cpack.txt")"
version="$("$build_dir/moodwall" --version | cut -d' ' -f2)"
deb="$scratch/package/moodwall_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || fail "no $deb; made: $(ls "$scratch/package")"
echo "ok: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == moodwall && "$(field Version)" == "$version" && "$(field Section)" == graphics ]] ||
    fail "control fields: $(dpkg-deb -f "$deb")"
# Every library the three programs link comes with a package the package depends on.
depends="$(field Depends)"
dpkg-deb -x "$deb" "$scratch/root"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
for soname in $(for program in "$scratch"/root/usr/bin/*; do readelf -d "$program"; done |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u); do
    owner="$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)"
    [[ -n "$owner" ]] || fail "no package holds $soname"
    [[ ", $depends" == *", $owner "* ]] || fail "Depends lacks $owner (for $soname): $depends"
done
echo "ok: Depends: $depends"

contents="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)"
expected="./usr/bin/moodwall
./usr/bin/moodwall-export
./usr/bin/moodwall-font-bake
./usr/share/applications/org.quorvel.Moodwall.desktop
./usr/share/doc/moodwall/README.md
./usr/share/doc/moodwall/copyright
./usr/share/icons/hicolor/scalable/apps/moodwall.svg
./usr/share/man/man1/moodwall-export.1.gz
./usr/share/man/man1/moodwall-font-bake.1.gz
./usr/share/man/man1/moodwall.1.gz
./usr/share/metainfo/org.quorvel.Moodwall.metainfo.xml
./usr/share/mime/packages/moodwall.xml
./usr/share/moodwall/fonts/angostura.gfont
./usr/share/moodwall/fonts/soulpapa.gfont
./usr/share/moodwall/fonts/steelfish.gfont
./usr/share/moodwall/fonts/venus.gfont
./usr/share/moodwall/fonts/vserif.gfont"
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/moodwall.png"
done
[[ "$contents" == "$(LC_ALL=C sort <<<"$expected")" ]] || fail "package contents differ:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$contents") || true)"
echo "ok: contents"

# As on a machine that installed the package: /usr/bin/moodwall beside /usr/share/moodwall.
start_in / "$scratch/root/usr/bin/moodwall"
title="$(wait_for_title "$last_pid" "Moodwall - (")"
stop "$last_pid"
echo "ok: the packaged program started from /: $title"
