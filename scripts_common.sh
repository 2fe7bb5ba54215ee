# Shared by run.sh and test.sh: installs the Debian packages that are missing.
NFC_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev libpugixml-dev libsqlite3-dev libfontconfig-dev \
libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-wine qt6-translations-l10n libxcb-damage0-dev"

nfc_install_missing() {
  missing=""
  for p in $NFC_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=""; else sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q $missing
}

nfc_jobs() { nproc 2>/dev/null || echo 4; }
