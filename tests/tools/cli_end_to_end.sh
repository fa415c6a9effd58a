#!/usr/bin/env bash
# kpt740-cli from the outside: new, show, encode, decode, and its failures.
set -u
# shellcheck source=script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/script_checks.sh"
cli=$1
work=$2
rm -rf "$work" && mkdir -p "$work/empty" && cd "$work" || exit 1
byte() { od -An -tx1 -j "$2" -N "${3:-1}" "$1" | tr -d ' \n'; }

opts=(--program-folder "$work/empty")
check "help" "$cli" --help
check "version" grep -Eqx 'kpt740-cli [0-9]+\.[0-9]+\.[0-9]+' <("$cli" --version)
check "new default band" "$cli" new "${opts[@]}" -o a.dat
check "data file size" test "$(stat -c %s a.dat)" -eq 8586
check "channel file size" test "$(stat -c %s a.fre)" -eq 108
check "encode" "$cli" encode "${opts[@]}" a.dat -o a.bin
check "image size" test "$(stat -c %s a.bin)" -eq 16384
check "VFO at 445 MHz" test "$(byte a.bin 704 4)" = "04450000"
check "welcome text" test "$(byte a.bin 992 7)" = "$(printf Welcome | od -An -tx1 | tr -d ' \n')"
check "power-on password" test "$(byte a.bin 528 6)" = "000000000000"
check "bitmaps blank" test "$(byte a.bin 256 4)" = "ffffffff"
check "2-Tone header" test "$(byte a.bin 768 24)" = "910c4124483a34140005050a000000000c91244118794fd6"
check "2-Tone bitmap" test "$(byte a.bin 896 4)" = "feffffff"
check "scan defaults" test "$(byte a.bin 944 14)" = "00000005050000000000ffffffff"
check "alert defaults" test "$(byte a.bin 928 13)" = "0000000000000000ff00000105"
check "show" "$cli" show "${opts[@]}" a.dat
"$cli" show "${opts[@]}" a.dat >show.txt
check "show lists the VFO" grep -q $'^VFO\t445.00000\t445.00000' show.txt
check "show names the band" grep -q '^Band: 49 Rx(400 - 489.9950 MHz)' show.txt
check "show summarises the features" grep -q "^Optional features: welcome text \"Welcome\"" show.txt

check "new band 2" "$cli" new "${opts[@]}" --band 2 -o b.dat
check "encode band 2" "$cli" encode "${opts[@]}" b.dat -o b.bin
check "VFO at 155 MHz" test "$(byte b.bin 704 4)" = "01550000"
check "decode" "$cli" decode "${opts[@]}" b.bin --band 2 -o c.dat
check "re-encode" "$cli" encode "${opts[@]}" c.dat -o c.bin
check "round trip identical" cmp -s b.bin c.bin
check "decode sanitises the band" "$cli" decode "${opts[@]}" b.bin --band 60 -o d.dat
check "sanitised band is 48" test "$(byte d.dat 0 2)" = "3000"

# Radio memory the program reads but could not write back before: decode repairs it, says what
# it repaired on standard error, and the result encodes without a further repair.
decode_repairs() { # decode_repairs NAME IMAGE
    local name=$1 image=$2
    check "$name: decode succeeds" "$cli" decode "${opts[@]}" "$image" --band 49 -o "$name.dat" \
        2>"$name.err"
    check "$name: decode says what it repaired" grep -q "repaired them:" "$name.err"
    check "$name: re-encode" "$cli" encode "${opts[@]}" "$name.dat" -o "$name-out.bin" \
        2>"$name-enc.err"
    check "$name: nothing left to repair" test ! -s "$name-enc.err"
}
bytes_of() { LC_ALL=C awk "BEGIN { $1 }"; }
{ head -c 256 /dev/zero; head -c 16128 /dev/zero | tr '\0' '\377'; } >erased.bin
decode_repairs erased erased.bin
check "erased: the 5-Tone own ID is named" grep -q "5-Tone, Own ID Length: 255" erased.err
check "erased: the book is named" \
    grep -q "Communication book, entries 0-127, Call ID: is not a number. Repaired." erased.err
bytes_of 'for (i = 0; i < 16384; i++) printf "%c", (i * 7 + int(i / 256)) % 256' >patterned.bin
decode_repairs patterned patterned.bin
for seed in 1 2 3; do
    bytes_of "srand($seed); for (i = 0; i < 16384; i++) printf \"%c\", int(rand() * 256)" \
        >"random$seed.bin"
    decode_repairs "random$seed" "random$seed.bin"
done
check "a valid image decodes without a repair" "$cli" decode "${opts[@]}" b.bin --band 2 \
    -o valid.dat 2>valid.err
check "... and says nothing" test ! -s valid.err

# A data file whose records hold what no encoder takes: encode repairs it and says so.
cp a.dat garbled.dat && cp a.fre garbled.fre
printf '\377' | dd of=garbled.dat bs=1 seek=1100 conv=notrunc 2>/dev/null # 5-Tone own ID length
printf 'X' | dd of=garbled.dat bs=1 seek=6837 conv=notrunc 2>/dev/null     # book entry 3 call ID
check "garbled file encodes" "$cli" encode "${opts[@]}" garbled.dat -o garbled.bin 2>garbled.err
check "... saying it repaired" grep -q "garbled.dat holds values a radio does not take" garbled.err
check "... the own ID length" grep -q "5-Tone, Own ID Length: 255 is more than" garbled.err
check "... the contact" grep -q "Communication book, entry 3, Call ID" garbled.err
check "the file itself is left as it was" test "$(byte garbled.dat 1100)" = "ff"

check "missing file" fails_with_one_line "$cli" show "${opts[@]}" nothing.dat
cp a.dat lonely.dat
check "missing channel file" fails_with_one_line "$cli" encode "${opts[@]}" lonely.dat -o x.bin
check "... says which file and why" grep -q 'file error\. .*lonely\.fre: The channel file of this configuration is missing\.' err.txt
head -c 100 a.dat >stub.dat
cp a.fre stub.fre
check "short data file" fails_with_one_line "$cli" show "${opts[@]}" stub.dat
check "... gives the sizes" grep -q 'too short: 100 bytes, 8586 needed' err.txt
check "nothing written on failure" test ! -e x.bin
head -c 100 a.bin >short.bin
check "short image" fails_with_one_line "$cli" decode "${opts[@]}" short.bin --band 49 -o e.dat
check "decode needs a band" fails_with_one_line "$cli" decode "${opts[@]}" a.bin -o e.dat
check "unknown command" fails_with_one_line "$cli" frobnicate
check "bad band" fails_with_one_line "$cli" new "${opts[@]}" --band x -o f.dat
check "new needs -o" fails_with_one_line "$cli" new "${opts[@]}"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
