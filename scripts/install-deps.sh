#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only when some are missing. Run as root (or with sudo available).
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git file
  clang libclang-rt-14-dev
  # libraries
  qt6-base-dev libgl-dev libvulkan-dev libhpdf-dev zlib1g-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-xlrd locales
  # the C library's messages in other languages, so tests can prove that the
  # reasons in messages stay English under a German desktop
  libc-l10n
  shared-mime-info libglib2.0-bin
  # the desktop's opener and its database (links, help, captures)
  xdg-utils
  # reading the PDF design summary back as a user's reader would
  poppler-utils
  # fonts the windows are laid out with
  fonts-liberation
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, so tests can prove that number text ignores the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
