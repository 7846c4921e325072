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
