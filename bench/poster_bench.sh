#!/usr/bin/env bash
# Exports the A0 poster board (9933 x 14043 at 300 dpi, forty 1600 x 1200 pictures, twenty
# captions) with moodwall-export, beside vips flattening the same pictures at the same places
# onto a canvas of that size: once composed only (to a .v file, no encoding at all) and once
# written as PNG. One run each; prints wall time, largest resident memory and the ratios.
#
#     bench/poster_bench.sh
#
# Needs the packages of bench/packages.txt (installed when missing). The board is written to
# build/bench-boards/ on first use; the canvas and the outputs go to a temporary folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
install_missing_packages "$repo_root/bench/packages.txt"

build="$repo_root/build"
project="$("$build/bench/make_bench_boards" --board poster "$build/bench-boards")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

attribute() { grep -o " $1=\"[^\"]*\"" <<<"$2" | head -n 1 | cut -d'"' -f2; }
root="$(grep -m 1 '<settings' "$project")"
width="$(attribute width "$root")"
height="$(attribute height "$root")"
files=() xs=() ys=() modes=()
while read -r line; do
    files+=("$(attribute filename "$line")")
    xs+=("$(attribute placement_left "$line")")
    ys+=("$(attribute placement_top "$line")")
    modes+=(2)  # over
done < <(grep 'type="image_block"' "$project")
vips black "$work/canvas.v" "$width" "$height" --bands 3

# Seconds and largest resident KiB of one run.
measure() {
    local start end
    start=$(date +%s.%N)
    /usr/bin/time -o "$work/rss" -f '%M' "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" -v rss="$(tail -n 1 "$work/rss")" 'BEGIN { printf "%.2f %d\n", b - a, rss }'
}
composite=(vips composite "$work/canvas.v ${files[*]}")
placing=("${modes[*]}" --x "${xs[*]}" --y "${ys[*]}")

read -r ours ours_rss < <(measure "$build/moodwall-export" "$project" "$work/moodwall.png")
read -r composed composed_rss < <(measure "${composite[@]}" "$work/vips.v" "${placing[@]}")
rm -f "$work/vips.v"
read -r png png_rss < <(measure "${composite[@]}" "$work/vips.png" "${placing[@]}")
printf 'poster board %sx%s, %d pictures, one run each\n' "$width" "$height" "${#files[@]}"
printf '  moodwall-export to PNG   %7.2f s  %5d MiB\n' "$ours" $((ours_rss / 1024))
printf '  vips composite, no file  %7.2f s  %5d MiB\n' "$composed" $((composed_rss / 1024))
printf '  vips composite to PNG    %7.2f s  %5d MiB\n' "$png" $((png_rss / 1024))
awk -v a="$ours" -v b="$composed" -v c="$png" \
    'BEGIN { printf "  moodwall / vips composed: %.2f   moodwall / vips PNG: %.2f\n", a / b, a / c }'
