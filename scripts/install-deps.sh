#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when
# all of them are present. Runs without questions (CI has no input).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libwxgtk3.2-dev zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libblkid-dev libudfread-dev libssl-dev genisoimage libwxgtk-media3.2-dev
  xvfb xauth fonts-liberation openbox libx11-dev libxtst-dev xdotool clang libclang-rt-14-dev
  python3  # its XML parser checks the documents the XML tests write
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
# sudo drops the environment, so the frontend is handed over through env.
run=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -ne 0 ] && run=(sudo -n "${run[@]}")
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
