#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR as a distribution would (prefix /usr)
# and checks what a desktop needs to list and start the program: a valid menu entry
# whose Exec names the installed program and whose Icon resolves in the hicolor
# theme at every size, valid AppStream metainfo that launches that entry, and a
# StartupWMClass that is the WM_CLASS the running program's window really carries;
# the project files' type, which the entry opens, with its icon; the user's guide.
#
# usage: install_test.sh <build dir> <application id>
set -uo pipefail
build=${1:?usage: $0 <build dir> <application id>}
id=${2:?usage: $0 <build dir> <application id>}

# The e2e helpers: a private X server and runtime directory, cleaned up on exit.
here=$(cd "$(dirname "$0")" && pwd)
root_dir="$(mktemp -d)"
set -- "$root_dir/usr/bin/torvanel"
# shellcheck source=../e2e/common.sh
source "$here/../e2e/common.sh"
trap 'cleanup; rm -rf "$root_dir"' EXIT

DESTDIR="$root_dir" cmake --install "$build" --prefix /usr >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }
share="$root_dir/usr/share"
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"

for f in "$root_dir/usr/bin/torvanel" "$desktop" "$metainfo"; do
    [ -f "$f" ] || fail "not installed: ${f#"$root_dir"}"
done
[ -x "$root_dir/usr/bin/torvanel" ] || fail "the program is not executable"
# The response charts: a private library beside the program's, which the program
# loads when the design window first opens and is not linked to.
response=$(find "$root_dir/usr/lib" -path '*/torvanel/libtorvanel_response.so' 2>/dev/null | head -n 1)
[ -n "$response" ] || fail "not installed: the response library under /usr/lib*/torvanel"
# ldd's output is taken whole first: under pipefail a grep -q that stops reading early
# fails the pipeline by chance.
grep -q 'libQt6Charts' <<<"$(ldd "$root_dir/usr/bin/torvanel")" && fail "the program is linked to Qt Charts"
grep -q 'libQt6Charts' <<<"$(ldd "$response")" || fail "the response library does not link Qt Charts"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects the metainfo"

# key NAME: the unlocalised value of a key in the entry's main group.
key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$1=//p" "$desktop"; }

exec_line=$(key Exec)
[ "${exec_line%% *}" = torvanel ] || fail "Exec=$exec_line does not start the installed program by name"
# A file chosen in the file manager is handed over as one path.
[ "$exec_line" = "torvanel %f" ] || fail "Exec=$exec_line does not pass the file (%f)"

icon=$(key Icon)
[ "$icon" = "$id" ] || fail "Icon=$icon, expected the application id $id"
for size in 32 48 128; do
    png="$share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    actual=$(identify -format '%wx%h' "$png") || fail "${size}x${size} icon is not an image"
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done
svg="$share/icons/hicolor/scalable/apps/$icon.svg"
[ -f "$svg" ] || fail "no scalable icon"
xmllint --noout "$svg" || fail "the scalable icon is not well-formed"

# The project files' type: the entry opens it, the mime database knows it by its name
# and by its content, and the desktop shows it with the program's emblem.
mime_type=application/x-torvanel
[ "$(key MimeType)" = "$mime_type;" ] || fail "MimeType=$(key MimeType), expected $mime_type;"
mime_xml="$share/mime/packages/$id.xml"
[ -f "$mime_xml" ] || fail "not installed: ${mime_xml#"$root_dir"}"
update-mime-database -V "$share/mime" >"$WORK/mime.log" 2>&1 ||
    { cat "$WORK/mime.log" >&2; fail "update-mime-database rejects the type"; }
grep -qx "[0-9]*:$mime_type:\*\.torvanel" "$share/mime/globs2" || fail "no *.torvanel glob in the database"
mime_icon=$(sed -n "s|^$mime_type:||p" "$share/mime/icons")
[ "$mime_icon" = application-x-torvanel ] || fail "the type's icon is '$mime_icon'"
for size in 32 48 128; do
    png="$share/icons/hicolor/${size}x${size}/mimetypes/$mime_icon.png"
    actual=$(identify -format '%wx%h' "$png") || fail "no ${size}x${size} icon of the type"
    [ "$actual" = "${size}x${size}" ] || fail "the type's ${size}x${size} icon is $actual"
done
xmllint --noout "$share/icons/hicolor/scalable/mimetypes/$mime_icon.svg" || fail "no scalable icon of the type"
update-desktop-database "$share/applications" || fail "update-desktop-database rejects the entry"
grep -qx "$mime_type=$id.desktop;" "$share/applications/mimeinfo.cache" ||
    fail "the entry is not listed as opening $mime_type"
if command -v gio >/dev/null; then
    # A project by its content (a name without the extension) and by its name.
    printf '{\n  "format": "torvanel-project",\n  "version": 1\n}\n' >"$WORK/project"
    printf '{}\n' >"$WORK/other.torvanel"
    for f in "$WORK/project" "$WORK/other.torvanel"; do
        type=$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$WORK/none" \
            gio info -a standard::content-type "$f" | sed -n 's/^ *standard::content-type: //p')
        [ "$type" = "$mime_type" ] || fail "${f##*/} is taken for '$type'"
    done
fi

# The user's guide, where the help command looks for it, with every picture it shows.
guide="$share/torvanel/guide/index.html"
[ -f "$guide" ] || fail "not installed: ${guide#"$root_dir"}"
xmllint --html --noout "$guide" || fail "the guide is not well-formed HTML"
for picture in $(grep -o '<img src="[^"]*"' "$guide" | sed 's/^<img src="//; s/"$//'); do
    identify "$share/torvanel/guide/$picture" >/dev/null || fail "the guide's picture $picture is missing"
done

grep -q '^Name\[ru\]=' "$desktop" || fail "no Russian name"
grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian comment"
[ -n "$(key Name)" ] && [ -n "$(key Comment)" ] || fail "no English name or comment"

# The metainfo names itself and the entry by the same id.
x() { xmllint --xpath "$1" "$metainfo"; }
[ "$(x 'string(/component/id)')" = "$id" ] || fail "metainfo id is not $id"
[ "$(x 'string(/component/launchable[@type="desktop-id"])')" = "$id.desktop" ] ||
    fail "metainfo does not launch $id.desktop"
[ -n "$(x 'string(/component/screenshots/screenshot/image)')" ] || fail "metainfo has no screenshot"

# The window of the installed program, started as the menu would start it.
wm_class=$(key StartupWMClass)
[ -n "$wm_class" ] || fail "no StartupWMClass"
start_copy
main=$(wait_for_window "$COPY" '^ Torvanel 1\.0$') || fail "the installed program shows no main window"
actual=$(xprop -id "$main" WM_CLASS) || fail "no WM_CLASS"
# WM_CLASS(STRING) = "instance", "class": the desktop matches StartupWMClass to the class.
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$actual")
[ "$class" = "$wm_class" ] || fail "the window's class is '$class' ($actual), the entry expects '$wm_class'"
echo PASS
