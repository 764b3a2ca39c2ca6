#!/usr/bin/env bash
# Checks of what `cmake --install` and the Debian package put on a system.
# Usage: checkinstall.sh <check> <build folder> <source folder> <version> <scratch folder>
#
#   tree      the installed tree holds exactly the expected files: the
#             program, every language file, every predefined signal and its
#             picture, the help's README, the icon (all byte for byte as in
#             the sources), the desktop entry, the icons at their sizes, the
#             signal file type, the metainfo and the manual page
#   desktop   desktop-file-validate passes on the installed desktop entry,
#             which starts the program with one file and names the signal
#             file type and an installed icon
#   metainfo  appstreamcli validates the installed metainfo without network
#             and it names the desktop entry, the program and the version
#   mime      the signal file type is well-formed XML and, compiled by
#             update-mime-database, maps *.lore to the type the desktop
#             entry names
#   deb       cpack builds the .deb with the version, section and computed
#             dependencies; lintian finds no errors (its warnings are printed)
#
# Each check installs into its own scratch prefix. A missing tool skips the
# check with exit code 77 and says which tool it is.
set -euo pipefail

if [[ $# -ne 5 ]]; then
    echo "usage: $0 tree|desktop|metainfo|mime|deb <build> <source> <version> <scratch>" >&2
    exit 2
fi
check=$1 build=$2 source=$3 version=$4 scratch=$5

app_id=org.wavelore.Wavelore
mime_type=application/x-wavelore-signal

# shellcheck source=../support/programtest.sh
source "$(dirname "$(realpath "$0")")/../support/programtest.sh"

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix

install_tree() {
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" ||
        { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    echo "${w}x${h}"
}

# desktop_key KEY: the value of an unlocalized key in the installed desktop entry.
desktop_key() {
    sed -n "s/^$1=//p" "$prefix/share/applications/$app_id.desktop"
}

check_tree() {
    install_tree
    local expected=$scratch/expected actual=$scratch/actual
    {
        echo bin/wavelore
        echo share/applications/$app_id.desktop
        echo share/metainfo/$app_id.metainfo.xml
        echo share/mime/packages/wavelore.xml
        echo share/man/man1/wavelore.1.gz
        echo share/doc/wavelore/copyright
        echo share/doc/wavelore/changelog.Debian.gz
        for size in 16 32 48 64 128 256; do
            echo share/icons/hicolor/${size}x${size}/apps/wavelore.png
        done
        echo share/icons/hicolor/scalable/apps/wavelore.svg
        echo share/wavelore/README.md
        echo share/wavelore/resources/Wavelore.ico
        (cd "$source" && ls translation/*.xml resources/signals/*.lore resources/signals/*.png) |
            sed 's|^|share/wavelore/|'
    } | sort >"$expected"
    (cd "$prefix" && find . -type f -printf '%P\n' | sort) >"$actual"
    diff -u "$expected" "$actual" || fail "the installed tree differs from the expected one (- expected, + installed)"

    [[ -x $prefix/bin/wavelore ]] || fail "bin/wavelore is not executable"
    local file
    for file in README.md resources/Wavelore.ico translation/*.xml resources/signals/*; do
        [[ -e $source/$file ]] || continue
        cmp -s "$source/$file" "$prefix/share/wavelore/$file" ||
            fail "share/wavelore/$file differs from its source"
    done
    cmp -s "$source/resources/icons/wavelore.svg" "$prefix/share/icons/hicolor/scalable/apps/wavelore.svg" ||
        fail "the scalable icon differs from resources/icons/wavelore.svg"
    for size in 16 32 48 64 128 256; do
        local got
        got=$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/wavelore.png")
        [[ $got == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got pixels"
    done
    gzip -t "$prefix/share/man/man1/wavelore.1.gz" || fail "the manual page is not a valid gzip file"
    zcat "$prefix/share/man/man1/wavelore.1.gz" | grep -q "^\.TH WAVELORE 1 .*\"Wavelore $version\"" ||
        fail "the manual page does not name version $version"
    echo "installed tree: $(wc -l <"$actual") files as expected"
}

check_desktop() {
    need desktop-file-validate
    install_tree
    local entry=$prefix/share/applications/$app_id.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
    [[ $(desktop_key Exec) == "wavelore %f" ]] || fail "Exec is '$(desktop_key Exec)', not 'wavelore %f'"
    [[ $(desktop_key MimeType) == "$mime_type;" ]] || fail "MimeType is '$(desktop_key MimeType)'"
    local icon
    icon=$(desktop_key Icon)
    [[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] ||
        fail "the entry's icon '$icon' is not installed in the hicolor theme"
    echo "desktop entry valid: Exec=$(desktop_key Exec), Icon=$icon, MimeType=$(desktop_key MimeType)"
}

check_metainfo() {
    need appstreamcli
    install_tree
    local info=$prefix/share/metainfo/$app_id.metainfo.xml
    appstreamcli validate --no-net "$info" || fail "appstreamcli rejects $info"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$info" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<binary>wavelore</binary>" "$info" || fail "the metainfo does not provide the binary wavelore"
    grep -q "<release version=\"$version\"" "$info" || fail "the metainfo has no release $version"
}

check_mime() {
    need xmllint update-mime-database
    install_tree
    local xml=$prefix/share/mime/packages/wavelore.xml
    xmllint --noout "$xml" || fail "$xml is not well-formed"
    # Compiled alone into a scratch database, as the desktop does after install.
    mkdir -p "$scratch/mime/packages"
    cp "$xml" "$scratch/mime/packages/"
    update-mime-database "$scratch/mime" || fail "update-mime-database rejects $xml"
    grep -qx "[0-9]*:$mime_type:\*\.lore" "$scratch/mime/globs2" ||
        fail "the compiled database does not map *.lore to $mime_type: $(cat "$scratch/mime/globs2")"
    echo "*.lore is $mime_type"
}

check_deb() {
    need cpack dpkg-deb dpkg-shlibdeps fakeroot lintian
    (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >cpack.log 2>&1) ||
        { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
    local deb
    deb=$(ls "$scratch"/deb/wavelore_*.deb)
    echo "built $(basename "$deb")"
    [[ $(dpkg-deb -f "$deb" Package) == wavelore ]] || fail "package name is $(dpkg-deb -f "$deb" Package)"
    [[ $(dpkg-deb -f "$deb" Version) == "$version-1" ]] || fail "version is $(dpkg-deb -f "$deb" Version)"
    [[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "section is $(dpkg-deb -f "$deb" Section)"
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libc6* && $depends == *libqcustomplot* ]] ||
        fail "dependencies were not computed from the program's libraries: '$depends'"
    # Sound needs Qt's audio plugins, which Qt 5 packs apart from its library.
    local audio_plugins=libqt6multimedia6
    [[ $depends == *libqt5multimedia5* ]] && audio_plugins=libqt5multimedia5-plugins
    [[ $depends == *"$audio_plugins"* ]] || fail "the package does not depend on $audio_plugins: '$depends'"
    echo "Depends: $depends"
    dpkg-deb -c "$deb" | grep " \./usr/bin/wavelore$" >/dev/null || fail "the package does not hold /usr/bin/wavelore"
    # Errors fail the check; warnings and lesser tags are shown for the record.
    lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
    echo "lintian: no errors"
}

case $check in
    tree) check_tree ;;
    desktop) check_desktop ;;
    metainfo) check_metainfo ;;
    mime) check_mime ;;
    deb) check_deb ;;
    *) echo "unknown check '$check'" >&2; exit 2 ;;
esac
