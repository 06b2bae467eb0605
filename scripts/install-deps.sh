#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12.
# Safe to re-run: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libjpeg62-turbo-dev libcurl4-openssl-dev libtiff-dev
  qt6-translations-l10n
  # XMP packets are parsed with libexpat.
  libexpat1-dev
  # PNG texts (zlib) and JPEG XL boxes (brotli); WebP in the window.
  zlib1g-dev libbrotli-dev qt6-image-formats-plugins
  # HEIF and AVIF pictures in the window.
  libheif-dev
  fonts-ipafont-gothic xvfb xauth
  desktop-file-utils appstream dpkg-dev
  # The fuzzers (scripts/fuzz.sh, also run by scripts/test.sh): clang and
  # its libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
  # The comparison in bench/varnel-bench only (nothing else links it).
  libexiv2-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
