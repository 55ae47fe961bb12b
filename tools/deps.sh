#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# clang and its sanitizer runtimes build the fuzz harnesses (tools/fuzz);
# poppler-utils reads back the PDF the printing tests write; SQLite is the
# return file benchmark's yardstick.
packages=(cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libssl-dev fonts-liberation
          fonts-dejavu-core poppler-utils clang libclang-rt-14-dev)
# The e-file transmitter sends by libcurl; the upload password is kept in
# the desktop's secret store.
packages+=(libcurl4-openssl-dev libsecret-1-dev)
# qpdf checks the structure of the printed return's PDF.
packages+=(qpdf)
# cups-daemon runs the print server of the test that prints on a queue.
packages+=(cups-daemon)
# The installation's tests check the desktop entry and the MIME package
# with the desktop's own tools, and ask the desktop the type of a return.
packages+=(desktop-file-utils libxml2-utils shared-mime-info xdg-utils libfile-mimeinfo-perl)
# The program's start and exit under a real X server (tests/xserver): the
# virtual server, the key presses sent to it, and Qt's xcb platform with
# the libraries it loads only there.
packages+=(xvfb xauth xdotool x11-utils qt6-qpa-plugins libxcb-cursor0 libxkbcommon-x11-0 libxcb-icccm4
           libxcb-image0 libxcb-keysyms1 libxcb-render-util0 libxcb-shape0 libxcb-xkb1)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
fi
