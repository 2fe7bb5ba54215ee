#!/bin/sh
# Installs what is missing, builds and runs every test.
#   ./test.sh            normal build
#   ./test.sh --sanitize AddressSanitizer + UndefinedBehaviorSanitizer build
#   ./test.sh --all      both
set -eu
cd "$(dirname "$0")"
. ./scripts_common.sh
nfc_install_missing

# run_suite DIR LEAKS CMAKE-ARGS...: LEAKS 1 lets LeakSanitizer fail a test that leaks.
run_suite() {
  dir=$1; leaks=$2; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$(nfc_jobs)"
  ASAN_OPTIONS=detect_leaks=$leaks UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure -j "$(nfc_jobs)"
}

sanitize_suite() { run_suite build-asan 1 -DNFC_SANITIZE=ON -DNFC_BUILD_BENCH=OFF; }
# A failing test reports through its own messages: the normal suite is built without debug
# information, which saves a third of its compile time.
normal_suite() { run_suite build 0 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"; }

mode=${1:-}
case "$mode" in
  "") normal_suite ;;
  --sanitize) sanitize_suite ;;
  --all) normal_suite; sanitize_suite ;;
  *) echo "usage: $0 [--sanitize|--all]" >&2; exit 2 ;;
esac
