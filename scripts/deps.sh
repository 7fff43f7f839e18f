#!/usr/bin/env bash
# Installs the Debian packages a command needs, when missing.
#   scripts/deps.sh run    building and running the programs
#   scripts/deps.sh test   the above, and the tests, benchmarks and fuzzing
set -euo pipefail

# Real package names only: dpkg never reports a virtual one (such as
# libqt6serialport6-dev) as installed, and apt-get would run every time.
commun=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev qt6-translations-l10n libgl-dev
  libmuparser-dev qcoro-qt6-dev libdbus-1-dev
  fonts-crosextra-carlito
)
essais=(
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils # the printing tests read their PDF back
  clang libclang-rt-14-dev
  dbus-daemon xvfb xauth
  desktop-file-utils # the install test validates the .desktop files
)

case "${1:-}" in
  run) packages=("${commun[@]}") ;;
  test) packages=("${commun[@]}" "${essais[@]}") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
SUDO=
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
