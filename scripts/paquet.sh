#!/usr/bin/env bash
# Builds the Debian package and lists what it holds and what it depends on.
#   scripts/paquet.sh            in build-paquet (release, for /usr, no tests)
#   scripts/paquet.sh DOSSIER    from a build folder already configured
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
command -v dpkg-shlibdeps >/dev/null || {
  echo "dpkg-shlibdeps manque : apt-get install dpkg-dev" >&2
  exit 1
}

dossier=${1:-build-paquet}
if [ $# -eq 0 ]; then
  cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTELVONEX_TESTS=OFF -DTELVONEX_BENCH=OFF >/dev/null
fi
cmake --build "$dossier" -j "$(nproc)"
(cd "$dossier" && cpack -G DEB >/dev/null)
paquet=$(ls -t "$dossier"/telvonex_*.deb | head -n 1)
echo "=== $paquet"
dpkg-deb -f "$paquet"
echo "=== contenu"
dpkg-deb -c "$paquet"
