#!/bin/sh
# The Debian package as a user gets it: made by CPack from a build folder, then read with
# dpkg-deb and checked with the tools that Debian, desktops and software centres use.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID [WEB_BUILD]
# WEB_BUILD: the browser's build whose web app the package holds; none when it holds none.
set -eu
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
version=$3
id=$4
web=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A umask of 002, as on many desktops, must not leave a folder writable by its group.
(cd "$build" && umask 002 && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
}
arch=$(dpkg --print-architecture)
deb="$work/out/pelworth_${version}_${arch}.deb"
[ -f "$deb" ] || {
    echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$work/out")" >&2
    exit 1
}

# What is installed, and nothing else: no test program, no file from a build or home folder.
sizes="16 24 32 48 64 128 256"
{
    echo ./usr/bin/pelworth
    echo ./usr/bin/pelworth-sheet
    echo "./usr/share/applications/$id.desktop"
    echo "./usr/share/metainfo/$id.metainfo.xml"
    echo "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
    echo ./usr/share/man/man1/pelworth.1.gz
    echo ./usr/share/man/man1/pelworth-sheet.1.gz
    echo ./usr/share/bash-completion/completions/pelworth-sheet
    echo ./usr/share/zsh/vendor-completions/_pelworth-sheet
    echo ./usr/share/fish/vendor_completions.d/pelworth-sheet.fish
    echo ./usr/share/doc/pelworth/copyright
    echo ./usr/share/doc/pelworth/changelog.gz
    if [ -n "$web" ]; then
        echo ./usr/share/pelworth/pelworth.html
        (cd "$web/web" && find . -type f) | sed 's|^\./|./usr/share/pelworth/web/|'
    fi
} | sort >"$work/expected"
dpkg-deb --contents "$deb" >"$work/contents"
awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort >"$work/files"
diff -u "$work/expected" "$work/files" >&2 || fail "the package's files differ from the list above"

# Owners and modes as dpkg gives them to installed files.
while read -r mode owner _ _ _ path _; do
    case $path in ./ | ./usr/*) ;; *) fail "$path is outside /usr" ;; esac
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
    case $mode:$path in
        drwxr-xr-x:* | -rwxr-xr-x:./usr/bin/* | -rw-r--r--:./usr/share/*) ;;
        *) fail "$path has mode $mode" ;;
    esac
done <"$work/contents"

# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pelworth ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$work/depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libstdc++6 fonts-ipafont-gothic \
    libqt6sql6-sqlite qt6-translations-l10n; do
    grep -qxF "$package" "$work/depends" || fail "Depends does not name $package: $depends"
done
description=$(field Description)
[ "$(echo "$description" | sed -n 1p)" != "" ] || fail "the description has no summary line"
[ "$(echo "$description" | wc -l)" -ge 3 ] || fail "the description has no long part"
echo "$description" | awk 'length > 80 { exit 1 }' || fail "a description line is wider than 80 columns"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
share="$root/usr/share"

# No file but the programs may name a folder of this build, of its source or of a home.
grep -rlF -e "$build" -e "$source_dir" -e /home/ "$share" >&2 &&
    fail "the files above name a build, source or home folder"

# Desktop entry, icons and AppStream metainfo.
desktop="$share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry names another icon"
for size in $sizes; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
done
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$work/appstream" 2>&1 || {
    cat "$work/appstream" >&2
    fail "appstreamcli validate"
}
appstreamcli validate-tree --no-net "$root" >"$work/appstream-tree" 2>&1 || {
    cat "$work/appstream-tree" >&2
    fail "appstreamcli validate-tree: the metainfo and the desktop entry do not agree"
}
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"

# The copyright file and the changelog, as Debian wants them.
sed -n 1p "$share/doc/pelworth/copyright" |
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
changelog_version=$(zcat "$share/doc/pelworth/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version"
for gz in "$share/doc/pelworth/changelog.gz" "$share"/man/man1/*.gz; do
    file -b "$gz" | grep -q '^gzip compressed data, max compression, from Unix, original size' ||
        fail "$gz is not compressed with gzip -9n: $(file -b "$gz")"
done

# The manual pages render without a warning, and each one names every option of --help.
options=$("$root/usr/bin/pelworth-sheet" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "pelworth-sheet --help lists no options"
for page in pelworth pelworth-sheet; do
    gz="$share/man/man1/$page.1.gz"
    zcat "$gz" | groff -man -ww -z 2>"$work/groff" || fail "groff failed on $page(1)"
    [ -s "$work/groff" ] && fail "groff warns on $page(1): $(cat "$work/groff")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$gz" >"$work/$page.txt" 2>"$work/man" ||
        fail "man failed on $page(1)"
    [ -s "$work/man" ] && fail "man warns on $page(1): $(cat "$work/man")"
    grep -Eq "^ +$page +- " "$work/$page.txt" || fail "$page(1) has no NAME line for $page"
    grep -q "Pelworth $version" "$work/$page.txt" || fail "$page(1) does not name version $version"
done
zcat "$share/man/man1/pelworth-sheet.1.gz" | sed 's/\\-/-/g' >"$work/sheet-page"
bash_file="$share/bash-completion/completions/pelworth-sheet"
zsh_file="$share/zsh/vendor-completions/_pelworth-sheet"
fish_file="$share/fish/vendor_completions.d/pelworth-sheet.fish"
for option in $options; do
    word="(^|[^a-z-])$option([^a-z-]|$)"
    grep -Eq -- "$word" "$work/sheet-page" || fail "pelworth-sheet(1) does not describe $option"
    grep -Eq -- "$word" "$bash_file" || fail "the bash completion does not offer $option"
    grep -Eq -- "$word" "$zsh_file" || fail "the zsh completion does not offer $option"
    grep -Eq -- "-l ${option#--}( |$)" "$fish_file" || fail "the fish completion does not offer $option"
done

# Each completion, loaded by its shell as installed: the command line typed so far, then
# what a tab offers, each candidate cut to the part after its last ',' or '='.
complete_bash() { bash "$here/complete.bash" "$bash_file" "$1"; }
complete_zsh() { timeout 60 zsh -f "$here/complete.zsh" "$share/zsh/vendor-completions" "$1"; }
complete_fish() {
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$fish_file" "$1" | cut -f1
}
while IFS='|' read -r typed offered; do
    [ -n "$typed" ] || continue
    for shell in bash zsh fish; do
        got=$("complete_$shell" "pelworth-sheet $typed" 2>"$work/complete.err" |
            sed 's/.*[,=]//' | sort -u | tr '\n' ' ' | sed 's/ $//') || true
        [ "$got" = "$offered" ] ||
            fail "$shell: 'pelworth-sheet $typed' offers '$got', not '$offered' $(cat "$work/complete.err")"
    done
done <<'CASES'
--format |anki forms gift html json moodle pdf text
--format=f|forms
--format m|moodle
--question-type |numerical shortanswer
--format=p|pdf
--answers --format j|json
--level r|random
--level 1-3,1|1 10 11 12 13 14 15 16 17 18
--level 2 --col|--columns
--columns |1 2 3 4
--space |large none small
--size=|large normal
CASES

# The programs run from where the package puts them, without a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/pelworth" --version)" = \
    "pelworth $version" ] || fail "pelworth --version"
[ "$("$root/usr/bin/pelworth-sheet" --version)" = "pelworth-sheet $version" ] ||
    fail "pelworth-sheet --version"
"$root/usr/bin/pelworth-sheet" --level 18 --count 3 --seed 1 >"$work/sheet" ||
    fail "pelworth-sheet --level 18 --count 3"

[ "$failures" -eq 0 ] || exit 1
echo "the package pelworth_${version}_${arch}.deb passes"
