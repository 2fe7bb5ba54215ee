#!/bin/sh
# Installs what is missing, builds and runs every test.
#   ./test.sh            normal build
#   ./test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer build
#   ./test.sh --all      both
set -eu
cd "$(dirname "$0")"
. ./scripts_common.sh
nfc_install_missing

run_suite() {
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$(nfc_jobs)"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$(nfc_jobs)"
}

mode=${1:-}
case "$mode" in
  "") run_suite build ;;
  --sanitize) run_suite build-asan -DNFC_SANITIZE=ON -DNFC_BUILD_BENCH=OFF ;;
  --all) run_suite build; run_suite build-asan -DNFC_SANITIZE=ON -DNFC_BUILD_BENCH=OFF ;;
  *) echo "usage: $0 [--sanitize|--all]" >&2; exit 2 ;;
esac
