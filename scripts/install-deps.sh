#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Torvanel need.
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake pkgconf clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # The response charts; Qt Charts' CMake package also needs Qt OpenGL's.
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  fonts-liberation2
  xvfb xauth x11-utils xdotool openbox
  poppler-utils librsvg2-bin imagemagick libxml2-utils
  python3
  # Reading driver data and project files (JSON), the tests' 2-D reference of the line
  # (sparse linear algebra), reading DXF back in the tests, Qt's own Russian texts
  # (file dialogs, the overwrite question).
  nlohmann-json3-dev libeigen3-dev python3-ezdxf qt6-translations-l10n
  # The locale sources: the tests compile a Russian locale (decimal comma) of their own.
  locales
  desktop-file-utils appstream
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  # The query's output is taken whole: under pipefail a grep -q that stops reading early
  # could fail the pipeline.
  if ! grep -q 'install ok installed' <<<"$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
