#!/usr/bin/env bash
# A project named on the command line is opened once the window is up: the question about
# its missing pictures and the message of a failed load come over the window, also under a
# window manager that takes the frame in after they came up.
# Arguments: the build folder.
set -euo pipefail
build_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/start_helpers.sh"
[[ -n "${DISPLAY:-}" ]] || fail "no DISPLAY"

mkdir -p "$scratch/boards"
cat >"$scratch/boards/missing.moodwall" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings background="-3618616" height="480" type="olma" version="1" width="640">
    <block distance_scale="4" filename="$scratch/boards/gone.png" mask_scale="3" mask_type="1" placement_bottom="32" placement_left="1" placement_right="41" placement_top="2" type="image_block" />
</settings>
XML
printf 'not a project' >"$scratch/boards/broken.moodwall"

start_window_manager

for case in "missing.moodwall:^Missing Pictures$" "broken.moodwall:^Load Error$"; do
    project="${case%%:*}" name="${case#*:}"
    start_in / "$build_dir/moodwall" "$scratch/boards/$project"
    dialog="$(shown_window "$last_pid" "$name")"
    expect_over_frame "$last_pid" "$dialog"
    stop "$last_pid"
    echo "ok: $project: \"$(xdotool getwindowname "$dialog" 2>/dev/null || echo "${name//[\^\$]/}")\" over the window"
done
