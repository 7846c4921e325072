#!/usr/bin/env bash
# Moodwall finds its fonts wherever it is started: from /, from the repository
# root, and installed in a prefix of its own; `moodwall PROJECT` shows that project.
# Arguments: the source folder and the build folder.
set -euo pipefail
source_dir="$1"
build_dir="$2"
source "$(dirname "${BASH_SOURCE[0]}")/start_helpers.sh"
[[ -n "${DISPLAY:-}" ]] || fail "no DISPLAY"

check_start() {
    local what="$1" folder="$2" program="$3"
    start_in "$folder" "$program"
    local title
    title="$(wait_for_title "$last_pid" "Moodwall - (")"
    stop "$last_pid"
    echo "ok: $what: $title"
}

check_start "build, from /" / "$build_dir/moodwall"
check_start "build, from the repository root" "$source_dir" "./$(realpath --relative-to="$source_dir" "$build_dir")/moodwall"

prefix="$scratch/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
check_start "installed, from /" / "$prefix/bin/moodwall"

mkdir -p "$scratch/boards"
write_board "$scratch/boards/board.moodwall"
start_in "$scratch/boards" "$prefix/bin/moodwall" board.moodwall
title="$(wait_for_title "$last_pid" "Moodwall - (640 x 480) - board.moodwall")"
stop "$last_pid"
echo "ok: moodwall board.moodwall: $title"

# The program without its fonts says so in a box (whose text the engine tests check).
mkdir -p "$scratch/alone/bin"
cp "$prefix/bin/moodwall" "$scratch/alone/bin/"
start_in / "$scratch/alone/bin/moodwall"
wait_for_title "$last_pid" "Load Error" >/dev/null
stop "$last_pid"
echo "ok: without fonts: a Load Error box"
