#!/usr/bin/env bash
# kpt740-cli csv-export, csv-import, book-csv-export, book-csv-import and diff from the outside:
# what they write, what they refuse, and their exit status.
set -u
# shellcheck source=script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/script_checks.sh"
cli=$1
programFolder=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
opts=(--program-folder "$programFolder")
crlf() { printf '%s\r\n' "$@"; }
status_is() { # status_is N COMMAND...: the command ends with exit status N
    local want=$1
    shift
    "$@" >out.txt 2>err.txt
    [ $? -eq "$want" ]
}
header='Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE'

check "new" "$cli" new "${opts[@]}" -o a.dat
check "help names the CSV commands" sh -c "'$cli' --help | grep -q 'csv-import CHANNELS.csv --into FILE.dat -o OUT.dat'"
check "help names diff" sh -c "'$cli' --help | grep -q 'diff A B \[--band CODE\]'"

# ---- Channels: a list as a spreadsheet saves it (byte order mark, CR LF, quotes) ----------
{
    printf '\357\273\277'
    crlf 'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment' \
        '1,"RPT, A",446.006250,-,5.000000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,S,Low,"a ""quoted"" note"' \
        '2,SIMPLEX,430.000000,,0.000000,Cross,67.0,88.5,754,RN,023,DTCS->Tone,FM,12.50,,Mid,' \
        '5,LONGNAME9,440,off,0,,,,,,,,FM,,,,'
} >in.csv
check "csv-import" "$cli" csv-import "${opts[@]}" in.csv --into a.dat -o b.dat
"$cli" csv-import "${opts[@]}" in.csv --into a.dat -o b.dat >import.out 2>import.err
check "... says how many" grep -qx 'Imported 3 channels into b.dat' import.out
check "... warns about the long name" \
    grep -q 'warning: Line 4: Name "LONGNAME9" is longer than the radio.s 7 characters; "LONGNAM" is taken\.' import.err
check "... writes the channel file too" test "$(stat -c %s b.fre)" -eq $((4 * 108))
check "csv-export" "$cli" csv-export "${opts[@]}" b.dat -o out.csv
check "... the header row" test "$(head -n 1 out.csv)" = "$header"$'\r'
check "... the repeater" grep -qx $'1,"RPT, A",446.006250,-,5.000000,TSQL,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,S,Low,,,,,\r' out.csv
check "... the cross tones" grep -qx $'2,SIMPLEX,430.000000,,0.000000,Cross,67.0,88.5,754,RN,023,DTCS->Tone,FM,12.50,,Mid,,,,,\r' out.csv
check "... transmit inhibited" grep -q '^5,LONGNAM,440.000000,off,0.000000,' out.csv
check "... no VFO" test "$(wc -l <out.csv)" -eq 4
check "round trip: import the export" "$cli" csv-import "${opts[@]}" out.csv --into a.dat -o c.dat
check "... exports the same text" sh -c "'$cli' csv-export ${opts[*]} c.dat -o out2.csv && cmp -s out.csv out2.csv"

# ---- Refused rows: listed with their lines; nothing written unless --skip-bad -----------
crlf "$header" '1,OK,446.000000' '2,HIGH,520.000000' '0,ZERO,446.000000' '3,TONE,446,,,Tone,69.4' >bad.csv
check "refused rows: exit 1" status_is 1 "$cli" csv-import "${opts[@]}" bad.csv --into a.dat -o d.dat
check "... counted" grep -q 'bad.csv: 3 rows cannot be taken; nothing written' err.txt
check "... the band" grep -qx '  Line 3: Frequency 520.000000 MHz is outside the receive band 400-489.995 MHz.' err.txt
check "... the location" grep -qx '  Line 4: Location 0 is outside 1-200.' err.txt
check "... the tone" grep -qx '  Line 5: rToneFreq: the radio has no CTCSS tone 69.4 Hz.' err.txt
check "... nothing written" test ! -e d.dat -a ! -e d.fre
cp b.dat e.dat && cp b.fre e.fre
check "... an existing output stays as it was" status_is 1 "$cli" csv-import "${opts[@]}" bad.csv --into a.dat -o e.dat
check "... byte for byte" sh -c 'cmp -s b.dat e.dat && cmp -s b.fre e.fre'
check "in Traditional Chinese" status_is 1 "$cli" csv-import "${opts[@]}" bad.csv --into a.dat -o d.dat --language 3
check "... the reason" grep -q '第 4 行：位置 0 超出 1-200。' err.txt
check "--skip-bad takes the others" status_is 0 "$cli" csv-import "${opts[@]}" bad.csv --into a.dat -o d.dat --skip-bad
check "... and says what it skipped" grep -q '3 rows cannot be taken, skipped' err.txt
check "... only the good row" sh -c "'$cli' csv-export ${opts[*]} d.dat -o d.csv && test \$(wc -l <d.csv) -eq 2"
printf 'Name,Frequency\nA,446\n' >nolocation.csv
check "a file without its header" status_is 1 "$cli" csv-import "${opts[@]}" nolocation.csv --into a.dat -o f.dat
check "... says so" grep -q 'The file holds no header row' err.txt
check "csv-import needs --into" fails_with_one_line "$cli" csv-import "${opts[@]}" in.csv -o f.dat
check "a missing CSV file" fails_with_one_line "$cli" csv-import "${opts[@]}" none.csv --into a.dat -o f.dat
check "... named" grep -q 'file error\. none\.csv: The file does not exist\.' err.txt
check "csv-export of a missing file" fails_with_one_line "$cli" csv-export "${opts[@]}" none.dat -o f.csv

# ---- diff ---------------------------------------------------------------------------------
check "diff of a configuration with itself: exit 0" status_is 0 "$cli" diff "${opts[@]}" b.dat b.dat
check "... prints nothing" test ! -s out.txt
check "diff after a round trip: exit 0" status_is 0 "$cli" diff "${opts[@]}" b.dat c.dat
check "diff of different ones: exit 1" status_is 1 "$cli" diff "${opts[@]}" a.dat b.dat
check "... channels added" grep -qx 'CH 0 added (RX Freq (MHz): 446.00625, Name: RPT, A)' out.txt
# The scan and alert dialogs now show a channel where they showed none.
check "... settings that name channels" grep -qx 'Scan: Priority CH1: — → 0' out.txt
check "... a line per difference" test "$(wc -l <out.txt)" -eq 6
check "... the other way removed" sh -c "'$cli' diff ${opts[*]} b.dat a.dat | grep -qx 'CH 4 removed (RX Freq (MHz): 440.00000, Name: LONGNAM)'"
cp b.dat g.dat && cp b.fre g.fre
printf '\002' | dd of=g.fre bs=1 seek=$((2 * 108 + 49)) conv=notrunc 2>/dev/null # slot 2 (channel 2): power
check "a changed field, old -> new" status_is 1 "$cli" diff "${opts[@]}" b.dat g.dat
check "... by its dialog label" grep -qx 'CH 1: TX Power: Mid → Low' out.txt
check "encode" "$cli" encode "${opts[@]}" b.dat -o b.bin
check "encode another" "$cli" encode "${opts[@]}" a.dat -o a.bin
check "an image against its configuration: exit 0" status_is 0 "$cli" diff "${opts[@]}" b.bin b.dat --band 49
check "two images: exit 1" status_is 1 "$cli" diff "${opts[@]}" a.bin b.bin --band 49
check "... the same lines as the files" sh -c "'$cli' diff ${opts[*]} a.dat b.dat | cmp -s - out.txt"
check "an image needs --band: exit 2" status_is 2 "$cli" diff "${opts[@]}" a.bin b.dat
check "... with one line" grep -q '^kpt740-cli: a.bin is a radio image: diff needs --band' err.txt
check "a missing file: exit 2" status_is 2 "$cli" diff "${opts[@]}" a.dat none.dat
check "one file only: exit 2" status_is 2 "$cli" diff "${opts[@]}" a.dat
check "an unknown option: exit 2" status_is 2 "$cli" diff "${opts[@]}" a.dat b.dat --bogus
check "... one line" test "$(wc -l <err.txt)" -eq 1
check "diff in Simplified Chinese" status_is 1 "$cli" diff "${opts[@]}" --language 2 a.dat b.dat
check "... its words" grep -q '新增' out.txt

# ---- The communication book -----------------------------------------------------------------
crlf 'Index,Name,Code' '0,alpha,12345' '5,"B-C",7' '127,LONGNAME1,' >book.csv
check "book-csv-import into a configuration" "$cli" book-csv-import "${opts[@]}" book.csv --into a.dat -o h.dat
check "book-csv-export" "$cli" book-csv-export "${opts[@]}" h.dat -o h.csv
check "... the entries as the book grid takes them" \
    test "$(tr -d '\r' <h.csv)" = "$(printf 'Index,Name,Code\n0,ALPHA,12345\n5,BC,7\n127,LONGNAM,')"
check "... the channels are kept" sh -c "'$cli' csv-export ${opts[*]} h.dat -o h-channels.csv && test \$(wc -l <h-channels.csv) -eq 1"
check "diff shows the book" sh -c "'$cli' diff ${opts[*]} a.dat h.dat | grep -q 'Communication Book, No. 0: Name: — → ALPHA'"
head -c 1792 /dev/zero >empty.cb
check "book-csv-import into a book file" "$cli" book-csv-import "${opts[@]}" h.csv --into empty.cb -o full.cb
check "... a book file's size" test "$(stat -c %s full.cb)" -eq 1792
check "... exports the same" sh -c "'$cli' book-csv-export ${opts[*]} full.cb -o full.csv && cmp -s h.csv full.csv"
check "book files and configurations do not mix" fails_with_one_line "$cli" book-csv-import "${opts[@]}" h.csv --into empty.cb -o x.dat
crlf 'Index,Name,Code' '0,A,1' '128,B,2' '1,C,12x' >badbook.csv
check "refused book rows: exit 1" status_is 1 "$cli" book-csv-import "${opts[@]}" badbook.csv --into a.dat -o i.dat
check "... listed" grep -qx '  Line 3: Index 128 is outside 0-127.' err.txt
check "... nothing written" test ! -e i.dat

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
