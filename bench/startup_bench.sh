#!/usr/bin/env bash
# Start-up of moodwall against the smallest wxWidgets program: the time from launch until
# the main window shows its first drawing, median of N runs each, the two programs taking
# turns so that both see the same load. Wall time is what a user waits; CPU time (user +
# system of the process at that moment) is steadier on a shared machine. moodwall sets
# GDK_GL=disable for itself, which spares GTK loading OpenGL: the baseline runs with it
# too, or the comparison would credit moodwall with that saving.
#
#     bench/startup_bench.sh [--runs N] [-- MOODWALL_ARGUMENTS...]
#
# Starts its own Xvfb (no window manager, as the timer needs) unless BENCH_DISPLAY names
# one. moodwall starts with a settings folder of its own, so every run sees the defaults.
set -euo pipefail

build="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"
runs=10
while (($#)); do
    case "$1" in
        --runs) runs="$2"; shift ;;
        --) shift; break ;;
        *) echo "usage: $0 [--runs N] [-- MOODWALL_ARGUMENTS...]" >&2; exit 2 ;;
    esac
    shift
done

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

if [[ -n "${BENCH_DISPLAY:-}" ]]; then
    export DISPLAY="$BENCH_DISPLAY"
else
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.05; done
    export DISPLAY=":$(head -n 1 "$scratch/display")"
fi
export XDG_CONFIG_HOME="$scratch/config"

cd "$build"
timer=(./bench/window_start_timer --runs 1 --)
for ((i = 0; i < runs; i++)); do
    GDK_GL=disable "${timer[@]}" ./bench/minimal_wx_window >>"$scratch/minimal"
    "${timer[@]}" ./moodwall "$@" >>"$scratch/moodwall"
    "${timer[@]}" ./bench/minimal_wx_window >>"$scratch/minimal-gl"
done

# Median of column $2 of file $1.
median() { sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mw_wall=$(median "$scratch/moodwall" 1)
mw_cpu=$(median "$scratch/moodwall" 2)
base_wall=$(median "$scratch/minimal" 1)
base_cpu=$(median "$scratch/minimal" 2)
printf 'start-up until the window shows, median of %d runs (load %s)\n' "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '  minimal wxWidgets  %7.1f ms wall  %6.1f ms CPU  (GDK_GL=disable, as moodwall)\n' "$base_wall" "$base_cpu"
printf '  moodwall           %7.1f ms wall  %6.1f ms CPU\n' "$mw_wall" "$mw_cpu"
printf '  (minimal with OpenGL loaded, not the baseline: %.1f ms wall, %.1f ms CPU)\n' \
    "$(median "$scratch/minimal-gl" 1)" "$(median "$scratch/minimal-gl" 2)"
awk -v a="$mw_wall" -v b="$base_wall" -v c="$mw_cpu" -v d="$base_cpu" \
    'BEGIN { printf "  moodwall / minimal: %.2f wall, %.2f CPU (target 1.5)\n", a / b, c / d }'
