# Sourced by the installation tests: starts Moodwall as a user would, in a
# home of its own, and reads the titles of the windows it shows.

scratch="$(mktemp -d)"
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap finish EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# A fresh home: no settings, no fonts of the user's own, no system-wide Moodwall,
# so the fonts can only come from where the program itself is.
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
# The window manager keeps the system's folders: its theme is there.
system_data_dirs="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
export XDG_DATA_DIRS="$scratch/no-system-data"
mkdir -p "$HOME"

# A 640 x 480 project with one caption.
write_board() {
    cat >"$1" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<settings background="-3618616" height="480" type="olma" version="1" width="640">
    <block font="Venus" font_b="1.000000" font_g="1.000000" font_r="1.000000" font_size="48" shadow="1" text="Hello" transparency="1.000000" type="text_block" visible="true" x="320" y="240" />
</settings>
XML
}

# start_in FOLDER PROGRAM [ARGUMENT...]: starts the program in that folder; its pid in $last_pid.
start_in() {
    local folder="$1"
    shift
    (cd "$folder" && exec "$@") >"$scratch/output.txt" 2>&1 &
    last_pid=$!
    started+=("$last_pid")
}

# wait_for_title PID PREFIX: waits until the process shows a window whose title
# starts with PREFIX and prints that title; fails when another window (an error
# box) comes first or the process ends.
wait_for_title() {
    local pid="$1" prefix="$2" window name
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before \"$prefix...\": $(cat "$scratch/output.txt")"
        for window in $(xdotool search --pid "$pid" 2>/dev/null); do
            name="$(xdotool getwindowname "$window" 2>/dev/null)" || continue
            case "$name" in
            "$prefix"*) echo "$name"; return 0 ;;
            "Load Error" | "Error") fail "a \"$name\" box instead of \"$prefix...\"" ;;
            esac
        done
        sleep 0.2
    done
    fail "no window \"$prefix...\" within 30 s"
}

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# manager_running: a window manager announces itself on the root window through a window
# that names itself; the root's property alone outlives a manager that was stopped.
manager_running() {
    local id
    id="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')"
    [[ -n "$id" ]] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $id\$"
}

# start_window_manager: openbox of the test's own, once it has taken the display; a display
# that has a manager already keeps it.
start_window_manager() {
    manager_running && return 0
    command -v openbox >/dev/null || fail "no openbox to manage the windows (scripts/packages.txt installs it)"
    XDG_DATA_DIRS="$system_data_dirs" openbox --sm-disable >"$scratch/openbox.txt" 2>&1 &
    local manager=$!
    started+=("$manager")
    for _ in $(seq 100); do
        kill -0 "$manager" 2>/dev/null || fail "openbox ended: $(cat "$scratch/openbox.txt")"
        [[ "$(xprop -root _OPENBOX_PID 2>/dev/null | sed -n 's/.* = //p')" == "$manager" ]] && manager_running &&
            return 0
        sleep 0.1
    done
    fail "openbox did not take the display within 10 s: $(cat "$scratch/openbox.txt")"
}

# stacking: the windows the window manager has, bottom to top, in decimal; none without one.
stacking() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr ',' ' '); do
        echo "$((id))"
    done
}

# shown_window PID NAME: the process's window of that name (a pattern) once it is on the screen.
shown_window() {
    local window=""
    for _ in $(seq 150); do
        kill -0 "$1" 2>/dev/null || fail "the program ended: $(cat "$scratch/output.txt")"
        window="$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)" || true
        [[ -n "$window" ]] && { echo "$window"; return 0; }
        sleep 0.2
    done
    fail "no window \"$2\" within 30 s"
}

# outline WINDOW: its left, top, right and bottom on the screen.
outline() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, x + w, y + h}'
}

# expect_over_frame PID WINDOW: under the window manager, WINDOW must end up on top of the
# process's frame once the manager has both, and inside it.
expect_over_frame() {
    manager_running || fail "no window manager to stack the windows"
    local frame="" name on_top=""
    name="$(xdotool getwindowname "$2" 2>/dev/null)" || fail "window $2 went away"
    for _ in $(seq 100); do
        frame="$(xdotool search --all --onlyvisible --pid "$1" --name "^Moodwall - " 2>/dev/null | head -1)" || true
        [[ -n "$frame" ]] && stacking | grep -qx "$frame" && break
        frame=""
        sleep 0.1
    done
    [[ -n "$frame" ]] || fail "the window manager did not take the frame in within 10 s"
    for _ in $(seq 100); do
        stacking | grep -qx "$2" && [[ "$(stacking | tail -1)" == "$2" ]] && { on_top=yes; break; }
        sleep 0.1
    done
    [[ -n "$on_top" ]] || fail "\"$name\" is under the window (stacking, bottom to top: $(stacking | tr '\n' ' '))"
    local f d
    read -r -a f <<<"$(outline "$frame")"
    read -r -a d <<<"$(outline "$2")"
    ((d[0] >= f[0] && d[1] >= f[1] && d[2] <= f[2] && d[3] <= f[3])) ||
        fail "\"$name\" at ${d[*]} is not over the window at ${f[*]}"
}
