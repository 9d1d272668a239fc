#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Torvanel need.
# Idempotent: apt-get runs only when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake pkgconf clang-format ccache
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

# --bench: also what only the benchmarks want (the peer program whose start-up is measured
# beside ours, valgrind for the instruction counts); best effort, never fatal.
optional=()
if [ "${1:-}" = --bench ]; then
  optional=(qspeakers valgrind)
fi

installed() {
  # The query's output is taken whole: under pipefail a grep -q that stops reading early
  # could fail the pipeline.
  grep -q 'install ok installed' <<<"$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
missing_optional=()
for p in "${optional[@]}"; do
  installed "$p" || missing_optional+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
for p in "${missing_optional[@]}"; do
  $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null 2>&1 ||
    echo "$p could not be installed: the benchmarks leave its figures out"
done
