#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# if any of them is missing. Works as root or as a user with sudo.
set -euo pipefail

packages=(
  g++ cmake make pkg-config ccache gettext locales
  libwxgtk3.2-dev libgl-dev libglu1-mesa-dev freeglut3-dev libgl1-mesa-dri
  libhdf5-dev
  libx11-dev libxi-dev libxtst-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth openbox
  povray povray-includes imagemagick fonts-dejavu-core
  xchm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null; then
  sudo_cmd=(sudo)
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
