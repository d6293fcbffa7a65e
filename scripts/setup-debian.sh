#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Installs only what is missing, so it is safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  zlib1g-dev libjpeg-dev libpng-dev libfreetype-dev libfontconfig-dev
  libsdl2-dev libx11-dev libxfixes-dev libmpg123-dev libmp3lame-dev libpixman-1-dev libsqlite3-dev libdeflate-dev
  libavformat-dev libavcodec-dev libswscale-dev
  libcairo2-dev  # the PDF printer
  poppler-utils  # the printing tests read the PDF files back (pdftotext, pdftoppm)
  libgtest-dev libgmock-dev libbenchmark-dev
  liblua5.4-dev  # peer of the script benchmark only
  libstb-dev  # peer of the TGA benchmark only
  fonts-dejavu-core fonts-liberation2 xvfb xauth
  fonts-symbola  # the glyphs of the "Wingdings" and "Monotype Sorts" code tables
  fonts-texgyre  # the serif face of the lesson screen and the equations, with every Vietnamese letter
  xdotool x11-apps x11-utils x11-xserver-utils openbox xclip  # the desktop tests: input from outside, screen dumps, key maps, a window manager, the clipboard
  espeak-ng  # the spoken words and comments of the course, made at build time
  clang libclang-rt-dev
  clang-format  # the format check of the tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
