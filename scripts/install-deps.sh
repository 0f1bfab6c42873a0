#!/usr/bin/env bash
# Installs the Debian packages the player, its tests and benchmarks need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  libsqlite3-dev sqlite3 libzip-dev libyaml-dev
  # AES entries of packages are read through OpenSSL and zlib directly (libzip uses them as well)
  libssl-dev zlib1g-dev
  qt6-base-dev libgl-dev fonts-liberation xvfb xauth
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the windowed player in a real X window with the accessibility bus, as a screen reader reads it
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0 xdotool
  # scripts/screenshots.sh
  imagemagick
  # the desktop files' checks and the Debian package (scripts/package.sh)
  desktop-file-utils appstream libxml2-utils shared-mime-info dpkg-dev file
  # the fuzz build (scripts/fuzz.sh): clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
