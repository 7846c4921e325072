#!/usr/bin/env bash
# `cmake --install` puts every file where the desktop looks for it, and the
# desktop entry, file type and metainfo pass the freedesktop checkers.
# Argument: the build folder.
set -euo pipefail
build_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/start_helpers.sh"

prefix="$scratch/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expected="bin/moodwall
bin/moodwall-export
bin/moodwall-font-bake
share/applications/org.quorvel.Moodwall.desktop
share/doc/moodwall/README.md
share/doc/moodwall/copyright"
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/moodwall.png"
done
expected+="
share/icons/hicolor/scalable/apps/moodwall.svg
share/man/man1/moodwall-export.1.gz
share/man/man1/moodwall-font-bake.1.gz
share/man/man1/moodwall.1.gz
share/metainfo/org.quorvel.Moodwall.metainfo.xml
share/mime/packages/moodwall.xml
share/moodwall/fonts/angostura.gfont
share/moodwall/fonts/soulpapa.gfont
share/moodwall/fonts/steelfish.gfont
share/moodwall/fonts/venus.gfont
share/moodwall/fonts/vserif.gfont"
actual="$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[[ "$actual" == "$(LC_ALL=C sort <<<"$expected")" ]] || fail "installed files differ:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual") || true)"
echo "ok: the installed files"

# Each PNG is the icon at its own size.
for size in 16 22 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/moodwall.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4, $7*256+$8}')
    [[ "$width $height" == "$size $size" ]] || fail "$png is $width x $height"
done
echo "ok: icon sizes"

desktop="$prefix/share/applications/org.quorvel.Moodwall.desktop"
grep -qx 'Exec=moodwall %f' "$desktop" || fail "Exec line"
grep -qx 'MimeType=application/x-moodwall;' "$desktop" || fail "MimeType line"
grep -qx 'Icon=moodwall' "$desktop" || fail "Icon line"
grep -q "<release version=\"$("$prefix/bin/moodwall" --version | cut -d' ' -f2)\"" \
    "$prefix/share/metainfo/org.quorvel.Moodwall.metainfo.xml" || fail "metainfo release is not the program's version"

skipped=()
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
    echo "ok: desktop-file-validate"
else
    skipped+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.quorvel.Moodwall.metainfo.xml" >"$scratch/appstream.txt" 2>&1 ||
        fail "appstreamcli validate: $(cat "$scratch/appstream.txt")"
    echo "ok: appstreamcli validate"
else
    skipped+=(appstreamcli)
fi

# The file type, as a file manager sees it: by name, and by content without one.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
    mime="$scratch/mime-data"
    mkdir -p "$mime/mime/packages"
    cp "$prefix/share/mime/packages/moodwall.xml" "$mime/mime/packages/"
    cp /usr/share/mime/packages/freedesktop.org.xml "$mime/mime/packages/"
    # No fsync: the folder is thrown away.
    PKGSYSTEM_ENABLE_FSYNC=0 XDG_DATA_HOME="$mime" update-mime-database "$mime/mime" 2>"$scratch/mime.txt" || fail "update-mime-database: $(cat "$scratch/mime.txt")"
    [[ ! -s "$scratch/mime.txt" ]] || fail "update-mime-database warns: $(cat "$scratch/mime.txt")"
    write_board "$scratch/board.moodwall"
    write_board "$scratch/board-without-extension"
    printf '<?xml version="1.0"?>\n<settings>\n    <window />\n</settings>\n' >"$scratch/window-settings"
    type_of() { XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$scratch/none" gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
    [[ "$(type_of "$scratch/board.moodwall")" == application/x-moodwall ]] || fail "board.moodwall is $(type_of "$scratch/board.moodwall")"
    [[ "$(type_of "$scratch/board-without-extension")" == application/x-moodwall ]] || fail "a project without extension"
    [[ "$(type_of "$scratch/window-settings")" == application/xml ]] || fail "settings.xml is taken for a project"
    echo "ok: the file type by name and by content"
else
    skipped+=(update-mime-database gio)
fi

if command -v groff >/dev/null; then
    for page in "$prefix"/share/man/man1/*.1.gz; do
        warnings="$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)"
        [[ -z "$warnings" ]] || fail "$page: $warnings"
    done
    echo "ok: man pages"
else
    skipped+=(groff)
fi

((${#skipped[@]} == 0)) || echo "not installed, not checked: ${skipped[*]}"
