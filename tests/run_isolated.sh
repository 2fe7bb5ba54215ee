#!/bin/sh
# Runs one test binary with its own HOME and XDG folders and the offscreen Qt platform.
set -e
tmp=$(mktemp -d "${TMPDIR:-/tmp}/nfctest.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" \
XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen NFC_CONNECTIVITYPROBE=0 NFC_TEST_TMP="$tmp" "$@"
