#!/usr/bin/env bash
# Fails when the help pages of the three languages drift apart: a page missing in one language,
# a page the program opens by name missing, a broken link, a page the contents do not reach, or
# a translation whose structure (headings, list items, table rows, links) differs from English.
set -euo pipefail
help=$1
languages=(english chinese tchinese)
declare -A lang_attribute=([english]=en [chinese]=zh-CN [tchinese]=zh-TW)
# The pages F1 and Help > Contents open, by file name.
required=(index mainwindow channels channeledit settings language option dtmf twotone fivetone
    scan alert commbook print port model backups csv fleet)
status=0
fail() {
    echo "$1"
    status=1
}

pages() { find "$help/$1" -maxdepth 1 -name '*.html' -printf '%f\n' | sort; }
reference=$(pages english)
for language in "${languages[@]}"; do
    [ -d "$help/$language" ] || { fail "missing folder: $language"; continue; }
    if [ "$(pages "$language")" != "$reference" ]; then
        fail "$language holds other pages than english:"
        diff <(echo "$reference") <(pages "$language") || true
    fi
    for name in "${required[@]}"; do
        [ -f "$help/$language/$name.html" ] || fail "$language/$name.html is missing"
    done
done

# The link targets of a page, in order, one a line.
links() { grep -o 'href="[^"]*"' "$1" | sed 's/^href="//; s/"$//' || true; }
# A page's shape: how many of each structural element, and its links.
shape() {
    local file=$1 tag
    for tag in '<h1' '<h2' '<h3' '<li' '<tr' '<table' '<ol' '<ul' '<code'; do
        printf '%s %s\n' "$tag" "$(grep -o "${tag}[ >]" "$file" | wc -l)"
    done
    links "$file"
}

while IFS= read -r page; do
    for language in "${languages[@]}"; do
        file=$help/$language/$page
        [ -f "$file" ] || continue
        grep -q "<html lang=\"${lang_attribute[$language]}\">" "$file" ||
            fail "$language/$page: <html lang=\"${lang_attribute[$language]}\"> expected"
        grep -q '<meta charset="utf-8">' "$file" || fail "$language/$page: no utf-8 charset"
        grep -q '<title>[^<]' "$file" || fail "$language/$page: no title"
        grep -q '<h1>[^<]' "$file" || fail "$language/$page: no h1 heading"
        while IFS= read -r target; do
            [ -n "$target" ] || continue
            case $target in
                http:* | https:* | mailto:*) fail "$language/$page: links outside the help: $target" ;;
                *) [ -f "$help/$language/${target%%#*}" ] ||
                    fail "$language/$page: broken link to $target" ;;
            esac
        done < <(links "$file")
        if [ "$page" != index.html ]; then
            links "$file" | grep -qx index.html || fail "$language/$page: no link back to index.html"
            links "$help/$language/index.html" | grep -qx "$page" ||
                fail "$language/index.html does not link $page"
        fi
        if [ "$language" != english ] && [ -f "$help/english/$page" ]; then
            if ! diff -q <(shape "$help/english/$page") <(shape "$file") >/dev/null; then
                fail "$language/$page is shaped otherwise than english/$page:"
                diff <(shape "$help/english/$page") <(shape "$file") || true
            fi
        fi
    done
done <<<"$reference"

echo "checked $(echo "$reference" | wc -l) pages in ${#languages[@]} languages"
exit $status
