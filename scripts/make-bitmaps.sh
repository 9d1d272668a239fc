#!/usr/bin/env bash
# Renders every bitmap in res/ from its vector source at its exact pixel size.
# Run it after changing an SVG and commit the PNGs with it; running it again
# without changes rewrites the same bytes.
# Needs rsvg-convert (Debian package librsvg2-bin) and the Liberation fonts.
set -euo pipefail

res="$(cd "$(dirname "${BASH_SOURCE[0]}")/../res" && pwd)"

if ! command -v rsvg-convert >/dev/null; then
  echo "make-bitmaps.sh: rsvg-convert not found (install librsvg2-bin)" >&2
  exit 1
fi

# render SOURCE TARGET WIDTH HEIGHT [BACKGROUND]
render() {
  local args=(--width "$3" --height "$4" --output "$res/$2")
  if [ $# -ge 5 ]; then
    args+=(--background-color "$5")
  fi
  rsvg-convert "${args[@]}" "$res/$1"
}

render speaker.svg speaker.png 212 120
render layout1.svg layout1.png 368 136
render layout2.svg layout2.png 368 136
render layout3.svg layout3.png 368 204
render layout4.svg layout4.png 368 204
render banner.svg banner.png 183 25
# The emblem of the About window is the icon on white, so that the window can
# mask the white surround out; the icons keep a transparent surround.
render icon.svg emblem.png 96 96 '#ffffff'
render icon.svg icon32.png 32 32
render icon.svg icon48.png 48 48
render icon.svg icon128.png 128 128
