#!/usr/bin/env bash
# Times the headless export of a benchmark board against the ImageMagick command that
# composes the same pictures, each feathered with a radial mask, onto the same background
# and writes a PNG. The captions are left out of ImageMagick's command (it would need
# fonts of its own), which only favours ImageMagick.
#
#     bench/compare_imagemagick.sh [--large] [--runs N]
#
# Run from the repository or the build folder; the board is written to build/bench-boards/
# on first use. Prints the median wall time and the largest resident memory of each.
set -euo pipefail

build="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"
board=reference
runs=5
while (($#)); do
    case "$1" in
        --large) board=large ;;
        --runs) runs="$2"; shift ;;
        *) echo "usage: $0 [--large] [--runs N]" >&2; exit 2 ;;
    esac
    shift
done

convert_program="$(command -v convert-im6.q16 || command -v convert)"
project="$("$build/bench/make_bench_boards" --board "$board" "$build/bench-boards")"
output="$(mktemp -d)"
trap 'rm -rf "$output"' EXIT

# The board's size and background, and each picture's file and placement, from the project.
attribute() { grep -o " $1=\"[^\"]*\"" <<<"$2" | head -n 1 | cut -d'"' -f2; }
root="$(grep -m 1 '<settings' "$project")"
width="$(attribute width "$root")"
height="$(attribute height "$root")"
background="$(printf '#%06x' $(( $(attribute background "$root") & 0xFFFFFF )))"
command=("$convert_program" -size "${width}x${height}" "xc:$background")
masks=()
while read -r line; do
    file="$(attribute filename "$line")"
    left="$(attribute placement_left "$line")"
    top="$(attribute placement_top "$line")"
    w=$(( $(attribute placement_right "$line") - left ))
    h=$(( $(attribute placement_bottom "$line") - top ))
    mask="mask${w}x${h}"
    if [[ " ${masks[*]-} " != *" $mask "* ]]; then
        command+=( \( -size "${w}x${h}" radial-gradient:white-black -write "mpr:$mask" +delete \) )
        masks+=("$mask")
    fi
    command+=( \( "$file" -resize "${w}x${h}!" "mpr:$mask" -alpha off -compose CopyOpacity -composite \)
               -geometry "+${left}+${top}" -compose Over -composite )
done < <(grep 'type="image_block"' "$project")
command+=("$output/imagemagick.png")

# Median seconds and largest resident kilobytes over the runs.
measure() {
    local times=() peak=0 start end rss
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s.%N)
        /usr/bin/time -o "$output/rss" -f '%M' "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        rss=$(tail -n 1 "$output/rss")
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
        ((rss > peak)) && peak=$rss
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v peak="$peak" '{ t[NR] = $1 } END { printf "%.3f %d\n", t[int((NR + 1) / 2)], peak }'
}

cd "$build"
read -r ours ours_rss < <(measure ./moodwall-export "$project" "$output/moodwall.png")
read -r theirs theirs_rss < <(measure "${command[@]}")
printf 'board %s (%sx%s), median of %d runs\n' "$board" "$width" "$height" "$runs"
printf '  moodwall-export  %7.3f s  %6d MiB\n' "$ours" $((ours_rss / 1024))
printf '  ImageMagick      %7.3f s  %6d MiB\n' "$theirs" $((theirs_rss / 1024))
awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "  ImageMagick / moodwall-export: %.2f\n", a / b }'
