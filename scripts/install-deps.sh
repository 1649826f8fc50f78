#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when
# all of them are present. Runs without questions (CI has no input).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libwxgtk3.2-dev zlib1g-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libblkid-dev libudfread-dev libssl-dev genisoimage libwxgtk-media3.2-dev
  xvfb xauth fonts-liberation openbox libx11-dev libxtst-dev clang libclang-rt-14-dev
  python3  # its XML parser checks the documents the XML tests write
  locales  # the German locale below: the toolkit's stock dialogs speak the desktop's language
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# sudo drops the environment, so the frontend is handed over through env.
run=(env DEBIAN_FRONTEND=noninteractive)
[ "$(id -u)" -ne 0 ] && run=(sudo -n "${run[@]}")
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
# de_DE.UTF-8 for the tests that run under LANG=de_DE.UTF-8 (file chooser,
# print dialog); generated without the questions of dpkg-reconfigure.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  "${run[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'de_DE.UTF-8 UTF-8' | "${run[@]}" tee -a /etc/locale.gen >/dev/null
  "${run[@]}" locale-gen de_DE.UTF-8 </dev/null
fi
