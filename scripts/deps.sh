#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need.
# Runs apt-get only when something is missing; uses sudo when not root.
set -euo pipefail
PKGS=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
      libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libssl-dev libxlsxwriter-dev zlib1g-dev
      fonts-noto-cjk fonts-dejavu-core poppler-utils unzip qt6-translations-l10n postgresql libpq-dev ccache
      xvfb openbox x11-utils
      # The hands and the eyes for trying a window by hand on that display:
      # xdotool moves the pointer and types, imagemagick's import grabs the screen.
      xdotool imagemagick)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
