#!/usr/bin/env bash
# Moodwall finds its fonts wherever it is started: from /, from the repository
# root, and installed in a prefix of its own; `moodwall PROJECT` shows that project.
# Its window comes up without GTK loading an OpenGL driver, unless the user asks for one.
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

# gl_loaded PID: whether the process has an OpenGL library mapped.
gl_loaded() { grep -q -E '/lib(GL|GLX|EGL)[^/]*\.so|_dri\.so' "/proc/$1/maps"; }

check_start "build, from /" / "$build_dir/moodwall"

start_in / "$build_dir/moodwall"
wait_for_title "$last_pid" "Moodwall - (" >/dev/null
gl_loaded "$last_pid" && fail "GTK probed OpenGL: $(grep -o -E '[^ /]*(GL|_dri)[^ /]*\.so[^ ]*' "/proc/$last_pid/maps" | sort -u | tr '\n' ' ')"
stop "$last_pid"
echo "ok: no OpenGL library loaded"
# On a display without OpenGL, GTK asked for it cannot start at all; that too
# shows the user's setting reached GTK.
GDK_GL=always start_in / "$build_dir/moodwall"
kept=""
for _ in $(seq 150); do
    if ! kill -0 "$last_pid" 2>/dev/null; then
        grep -q "Unable to initialize GTK" "$scratch/output.txt" ||
            fail "the program ended: $(cat "$scratch/output.txt")"
        echo "ok: GDK_GL=always kept (this display has no OpenGL, so GTK refused to start)"
        kept=yes
        break
    fi
    if [[ -n "$(xdotool search --pid "$last_pid" --name "^Moodwall - \(" 2>/dev/null)" ]]; then
        gl_loaded "$last_pid" || fail "GDK_GL=always given by the user was not kept"
        stop "$last_pid"
        echo "ok: GDK_GL=always kept"
        kept=yes
        break
    fi
    sleep 0.2
done
[[ -n "$kept" ]] || fail "with GDK_GL=always no window within 30 s"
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
