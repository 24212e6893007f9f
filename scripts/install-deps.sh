#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any is missing.
set -euo pipefail
# fonts-droid-fallback: the smallest Debian font with Japanese glyphs, for Shift-JIS cartridge names.
# exfatprogs, exfat-fuse: mkfs.exfat and mount.exfat-fuse for the tests run on a real exFAT card.
# mupen64plus-data: the ROM catalogue, for the test and the benchmark that read the installed one.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation fonts-droid-fallback file dpkg-dev man-db desktop-file-utils appstream lintian
          exfatprogs exfat-fuse mupen64plus-data "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  # Another install may hold the package manager's lock: wait for it (up to
  # ten minutes) rather than fail.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
