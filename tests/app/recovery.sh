#!/usr/bin/env bash
# Unsaved work outlives the real program killed with SIGKILL.
# Usage: recovery.sh <wavelore executable> <scratch folder>
#
# Under a virtual X display, with its own data and configuration folders:
#   1. a signal file is opened, its spectrum exported (File > Export
#      spectrum…), its DC point dragged with the mouse and the spectrum
#      exported again; the title shows the modified mark and a recovery copy
#      appears;
#   2. the program is killed; started again, it asks to recover the work
#      (recovery-question.png), Return recovers it, the title names the file
#      with the modified mark, and the spectrum it exports is byte for byte
#      the one exported before the kill;
#   3. a second program started while the first runs asks nothing and leaves
#      the first one's copy alone; the first one, quit with Ctrl+Q, asks
#      whether to save (save-question.png) and, answered Discard, ends with
#      exit code 0 and removes its copy;
#   4. a damaged copy gives a warning (recovery-damaged.png), is moved aside
#      as <name>.damaged, and the program goes on running.
# A missing tool fails the check: it never passes unseen.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 <wavelore executable> <scratch folder>" >&2
    exit 2
fi

script=$(realpath "$0")
program_title="Wavelore: One Dimensional Spectrelle"
recover_title="Recover unsaved work"

# shellcheck source=../support/programtest.sh
source "$(dirname "$script")/../support/programtest.sh"

# ---------------------------------------------------------------------------
# Helpers (inside the virtual display, in the scratch folder)

# The folder of recovery copies, as the program finds it from XDG_DATA_HOME.
recovery_folder() { echo "$XDG_DATA_HOME/wavelore/recovery"; }

# recovery_copies: the recovery copies there, one path a line.
recovery_copies() { find "$(recovery_folder)" -maxdepth 1 -name '*.recovery' 2>/dev/null | sort; }

# wait_for_copy: the path of the first recovery copy to appear within ten
# seconds (the program keeps one two seconds after a change), or nothing.
wait_for_copy() {
    local copy
    for _ in $(seq 100); do
        copy=$(recovery_copies | head -n 1)
        if [[ -n $copy ]]; then
            echo "$copy"
            return
        fi
        sleep 0.1
    done
}

# main_window NAME_REGEX: the program's main window, or a failure.
main_window() {
    local window
    window=$(wait_window "$1")
    [[ -n $window ]] || fail "no window named like \"$1\""
    echo "$window"
}

# The centre of the highest point of the magnitude graph, as "x y" within
# WINDOW: the plotted points are pure blue discs, found in a picture of the
# graph's plot area (window pixels 20..480 x 70..310 at 96 dpi).
highest_magnitude_point() {
    local window=$1
    import -window "$window" window.png
    convert window.png -crop 460x240+20+70 +repage txt:- \
        | awk -F'[,: ]+' '/#0000FF/ { print $1, $2 }' \
        | sort -n -k2,2 -k1,1 \
        | awk 'NR == 1 { x0 = $1; y0 = $2 }
               $2 <= y0 + 8 && $1 >= x0 - 8 && $1 <= x0 + 8 { sx += $1; sy += $2; n++ }
               END { if (n) printf "%d %d\n", 20 + sx / n + 0.5, 70 + sy / n + 0.5 }'
}

# drag_down WINDOW X Y PIXELS: a real press at (X, Y), moves down in steps,
# and a release, all within a fraction of a second.
drag_down() {
    local window=$1 x=$2 y=$3 pixels=$4 step
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove --window "$window" "$x" $((y + pixels * step / 5))
        sleep 0.05
    done
    xdotool mouseup 1
}

# export_spectrum WINDOW FILE: File > Export spectrum… by the keyboard (the
# File menu opens on its first entry; Up goes round to Exit, Export sound and
# Export spectrum), FILE typed into the save dialog.
export_spectrum() {
    local window=$1 file=$2 dialog
    keys "$window" alt+f Up Up Up Return
    dialog=$(wait_window "^Export spectrum" 10)
    [[ -n $dialog ]] || fail "File > Export spectrum gave no save dialog"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool type --delay 20 "$file"
    keys "$dialog" Return
    for _ in $(seq 50); do
        [[ -s $file ]] && return
        sleep 0.1
    done
    fail "the spectrum was not exported to $file"
}

# quit_discarding WINDOW PID PICTURE: Ctrl+Q asks whether to save the
# modified signal (a picture of the screen is kept as PICTURE); the default
# button is Save, Tab moves on to Discard and Space presses it. The program
# must end with exit code 0.
quit_discarding() {
    local window=$1 pid=$2 picture=$3 question
    keys "$window" ctrl+q
    question=$(wait_window "^Wavelore\$" 10)
    [[ -n $question ]] || fail "Ctrl+Q on a modified signal did not ask to save it"
    sleep 0.5 # let the question paint
    import -window root "$picture"
    keys "$question" Tab space
    expect_clean_end "$pid" "the program did not end when its work was discarded"
}

# ---------------------------------------------------------------------------
# The steps

# A file's spectrum, changed with the mouse; the program is killed and its
# successor recovers the change exactly.
kill_and_recover() {
    local window pid title point copy
    ./app/wavelore "$PWD/wave.lore" &
    pid=$!
    window=$(main_window "^wave\\.lore - $program_title\$")
    echo "wave.lore open: \"$(xdotool getwindowname "$window")\""
    sleep 0.5 # let the first paint finish
    export_spectrum "$window" "$PWD/exports/opened.csv"

    point=$(highest_magnitude_point "$window")
    [[ -n $point ]] || fail "no point found on the magnitude graph"
    echo "dragging the DC point at $point down"
    # shellcheck disable=SC2086 # "x y" splits into two arguments
    drag_down "$window" $point 80
    title=$(xdotool getwindowname "$window")
    echo "after the drag: \"$title\""
    [[ $title == "wave.lore* - $program_title" ]] \
        || fail "the drag did not mark the signal modified"
    export_spectrum "$window" "$PWD/exports/before.csv"
    ! cmp -s exports/opened.csv exports/before.csv || fail "the drag left the spectrum as it was"

    copy=$(wait_for_copy)
    [[ -n $copy ]] || fail "no recovery copy in $(recovery_folder) after the drag"
    cp "$copy" kept.recovery
    echo "recovery copy $(basename "$copy"), $(stat -c %s "$copy") bytes"
    kill -KILL "$pid"
    # Reaped, as a zombie would still hold its lock; the shell's "Killed" is expected.
    wait "$pid" 2>/dev/null || true
    cmp -s "$copy" kept.recovery || fail "the recovery copy changed with the kill"

    ./app/wavelore &
    pid=$!
    local question
    question=$(wait_window "^$recover_title\$")
    [[ -n $question ]] || fail "the restarted program did not ask to recover the work"
    sleep 0.5
    import -window root recovery-question.png
    echo "the restarted program asks \"$recover_title\""
    keys "$question" Return

    window=$(main_window "^wave\\.lore\\* - $program_title\$")
    echo "recovered: \"$(xdotool getwindowname "$window")\""
    [[ ! -e $copy ]] || fail "the recovered copy $(basename "$copy") is still there"
    [[ -n $(recovery_copies) ]] || fail "the recovered work has no recovery copy of its own"
    export_spectrum "$window" "$PWD/exports/recovered.csv"
    cmp exports/before.csv exports/recovered.csv \
        || fail "the recovered spectrum differs from the one before the kill"
    echo "the recovered spectrum is the one before the kill, byte for byte"

    quit_discarding "$window" "$pid" discard-recovered.png
    [[ -z $(recovery_copies) ]] || fail "discarded work left its copy: $(recovery_copies)"
}

# Two programs at once: neither takes the other's copy.
two_programs() {
    local window_a pid_a window_b pid_b point copy
    ./app/wavelore "$PWD/wave.lore" &
    pid_a=$!
    window_a=$(main_window "^wave\\.lore - $program_title\$")
    sleep 0.5
    point=$(highest_magnitude_point "$window_a")
    [[ -n $point ]] || fail "no point found on the magnitude graph"
    # shellcheck disable=SC2086
    drag_down "$window_a" $point 40
    copy=$(wait_for_copy)
    [[ -n $copy ]] || fail "no recovery copy after the drag"
    echo "program A keeps $(basename "$copy")"

    ./app/wavelore &
    pid_b=$!
    window_b=$(main_window "^$program_title\$")
    [[ -z $(wait_window "^$recover_title\$" 4) ]] \
        || fail "program B offered to recover the work of program A, which still runs"
    echo "program B asked nothing"
    close_with_quit_key "$window_b" "$pid_b"
    [[ -f $copy ]] || fail "program A's copy went with program B"

    quit_discarding "$window_a" "$pid_a" save-question.png
    [[ ! -e $copy ]] || fail "program A left its copy after Discard"
    echo "program A, quit and its work discarded, ended with exit code 0 and removed its copy"
}

# A damaged copy is moved aside with a warning.
damaged_copy() {
    local copy
    copy="$(recovery_folder)/0000.recovery"
    printf 'not a recovery file\n' >"$copy"
    ./app/wavelore &
    local pid=$! warning window
    warning=$(wait_window "^$recover_title\$")
    [[ -n $warning ]] || fail "no warning about the damaged copy"
    sleep 0.5
    import -window root recovery-damaged.png
    keys "$warning" Return
    window=$(main_window "^$program_title\$")
    [[ ! -e $copy && -f $copy.damaged ]] || fail "the damaged copy was not moved to $copy.damaged"
    kill -0 "$pid" 2>/dev/null || fail "the program ended after the warning"
    echo "the damaged copy was moved aside as $(basename "$copy").damaged"
    close_with_quit_key "$window" "$pid"
    [[ $(find "$(recovery_folder)" -mindepth 1 -printf '%f\n') == 0000.recovery.damaged ]] \
        || fail "the recovery folder holds more than the damaged copy: $(ls "$(recovery_folder)")"
}

inside_display() {
    kill_and_recover
    two_programs
    damaged_copy
}

if [[ $1 == --inside-display ]]; then
    cd "$2"
    export XDG_DATA_HOME=$PWD/data XDG_CONFIG_HOME=$PWD/config XDG_RUNTIME_DIR=$PWD/runtime
    # No desktop's theme: the question's buttons keep Qt's own order (Save,
    # Discard, Cancel), which quit_discarding's Tab relies on.
    unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
        GNOME_DESKTOP_SESSION_ID
    inside_display
    exit 0
fi

require xvfb-run xdotool import convert
executable=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/exports" "$scratch/runtime"
chmod 700 "$scratch/runtime"
copy_program "$executable" "$scratch/app"
# Sixteen samples whose DC coefficient (their sum) is the highest magnitude.
printf '%s\n' '# recovery test signal' 0\ 3 1\ 1 2\ 4 3\ 1 4\ 5 5\ 9 6\ 2 7\ 6 \
    8\ 5 9\ 3 10\ 5 11\ 8 12\ 9 13\ 7 14\ 9 15\ 3 >"$scratch/wave.lore"
xvfb-run -a --server-args="-screen 0 1280x1024x24 -dpi 96" \
    bash "$script" --inside-display "$(realpath "$scratch")"
