#!/usr/bin/env bash
# The game's message catalogues.
#   bash tools/po.sh update   extract the texts into po/quiz.pot, merge it into
#                             every po/LANG.po and compile each into
#                             assets/Resources/Locale/LANG.mo
#   bash tools/po.sh check    what the test command runs: the template holds
#                             every text of the code, every PO file is valid,
#                             and each compiled catalogue matches its PO file
#   bash tools/po.sh pseudo OUT.mo
#                             a catalogue that shows every text in brackets,
#                             to find texts drawn without the catalogue
set -euo pipefail
cd "$(dirname "$0")/.."

POT=po/quiz.pot
MO_DIR=assets/Resources/Locale

extract() {
  # File names only, no line numbers: moving code does not change the template.
  find src/game src/scene src/sdk -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrN:1,2 --keyword=TrMsg \
      --add-comments=TRANSLATORS: --add-location=file --sort-by-file --package-name="Picture Quiz" \
      --msgid-bugs-address="README, Translating" --copyright-holder="Picture Quiz contributors" --files-from=- --output="$1"
  # No date: an unchanged template stays byte for byte the same.
  sed -i '/^"POT-Creation-Date:/d' "$1"
}

languages() {
  for po in po/*.po; do
    [ -e "$po" ] && basename "$po" .po
  done
}

case "${1:-}" in
  update)
    extract "$POT"
    for lang in $(languages); do
      msgmerge --quiet --update --backup=none --no-wrap --add-location=file "po/$lang.po" "$POT"
      # Texts the code no longer has leave the translation too.
      msgattrib --no-obsolete --no-wrap --output-file="po/$lang.po" "po/$lang.po"
      mkdir -p "$MO_DIR"
      msgfmt --check --output-file="$MO_DIR/$lang.mo" "po/$lang.po"
    done
    echo "Template: $(($(grep -c '^msgid ' "$POT") - 1)) texts. Languages: $(languages | tr '\n' ' ')"
    ;;
  check)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    extract "$tmp/quiz.pot"
    if ! diff -u "$POT" "$tmp/quiz.pot" >"$tmp/diff"; then
      head -40 "$tmp/diff"
      echo "po/quiz.pot is not the code's texts: run bash tools/po.sh update and translate what is new"
      exit 1
    fi
    for lang in $(languages); do
      # (Untranslated and fuzzy entries: quizpack validate says which.)
      msgfmt --check --output-file="$tmp/$lang.mo" "po/$lang.po"
      if ! cmp -s "$tmp/$lang.mo" "$MO_DIR/$lang.mo"; then
        echo "$MO_DIR/$lang.mo is not po/$lang.po compiled: run bash tools/po.sh update"
        exit 1
      fi
    done
    echo "catalogues: $(($(grep -c '^msgid ' "$POT") - 1)) texts in the template; $(languages | wc -l) languages checked"
    ;;
  pseudo)
    out=${2:?where to write the pseudo-language catalogue}
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    # Every line of every text in brackets; the {0} places stay usable.
    msgen --no-wrap "$POT" | sed -e 's/^"Plural-Forms: .*"$/"Plural-Forms: nplurals=2; plural=(n != 1);\\n"/' \
      -e 's/^"Content-Type: .*"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
      -e 's/^"Language: .*"$/"Language: qps\\n"/' >"$tmp/en.po"
    msgfilter --keep-header --no-wrap --input="$tmp/en.po" --output-file="$tmp/qps.po" sed -e 's/^/[/' -e 's/$/]/'
    msgfmt --check --output-file="$out" "$tmp/qps.po"
    ;;
  *)
    echo "usage: bash tools/po.sh update|check|pseudo OUT.mo" >&2
    exit 2
    ;;
esac
