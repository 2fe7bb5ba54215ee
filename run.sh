#!/bin/sh
# Installs what is missing, builds the program and starts it (on the simulated reader by default).
set -eu
cd "$(dirname "$0")"
. ./scripts_common.sh
nfc_install_missing
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nfc_jobs)" --target nfcconfig
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found. Run the program under Xvfb:"
  echo "  sudo apt-get install xvfb && xvfb-run -s '-screen 0 1600x1000x24' ./build/bin/nfcconfig"
  exit 1
fi
exec ./build/bin/nfcconfig "$@"
