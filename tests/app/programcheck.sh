#!/usr/bin/env bash
# Checks of the real program as its users start it.
# Usage: programcheck.sh <check> <wavelore executable> <build folder> <version> <scratch folder>
#
#   cli        --help and --version print and exit 0 without any display
#              (the X11 platform and no DISPLAY); --version prints the
#              project's version
#   openfile   a signal file given on the command line is open when the
#              window appears, titled after the file (Save offers its
#              dialog, which it does only with a signal); a file that is not
#              there gives the Open warning
#   portable   a copy of the build's bin/ with the settings an older version
#              wrote (absolute paths), moved elsewhere, still shows its
#              chosen language and its gallery of predefined signals, stores
#              its places relative to itself and makes nothing at its old place
#   install    `cmake --install` into a scratch prefix; the installed program,
#              run as the user nobody (who may not write the prefix) with a
#              scratch XDG_CONFIG_HOME, keeps a language chosen in its menu
#              across a restart in that user's config.ini, and nothing in the
#              prefix changes
#
# The window checks run under xvfb-run and drive the program with xdotool. A
# missing tool skips the check with exit code 77 and says which one.
set -euo pipefail

if [[ $# -ne 5 ]]; then
    echo "usage: $0 cli|openfile|portable|install <wavelore> <build> <version> <scratch>" >&2
    exit 2
fi
check=$1 executable=$(realpath "$2") build=$(realpath "$3") version=$4 scratch=$5
script=$(realpath "$0")
english_title="Wavelore: One Dimensional Spectrelle"

# shellcheck source=../support/programtest.sh
source "$(dirname "$script")/../support/programtest.sh"

# The language's name and its main window's title, as the language file
# FILE gives them.
language_name() { sed -n 's/.*languageName="\([^"]*\)".*/\1/p' "$1" | head -n 1; }
language_title() { sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$1" | head -n 1; }
# language_text NAME FILE: the text of the element NAME in the language file.
language_text() { sed -n "s:.*name=\"$1\"><text>\(.*\)</text>.*:\1:p" "$2" | head -n 1; }

# ---------------------------------------------------------------------------
# Window helpers (inside the virtual display)

# has_signal WINDOW [TITLE]: Save offers its file dialog, titled TITLE in the
# window's language, which it does only when a signal is loaded.
has_signal() {
    local window=$1 title=${2:-Save Filtered Signal} dialog
    keys "$window" ctrl+s
    dialog=$(wait_window "^$title" 5)
    [[ -n $dialog ]] || return 1
    keys "$dialog" Escape
    return 0
}

# ---------------------------------------------------------------------------
# The checks

check_cli() {
    local out status
    for option in --help -h --version -v; do
        status=0
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$executable" "$option" 2>&1) \
            || status=$?
        echo "wavelore $option -> exit $status: $(head -n 1 <<<"$out")"
        [[ $status -eq 0 ]] || fail "wavelore $option exited with $status: $out"
        case $option in
        --help | -h)
            grep -q -- "--version" <<<"$out" || fail "the help does not list --version"
            grep -q "file" <<<"$out" || fail "the help does not name the file argument"
            ;;
        *)
            [[ $out == "wavelore $version" ]] || fail "--version printed \"$out\", not \"wavelore $version\""
            ;;
        esac
    done
}

inside_openfile() {
    local program=$scratch/app/wavelore
    printf '# test signal\n0 0\n1 1\n2 0\n3 -1\n4 0\n5 1\n6 0\n7 -1\n' >"$scratch/wave.lore"

    "$program" "$scratch/wave.lore" &
    local pid=$! window
    # The title names the file the signal came from.
    window=$(wait_window "^wave\\.lore - ${english_title}\$")
    [[ -n $window ]] || fail "no window titled after the file given on the command line"
    has_signal "$window" || fail "the file given on the command line was not opened"
    echo "wave.lore opened from the command line"
    close_with_quit_key "$window" "$pid"

    # Without a file Save has nothing to save: the check above can fail.
    "$program" &
    pid=$!
    window=$(wait_window "^${english_title}\$")
    [[ -n $window ]] || fail "no window without a file"
    ! has_signal "$window" || fail "Save offered its dialog without a signal"
    close_with_quit_key "$window" "$pid"

    "$program" "$scratch/missing.lore" &
    pid=$!
    window=$(wait_window "^${english_title}\$")
    [[ -n $window ]] || fail "no window with a missing file"
    local warning
    warning=$(wait_window "^Open signal\$" 10)
    [[ -n $warning ]] || fail "no Open warning for a file that is not there"
    echo "a missing file gives the Open warning"
    keys "$warning" Return
    close_with_quit_key "$window" "$pid"
}

inside_portable() {
    local german=$scratch/moved/translation/german.xml
    local window pid=
    "$scratch/moved/wavelore" &
    pid=$!
    window=$(wait_window "^$(language_title "$german")\$")
    [[ -n $window ]] || fail "the moved copy does not show its language ($(language_name "$german"))"
    echo "the moved copy shows $(language_name "$german")"

    # File > Open predefined signal, by the menu's access key in German.
    keys "$window" alt+d Down Down Return
    local dialog
    dialog=$(wait_window "^$(sed -n '/PredefinedSignalsDialog/,/<\/window>/s:.*<title>\(.*\)</title>.*:\1:p' "$german")\$" 10)
    [[ -n $dialog ]] || fail "the gallery of predefined signals did not open"
    sleep 0.5
    import -window "$dialog" "$scratch/gallery.png"
    local colours
    colours=$(convert "$scratch/gallery.png" -crop 200x150+10+10 +repage -format '%k' info:)
    echo "first gallery picture: $colours colours"
    [[ $colours -ge 8 ]] || fail "the gallery's first picture is blank ($colours colours)"
    xdotool mousemove --window "$dialog" 110 85 click 1
    sleep 1
    has_signal "$window" "$(language_text saveTitle "$german")" \
        || fail "choosing the first predefined signal loaded nothing"
    echo "the first predefined signal loaded"
    close_with_quit_key "$window" "$pid"
}

check_portable() {
    local first=$scratch/first moved=$scratch/moved
    copy_program "$executable" "$first"
    local german=$first/translation/german.xml
    # The settings an older version wrote: absolute paths of where it was.
    cat >"$first/config.ini" <<EOF
[General]
localizationFolder=$first/translation
predefinedSignalsFolder=$first/resources/signals
appIcon=$first/resources/Wavelore.ico
selectedLanguage=$(language_name "$german")
EOF
    mv "$first" "$moved"

    xvfb-run -a --server-args="-screen 0 1280x1024x24" \
        bash "$script" portable-inside "$executable" "$build" "$version" "$scratch"

    [[ ! -e $first ]] || fail "something was made at the old place: $(find "$first")"
    echo "--- config.ini after the move"
    cat "$moved/config.ini"
    grep -qx 'localizationFolder=translation' "$moved/config.ini" \
        || fail "the language folder is not stored relative to the program"
    grep -qx 'predefinedSignalsFolder=resources/signals' "$moved/config.ini" \
        || fail "the gallery folder is not stored relative to the program"
}

inside_install() {
    local prefix=$scratch/prefix home=$scratch/home
    local run=(setpriv --reuid=nobody --regid=nogroup --clear-groups
        env HOME="$home" XDG_CONFIG_HOME="$home/config"
        "$prefix/bin/wavelore")
    local config=$home/config/wavelore/config.ini window pid chosen= title

    "${run[@]}" &
    pid=$!
    window=$(wait_window "^${english_title}\$")
    [[ -n $window ]] || fail "the installed program shows no window"
    # The Language menu, by its access key; the first entry that changes the
    # title is a language other than English.
    local downs
    for downs in 0 1 2 3 4; do
        local sequence=(alt+l)
        for _ in $(seq "$downs"); do sequence+=(Down); done
        keys "$window" "${sequence[@]}" Return
        title=$(xdotool getwindowname "$window")
        [[ $title != "$english_title" ]] && break
    done
    [[ $title != "$english_title" ]] || fail "no language entry changed the window's title"
    echo "chose the language titled \"$title\""
    close_with_quit_key "$window" "$pid"

    [[ -f $config ]] || fail "no config.ini in the user's config folder"
    echo "--- $config"
    cat "$config"
    chosen=$(sed -n 's/^selectedLanguage=//p' "$config")
    [[ -n $chosen ]] || fail "the choice is not in the user's config.ini"
    grep -qx 'localizationFolder=../share/wavelore/translation' "$config" \
        || fail "the language folder is not stored relative to the program"

    "${run[@]}" &
    pid=$!
    window=$(wait_window "^${title}\$")
    [[ -n $window ]] || fail "after a restart the window is not titled \"$title\""
    echo "after a restart the window is still titled \"$title\" ($chosen)"
    close_with_quit_key "$window" "$pid"
}

check_install() {
    need setpriv
    local prefix=$scratch/prefix home=$scratch/home
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" \
        || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
    [[ -x $prefix/bin/wavelore ]] || fail "nothing installed at $prefix/bin/wavelore"
    # The prefix belongs to whoever ran the install; the user nobody may only
    # read it, as any user an installed program.
    chmod -R go-w "$prefix"
    chmod 755 "$scratch"
    mkdir -p "$home"
    chown nobody:nogroup "$home"
    if ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$prefix/bin/wavelore"; then
        echo "SKIP: the user nobody cannot reach $prefix (a parent folder is closed to it)"
        exit 77
    fi
    if setpriv --reuid=nobody --regid=nogroup --clear-groups test -w "$prefix/bin"; then
        fail "the user nobody may write into $prefix/bin"
    fi
    (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort) >"$scratch/before.txt"

    # -ac: the user nobody cannot read root's X authority file.
    xvfb-run -a --server-args="-screen 0 1280x1024x24 -ac" \
        bash "$script" install-inside "$executable" "$build" "$version" "$scratch"

    (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort) >"$scratch/after.txt"
    diff "$scratch/before.txt" "$scratch/after.txt" || fail "the program changed its prefix"
    echo "nothing in the prefix changed"
}

case $check in
cli) check_cli ;;
openfile)
    need xvfb-run xdotool
    rm -rf "$scratch" && mkdir -p "$scratch"
    copy_program "$executable" "$scratch/app"
    xvfb-run -a --server-args="-screen 0 1280x1024x24" \
        bash "$script" openfile-inside "$executable" "$build" "$version" "$scratch"
    ;;
openfile-inside) inside_openfile ;;
portable)
    need xvfb-run xdotool import convert
    rm -rf "$scratch" && mkdir -p "$scratch"
    check_portable
    ;;
portable-inside) inside_portable ;;
install)
    need xvfb-run xdotool
    rm -rf "$scratch" && mkdir -p "$scratch"
    check_install
    ;;
install-inside) inside_install ;;
*) fail "unknown check $check" ;;
esac
