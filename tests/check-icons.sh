#!/usr/bin/env bash
# Fails when the bundled icon set is incomplete or leaves its style: an icon a command needs is
# missing, the resource file and the folder disagree, or an icon is not a 24 x 24 drawing in the
# two colours with 2-pixel strokes, or uses what Qt's SVG renderer does not draw (SVG Tiny).
set -euo pipefail
icons=$1
qrc=$icons/icons.qrc
grey='#37474F'
accent='#1E88E5'
# One icon for every command of the main window.
required=(document-new document-open document-save document-save-as document-print
    application-exit edit-undo edit-redo kpt740-channels kpt740-channel-edit preferences-system
    kpt740-dtmf kpt740-two-tone kpt740-five-tone kpt740-scan kpt740-alert x-office-address-book
    kpt740-embedded-message kpt740-model-info kpt740-port preferences-desktop-locale
    kpt740-initialize kpt740-read-radio kpt740-write-radio kpt740-write-radios dialog-password
    kpt740-backups kpt740-export-channels kpt740-import-channels help-contents help-about
    document-open-recent)
status=0
fail() {
    echo "$1"
    status=1
}

[ -f "$qrc" ] || { echo "missing $qrc"; exit 1; }
grep -q '<qresource prefix="/icons">' "$qrc" || fail "icons.qrc: the prefix is not /icons"
listed=$(grep -o '<file>[^<]*</file>' "$qrc" | sed 's/<file>//; s/<\/file>//' | sort || true)
present=$(find "$icons" -maxdepth 1 -name '*.svg' -printf '%f\n' | sort)
[ -n "$present" ] || { echo "no icons in $icons"; exit 1; }
if [ "$listed" != "$present" ]; then
    fail "icons.qrc and the folder differ (< listed, > present):"
    diff <(echo "$listed") <(echo "$present") || true
fi
for name in "${required[@]}"; do
    [ -f "$icons/$name.svg" ] || fail "missing icon: $name.svg"
done

while IFS= read -r file; do
    path=$icons/$file
    grep -q '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">' \
        "$path" || fail "$file: not a 24 x 24 drawing"
    grep -q '</svg>' "$path" || fail "$file: not closed"
    colours=$(grep -o -E '(fill|stroke)="#[0-9A-Fa-f]{3,6}"' "$path" | sed 's/.*="//; s/"$//' | sort -u || true)
    while IFS= read -r colour; do
        [ -z "$colour" ] || [ "$colour" = "$grey" ] || [ "$colour" = "$accent" ] ||
            fail "$file: colour $colour is neither the grey nor the accent"
    done <<<"$colours"
    widths=$(grep -o 'stroke-width="[^"]*"' "$path" | sort -u || true)
    [ -z "$widths" ] || [ "$widths" = 'stroke-width="2"' ] || fail "$file: strokes other than 2: $widths"
    if grep -q -E '<(text|style|image|filter|mask|pattern|linearGradient|radialGradient|use)[ >]' "$path"; then
        fail "$file: uses an element outside the icon style"
    fi
done <<<"$present"

echo "checked $(echo "$present" | wc -l) icons"
exit $status
