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
  # The locale sources: the users' Russian locale (decimal comma, made below), and the one
  # the acoustics tests compile of their own.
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

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

if [ ${#missing[@]} -gt 0 ] || [ ${#missing_optional[@]} -gt 0 ]; then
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
fi

# Our users' locale, ru_RU.UTF-8 (the decimal comma): the program runs under it as theirs
# does, and the tests that write files run under it. Listed in /etc/locale.gen as well, so
# that Debian's locale-gen keeps it when it builds the locales again.
has_ru_locale() {
  grep -qix 'ru_RU\.utf-\?8' <<<"$(locale -a 2>/dev/null)"
}
if ! has_ru_locale; then
  echo "Making the locale ru_RU.UTF-8"
  if [ -f /etc/locale.gen ] && ! grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
