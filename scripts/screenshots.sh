#!/usr/bin/env bash
# Makes the design window's pictures for the README and docs/:
#   ./scripts/screenshots.sh [FOLDER] [builddir]
# FOLDER (docs/ by default) receives design-drawing.png, design-sheets.png, response.png,
# drivers-list.png and response-overlay.png, made by the real windows on the offscreen
# platform (ui_screenshots, built here in builddir, build-test by default) on a screen
# of 1920 x 1080, under the users' Russian locale (decimal commas), as the README shows
# them. The main window's own picture (docs/screenshot.png) comes from `make run` without
# a display (scripts/run.sh).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs}
build=${2:-build-test}
case $build in
/*) ;;
*) build="$root/$build" ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "screenshots.sh: $build is not configured; make test-configure (or cmake) first" >&2
    exit 1
fi
cmake --build "$build" -j "$(nproc)" --target ui_screenshots >/dev/null
mkdir -p "$out"

locale=C.UTF-8
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then locale=ru_RU.UTF-8; fi
# A sanitized build's leak report at exit says nothing about the pictures.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} LC_ALL=$locale LANG=$locale \
    QT_QPA_PLATFORM="offscreen:configfile=$root/tests/ui/screens/1920x1080.json" \
    "$build/bin/ui_screenshots" "$out"
