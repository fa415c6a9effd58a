#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it from the build folder with the rules
# scripts/package uses, dpkg-deb unpacks it into an empty root, and the programs, the desktop
# entry and the AppStream description are tried from there.
set -u
# shellcheck source=../tools/script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/../tools/script_checks.sh"
build=$1
work=$2
version=$3
id=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1; then
    cat cpack.log
    echo "FAILED: cpack"
    exit 1
fi
debs=("$work"/out/*.deb)
check "one package" test "${#debs[@]}" -eq 1 -a -f "${debs[0]}"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
check "package file name" test "$(basename "$deb")" = "kpt740_${version}_${arch}.deb"

field() { dpkg-deb -f "$deb" "$1"; }
check "package name" test "$(field Package)" = kpt740
check "package version" test "$(field Version)" = "$version"
depends=$(field Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6serialport6 libqt6svg6 libc6; do
    check "depends on $lib" grep -Eq "(^|, )$lib( |,|$)" <<<"$depends"
done
check "recommends Qt's translations" grep -q qt6-translations-l10n <<<"$(field Recommends)"
dpkg-deb -c "$deb" | awk '{print $6}' >contents.txt
check "every file under /usr" test -z "$(grep -v '^\./usr/' contents.txt)"

root=$work/root
dpkg-deb -x "$deb" "$root" || exit 1
usr=$root/usr
data=$usr/share/kpt740
for program in kpt740 kpt740-cli kpt740-radio-sim; do
    check "$program in bin" test -x "$usr/bin/$program"
    check "$program stripped" grep -q ', stripped' <<<"$(file -L "$usr/bin/$program")"
done
for file in language/english.ini language/chinese.ini language/tchinese.ini \
    help/english/index.html help/chinese/index.html help/tchinese/index.html \
    StartE.jpg StartC.jpg kpt740.png; do
    check "data file $file" test -s "$data/$file"
done
check "Init folder" test -d "$data/Init"

# The programs start from the unpacked tree and find their data folder there.
check "kpt740-cli --version" test "$("$usr/bin/kpt740-cli" --version)" = "kpt740-cli $version"
check "kpt740 --version" test "$(QT_QPA_PLATFORM=offscreen "$usr/bin/kpt740" --version)" = \
    "kpt740 $version"
check "new" "$usr/bin/kpt740-cli" new -o a.dat
# show --all takes its texts from the language files of the program folder: found beside the
# program in ../share/kpt740, it shows what the explicitly named folder shows.
check "show --all in Chinese" "$usr/bin/kpt740-cli" show a.dat --all --language 2 >found.txt
"$usr/bin/kpt740-cli" show a.dat --all --language 2 --program-folder "$data" >named.txt 2>&1
check "installed data folder found" cmp -s found.txt named.txt
check "Chinese texts shown" grep -q '信道' found.txt

# The desktop entry, its program and icon, and the AppStream description.
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
check "the entry starts a packaged program" test -x "$usr/bin/$exec_name"
check "scalable icon" test -s "$usr/share/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$icon.png
    check "icon ${size}px" grep -q "PNG image data, $size x $size," <<<"$(file "$png")"
done
check "metainfo launches the entry" grep -q "<launchable type=\"desktop-id\">$id.desktop<" \
    "$metainfo"
check "metainfo names this release" grep -q "<release version=\"$version\"" "$metainfo"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
