#!/usr/bin/env bash
# A Moodwall that was killed with unsaved changes left its recovery copy: the next start
# offers it over the window, Later keeps it for the start after, and Restore brings the
# board back, modified, under its path. Under a window manager, as a user has it: one that
# takes the frame in after the prompt came up must not leave the prompt under it.
# Arguments: the build folder.
set -euo pipefail
build_dir="$1"
source "$(dirname "${BASH_SOURCE[0]}")/start_helpers.sh"
[[ -n "${DISPLAY:-}" ]] || fail "no DISPLAY"

# A program that has gone the way a killed Moodwall goes.
sleep 60 &
gone=$!
kill -KILL "$gone"
wait "$gone" 2>/dev/null || true

mkdir -p "$scratch/boards" "$XDG_STATE_HOME/Moodwall/recovery"
copy="$XDG_STATE_HOME/Moodwall/recovery/board-$gone.moodwall-recovery"
cat >"$copy" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings placeholders="" project_path="$scratch/boards/board.moodwall" type="moodwall_recovery">
    <settings background="-3618616" height="480" type="olma" version="1" width="640">
        <block font="Venus" font_b="1.000000" font_g="1.000000" font_r="1.000000" font_size="48" shadow="1" text="Hello" transparency="1.000000" type="text_block" visible="true" x="320" y="240" />
    </settings>
</settings>
XML

start_window_manager

# answer KEY: starts Moodwall and presses KEY in its prompt. Under a window manager, the
# prompt must end up over the frame once the manager has both.
answer() {
    start_in / "$build_dir/moodwall"
    local prompt
    prompt="$(shown_window "$last_pid" "^Recover Board$")"
    expect_over_frame "$last_pid" "$prompt"
    xdotool windowfocus --sync "$prompt"
    xdotool key "$1"
}

for round in 1 2; do
    # Escape is Later.
    answer Escape
    closed=""
    for _ in $(seq 50); do
        [[ -z "$(xdotool search --all --onlyvisible --pid "$last_pid" --name "^Recover Board$" 2>/dev/null)" ]] &&
            { closed=yes; break; }
        sleep 0.2
    done
    [[ -n "$closed" ]] || fail "Escape left the prompt open"
    wait_for_title "$last_pid" "Moodwall - (" >/dev/null
    stop "$last_pid"
    [[ -e "$copy" ]] || fail "Later removed the copy"
    echo "ok: offered at start-up, kept for later ($round)"
done

# Restore is the default button.
answer Return
title="$(wait_for_title "$last_pid" "Moodwall - (640 x 480) - board.moodwall*")"
[[ ! -e "$scratch/boards/board.moodwall" ]] || fail "the user's file was written"
[[ ! -e "$copy" ]] || fail "the restored copy is still there"
stop "$last_pid"
echo "ok: restored: $title"
