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
    stop_restarted
    rm -rf "$scratch"
}
trap finish EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# A fresh home: no settings, no fonts of the user's own, no system-wide Moodwall,
# so the fonts can only come from where the program itself is.
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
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
    last_start=("$folder" "$@")
    (cd "$folder" && exec "$@") >"$scratch/output.txt" 2>&1 &
    last_pid=$!
    started+=("$last_pid")
}

# wait_for_title PID PREFIX: waits until the process shows a window whose title
# starts with PREFIX and prints that title; fails when another window (an error
# box) comes first or the process ends.
wait_for_title() {
    local pid="$1" prefix="$2" window name restarted=""
    for _ in $(seq 150); do
        if ! kill -0 "$pid" 2>/dev/null; then
            # A heavily loaded display now and then refuses a new client; that
            # says nothing of the program, so it is given one more start.
            if [[ -z "$restarted" ]] && grep -q "Unable to initialize GTK" "$scratch/output.txt"; then
                echo "note: the display refused the program once; starting it again" >&2
                restarted=yes
                start_in "${last_start[@]}"
                pid="$last_pid"
                # Called in $(...), so the caller learns the new pid from this file.
                echo "$pid" >>"$scratch/restarted"
                continue
            fi
            fail "the program ended: $(cat "$scratch/output.txt")"
        fi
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
    stop_restarted
}

# Programs that wait_for_title started again are not our children: kill and wait them out.
stop_restarted() {
    [[ -f "$scratch/restarted" ]] || return 0
    local pid
    while read -r pid; do
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done <"$scratch/restarted"
    rm -f "$scratch/restarted"
}

# A window manager of the test's own, unless the display has one already or there is none
# to start.
start_window_manager() {
    command -v openbox >/dev/null || return 0
    openbox --sm-disable >/dev/null 2>&1 &
    started+=("$!")
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.2
    done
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

# expect_over_frame PID WINDOW: under a window manager, WINDOW must end up on top of the
# process's frame once the manager has both, and inside it.
expect_over_frame() {
    [[ -n "$(stacking)" ]] || return 0
    local frame on_top=""
    frame="$(xdotool search --all --onlyvisible --pid "$1" --name "^Moodwall - " | head -1)"
    for _ in $(seq 50); do
        if stacking | grep -qx "$frame" && stacking | grep -qx "$2" && [[ "$(stacking | tail -1)" == "$2" ]]; then
            on_top=yes
            break
        fi
        sleep 0.1
    done
    [[ -n "$on_top" ]] || fail "\"$(xdotool getwindowname "$2")\" is under the window"
    local f d
    read -r -a f <<<"$(outline "$frame")"
    read -r -a d <<<"$(outline "$2")"
    ((d[0] >= f[0] && d[1] >= f[1] && d[2] <= f[2] && d[3] <= f[3])) ||
        fail "\"$(xdotool getwindowname "$2")\" at ${d[*]} is not over the window at ${f[*]}"
}
