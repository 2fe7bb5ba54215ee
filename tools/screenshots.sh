#!/bin/sh
# Starts the program under Xvfb with a private home and saves a PNG of every window and panel,
# in English and German, with each sample model loaded: tools/screenshots.sh [folder]
set -eu
cd "$(dirname "$0")/.."
. ./scripts_common.sh
nfc_install_missing xvfb xauth
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nfc_jobs)" --target nfcconfig_tour
out=$(realpath -m "${1:-screenshots}")
# Only the pictures of an earlier run go: the folder may be one the user keeps other files in.
mkdir -p "$out"
rm -f "$out"/*.png
home=$(mktemp -d "${TMPDIR:-/tmp}/nfcshots.XXXXXX")
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
NFC_CONNECTIVITYPROBE=0 NFC_SCREENSHOT_DIR="$out" \
  xvfb-run -a -s '-screen 0 1600x1000x24' ./build/bin/nfcconfig_tour
ls "$out" | wc -l
