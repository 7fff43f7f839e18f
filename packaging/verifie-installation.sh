#!/usr/bin/env bash
# Installs the build BUILD (sources SRC) into a temporary prefix, then checks
# what is there: exactly the expected files, valid desktop entries and MIME
# type, and the installed program finding its catalogue and help pages
# there, with no display.
#   verifie-installation.sh BUILD SRC
set -euo pipefail
build=$1
src=$2
prefixe=$(mktemp -d)
trap 'rm -rf "$prefixe"' EXIT
echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefixe" >/dev/null

attendus=(
  bin/telvonex bin/majtelvonex bin/graduvex
  share/telvonex/telvonex.cap
  share/telvonex/icons/telvonex.svg share/telvonex/icons/majtelvonex.svg
  share/icons/hicolor/scalable/apps/telvonex.svg
  share/icons/hicolor/scalable/apps/majtelvonex.svg
  share/applications/telvonex.desktop share/applications/majtelvonex.desktop
  share/mime/packages/telvonex.xml
)
for f in "$src"/acquisition/app/help/*; do
  attendus+=("share/telvonex/help/$(basename "$f")")
done

# Nothing missing, nothing else (no test, simulator or library).
diff <(printf '%s\n' "${attendus[@]}" | sort) \
  <(cd "$prefixe" && find . -type f -printf '%P\n' | sort) ||
  echec "les fichiers installés ne sont pas ceux attendus (< attendu, > installé)"
for p in telvonex majtelvonex graduvex; do
  [ -x "$prefixe/bin/$p" ] || echec "bin/$p n'est pas exécutable"
done
cmp -s "$src/acquisition/channels/CatalogueInterne.cap" "$prefixe/share/telvonex/telvonex.cap" ||
  echec "le catalogue installé n'est pas celui du programme"

command -v desktop-file-validate >/dev/null || echec "desktop-file-validate manque (scripts/deps.sh test)"
for d in "$prefixe"/share/applications/*.desktop; do
  desktop-file-validate "$d" || echec "$d refusé par desktop-file-validate"
  programme=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$d")
  icone=$(sed -n 's/^Icon=//p' "$d")
  [ -x "$prefixe/bin/$programme" ] || echec "$d lance $programme, qui n'est pas installé"
  [ -f "$prefixe/share/icons/hicolor/scalable/apps/$icone.svg" ] || echec "$d : pas d'icône $icone"
done
grep -qx 'MimeType=application/x-telvonex-config;' "$prefixe/share/applications/telvonex.desktop" ||
  echec "telvonex.desktop n'ouvre pas les configurations"

# The type database built from the installed type knows "*.mt2".
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefixe/share/mime" >/dev/null 2>&1
  grep -q '^50:application/x-telvonex-config:\*\.mt2$' "$prefixe/share/mime/globs2" ||
    echec "*.mt2 n'est pas du type application/x-telvonex-config"
else
  xmllint --noout "$prefixe/share/mime/packages/telvonex.xml"
fi

# The installed program, without a display, finds its data in the prefix.
sortie=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefixe/bin/telvonex" --version)
[[ $sortie == "TelvoNex "* ]] || echec "telvonex --version : « $sortie »"
aide=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefixe/bin/telvonex" --help)
grep -qF "catalogue des capteurs  $prefixe/share/telvonex/telvonex.cap" <<<"$aide" ||
  echec "le programme installé ne trouve pas son catalogue : $aide"
grep -qF "aide                    $prefixe/share/telvonex/help" <<<"$aide" ||
  echec "le programme installé ne trouve pas son aide : $aide"
echo "installation vérifiée dans $prefixe"
