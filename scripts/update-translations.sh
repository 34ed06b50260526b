#!/usr/bin/env bash
# Refresh the screen catalogues from the sources, by hand (never at build
# time: it rewrites files under src/). For each area of
# src/resources/areas.txt (or only the areas named as arguments), lupdate
# reads the area's sources and the texts of its art manifest and updates
# src/resources/translations/<area>_<lang>.ts for cn, fr, ru, jp and es.
# New texts arrive unfinished; translate them (or mark them finished as
# they stand) before committing. Texts gone from the sources stay, marked
# vanished, until removed by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

LUPDATE=${LUPDATE:-lupdate}
declare -A QT_LANG=([cn]=zh_CN [fr]=fr_FR [ru]=ru_RU [jp]=ja_JP [es]=es_ES)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

while read -r area sources; do
  case "$area" in ''|'#'*) continue ;; esac
  if [ $# -gt 0 ] && [[ " $* " != *" $area "* ]]; then continue; fi
  read -r -a inputs <<<"$sources"
  manifest=src/resources/art/$area.json
  stub=$work/$area-art-texts.cpp
  # The manifest's text images are drawn through the catalogue too.
  python3 - "$manifest" >"$stub" <<'PY'
import json, sys
texts = []
for image in json.load(open(sys.argv[1])).get("images", []):
    t = image.get("text")
    if t and t not in texts:
        texts.append(t)
for t in texts:
    print('QT_TRANSLATE_NOOP("PaintWidget", %s)' % json.dumps(t, ensure_ascii=False))
PY
  for lang in cn fr ru jp es; do
    "$LUPDATE" -silent -locations none -target-language "${QT_LANG[$lang]}" \
      "${inputs[@]}" "$stub" -ts "src/resources/translations/${area}_${lang}.ts"
  done
  echo "update-translations: $area"
done <src/resources/areas.txt
