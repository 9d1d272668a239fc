#!/usr/bin/env bash
# Builds the Debian package from an already built tree with cpack (into a scratch
# directory) and inspects it: its control fields name the Qt libraries found by
# dpkg-shlibdeps and the declared font and link opener; its files are where the
# desktop looks for them, all under /usr; unpacked, the program is executable.
#
# usage: package_test.sh <build dir> <application id>
set -uo pipefail
build=${1:?usage: $0 <build dir> <application id>}
id=${2:?usage: $0 <build dir> <application id>}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/torvanel_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { ls -R "$work/out" >&2; fail "no single torvanel_*.deb"; }
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "torvanel_1.0-1_$arch.deb" ] || fail "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = torvanel ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
# One dependency per line, without version constraints.
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/^ *//; s/ *$//')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6charts6 libqt6svg6 \
    libc6 libstdc++6 fonts-liberation2 xdg-utils; do
    grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
# The hand-off to a running copy is a plain local socket: no network library comes with it.
! grep -qx libqt6network6 <<<"$names" || fail "Depends has libqt6network6: $depends"

listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/torvanel \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" \
    "./usr/share/icons/hicolor/48x48/apps/$id.png" \
    "./usr/share/icons/hicolor/128x128/apps/$id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/mime/packages/$id.xml" \
    ./usr/share/icons/hicolor/32x32/mimetypes/application-x-torvanel.png \
    ./usr/share/icons/hicolor/48x48/mimetypes/application-x-torvanel.png \
    ./usr/share/icons/hicolor/128x128/mimetypes/application-x-torvanel.png \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-torvanel.svg \
    ./usr/share/torvanel/drivers.json \
    ./usr/share/torvanel/guide/index.html \
    ./usr/share/doc/torvanel/copyright; do
    grep -qx "$path" <<<"$listing" || fail "the package lacks $path"
done
grep -q '^\./usr/lib/.*torvanel/libtorvanel_response\.so$' <<<"$listing" ||
    fail "the package lacks the response library"
outside=$(grep -v -e '^\./$' -e '^\./usr/' <<<"$listing")
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -q '/usr/local' <<<"$listing" && fail "files under /usr/local"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack the package"
[ -x "$work/root/usr/bin/torvanel" ] || fail "the packaged program is not executable"
grep -q '^ELF' <<<"$(file -b "$work/root/usr/bin/torvanel")" || fail "the packaged program is not an ELF file"
# The driver list's MIT notice travels with it: in the list itself and in the copyright file.
for f in usr/share/torvanel/drivers.json usr/share/doc/torvanel/copyright; do
    grep -q 'Permission is hereby granted, free of charge' "$work/root/$f" ||
        fail "$f lacks the driver list's MIT notice"
done
bash "$(dirname "$0")/elf_search_paths.sh" "$work/root" || fail "a packaged binary has an unsafe library search path"
echo PASS
