#!/usr/bin/env bash
# kpt740-cli against kpt740-radio-sim: every read keeps a backup of the image in the user's
# data folder (unless --no-backup), `backups` lists them, and write --verify reads back what it
# wrote and names the addresses of a byte the radio did not keep.
set -u
# shellcheck source=script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/script_checks.sh"
cli=$1
sim=$2
resources=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# The data folder of this script alone: nothing here touches the user's own.
export XDG_DATA_HOME="$PWD/data"
export HOME="$PWD/home"
backups="$XDG_DATA_HOME/KPT740/KPT740/backups"
trap stop_sim EXIT
tail_of() { tail -c +"$(($2 + 1))" "$1"; }
same_from() { cmp -s <(tail_of "$1" "$3") <(tail_of "$2" "$3"); }
count_backups() { find "$backups" -name '*.bin' 2>/dev/null | wc -l; }
# put TEXT AT FILE: overwrites bytes of FILE from offset AT
put() { printf '%s' "$1" | dd of="$3" bs=1 seek="$2" conv=notrunc status=none; }

cli_opts=(--program-folder "$resources" --retries 3 -q)

# A radio with a serial number and a factory date in its embedded information.
"$cli" new "${cli_opts[@]}" --band 2 -o radio.dat
"$cli" encode "${cli_opts[@]}" radio.dat -o radio.bin
put "E2E/0001        " 32 radio.bin
put "2023-06-01      " 48 radio.bin
folder="$backups/E2E%2F0001"

# --- read keeps a backup -------------------------------------------------------------------
start_sim --band 2 --image radio.bin --save mem.bin
check "empty list" "$cli" backups >list.txt
check "empty list says where" grep -qF "No backups in $backups" list.txt
check "read" "$cli" read "${cli_opts[@]}" --port "$pty" -o read.dat >out.txt
check "one backup" test "$(count_backups)" -eq 1
image=$(find "$folder" -name '*.bin' | head -n 1)
check "read names its backup" grep -qF "Backup kept as $image" out.txt
check "backup holds the radio's bytes" same_from "$image" radio.bin 16
check "backup is 16384 bytes" test "$(wc -c <"$image")" -eq 16384
sidecar="${image%.bin}.ini"
check "sidecar serial" grep -qx 'serialNumber=E2E/0001' "$sidecar"
check "sidecar band" grep -qx 'bandCode=2' "$sidecar"
check "sidecar model" grep -qx 'model=VQ-351' "$sidecar"
check "sidecar factory date" grep -qx 'radioDate=2023-06-01' "$sidecar"
"$cli" decode "${cli_opts[@]}" "$image" --band 2 -o from-backup.dat
check "backup decodes as the read" cmp -s from-backup.dat read.dat

check "read --no-backup" "$cli" read "${cli_opts[@]}" --port "$pty" -o again.dat --no-backup >out.txt
check "no second backup" test "$(count_backups)" -eq 1
check "no backup named" test -z "$(grep 'Backup kept' out.txt)"
check "second read" "$cli" read "${cli_opts[@]}" --port "$pty" -o again.dat
check "two backups" test "$(count_backups)" -eq 2

# --- backups lists them ---------------------------------------------------------------------
check "list" "$cli" backups >list.txt
check "list says where" grep -qF "Backups in $backups:" list.txt
check "list rows" test "$(grep -c '^E2E/0001	' list.txt)" -eq 2
check "list row fields" grep -qE '^E2E/0001	[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}	VQ-351	2 .+	2023-06-01	.+\.bin$' list.txt
check "list of one radio" "$cli" backups --serial E2E/0001 >list.txt
check "list of one radio rows" test "$(grep -c '^E2E/0001	' list.txt)" -eq 2
check "list of another radio" "$cli" backups --serial OTHER >list.txt
check "list of another radio is empty" grep -q "No backups of radio OTHER" list.txt
check "backups takes no file" fails_with_one_line "$cli" backups read.dat

# --- a backup that cannot be kept does not spoil the read ------------------------------------
XDG_DATA_HOME="$PWD/read.dat" "$cli" read "${cli_opts[@]}" --port "$pty" -o kept.dat >out.txt 2>err.txt
check "read without a data folder succeeds" test $? -eq 0
check "read without a data folder writes its file" cmp -s kept.dat read.dat
check "read without a data folder warns" grep -q "warning: The image read from the radio could not be kept as a backup. file error." err.txt

# --- write --verify --------------------------------------------------------------------------
"$cli" new "${cli_opts[@]}" --band 2 -o write.dat
"$cli" encode "${cli_opts[@]}" write.dat -o write.bin
check "write --verify" "$cli" write "${cli_opts[@]}" --port "$pty" write.dat --verify >out.txt
check "write --verify says it matched" grep -q "read it back: every byte matches" out.txt
stop_sim
check "verified write is exact" same_from mem.bin write.bin 256

start_sim --band 2 --image radio.bin --save mem.bin --test-spoil-cell 0x1234
check "write without verify misses the bad cell" "$cli" write "${cli_opts[@]}" --port "$pty" write.dat
"$cli" write "${cli_opts[@]}" --port "$pty" write.dat --verify >out.txt 2>err.txt
check "write --verify fails on the bad cell" test $? -ne 0
check "verify names the address" grep -q "^kpt740-cli: Verify failed: the radio does not hold what was written. Bytes that differ: 1, at 0x1234. Write the configuration to the radio again." err.txt
check "verify reports no success" test -z "$(grep 'every byte matches' out.txt)"
stop_sim

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
