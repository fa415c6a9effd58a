#!/usr/bin/env bash
# kpt740-cli programming several simulated radios at once: every radio of a fleet holds the
# encoded image afterwards; reads land in files named after the serial numbers; clone copies one
# radio to others; a wrong password, a killed radio, a wrong band or model and a cable pulled in
# the middle of a write each end on their own and leave the other radios and the summary right.
set -u
# shellcheck source=script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/script_checks.sh"
cli=$1
sim=$2
resources=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

# Simulators of this script, by process id, and the terminal paths each printed.
radio_pids=()
cli_pid=
stop_radios() {
    local pid
    for pid in "${radio_pids[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    radio_pids=()
}
cleanup() {
    [ -n "$cli_pid" ] && kill -KILL "$cli_pid" 2>/dev/null
    stop_radios
}
trap cleanup EXIT
# start_radios NAME LINES ARGS...: a simulator whose output goes to NAME.out and NAME.err; waits
# until it has printed LINES terminal paths (its ports are registered by then). One after the
# other, so that no two write the settings file at once.
start_radios() {
    local name=$1 lines=$2
    shift 2
    "$sim" "$@" >"$name.out" 2>"$name.err" &
    radio_pids+=($!)
    for _ in $(seq 1 100); do
        [ "$(cat "$name.out" 2>/dev/null | wc -l)" -ge "$lines" ] && return 0
        sleep 0.05
    done
    echo "the simulator $name did not start"
    cat "$name.err"
    return 1
}
# Bytes FIRST..16383 of a file.
tail_of() { tail -c +"$(($2 + 1))" "$1"; }
same_from() { cmp -s <(tail_of "$1" "$3") <(tail_of "$2" "$3"); }
differs_from() { ! same_from "$@"; }
# row PORT: the summary line of a port
row() { grep -E "^$1 " out.txt; }
row_says() { row "$1" | grep -q -- "$2"; }

printf '[language]\ncomPort=1\n[ports]\n' >settings.ini
opts=(--program-folder "$resources" --settings settings.ini --retries 1)
"$cli" new "${opts[@]}" --band 2 -o w.dat
"$cli" encode "${opts[@]}" w.dat -o w.bin
# Radios that hold something else before they are written (and no password).
head -c 16384 < <(yes 'fleet-0123456789') >noise.bin
noise=(--image noise.bin --password "")

# --- every radio written at once, with verify --------------------------------------------------
start_radios fleet 3 --count 3 --band 2 "${noise[@]}" --register 11 --settings settings.ini \
    --save fleet.bin
check "three radios registered" test "$(grep -c -E '^1[123]=/dev/' settings.ini)" -eq 3
check "before: radio 2 does not hold the configuration" differs_from fleet-2.bin w.bin 256
"$cli" write "${opts[@]}" w.dat --ports 11-13 --verify >out.txt 2>err.txt
check "fleet write succeeds" test $? -eq 0
check "summary: a heading and a row per radio" test "$(wc -l <out.txt)" -eq 4
check "summary heading" grep -q "^Port  *Device  *Serial number  *Result  *Time" out.txt
for n in 1 2 3; do
    check "radio $n written and verified" row_says "COM1$n" "SIM000000000000$n  *written and verified"
done
check "a plain line per step off a terminal" grep -qx "COM12: verifying" err.txt
check "no progress bar off a terminal" test "$(grep -c '\[#' err.txt)" -eq 0
stop_radios # saves each memory
for n in 1 2 3; do
    check "radio $n holds the encoded image" same_from "fleet-$n.bin" w.bin 256
done

# --- several radios read, each into a file of its own ------------------------------------------
start_radios fleet 3 --count 3 --band 2 --register 11 --settings settings.ini --image w.bin \
    --save fleet.bin
"$cli" read "${opts[@]}" --port 11 --port 12 --port 13 -o r.dat --image-out r.bin >out.txt 2>err.txt
check "fleet read succeeds" test $? -eq 0
for n in 1 2 3; do
    check "radio $n read into its file" test -s "r-SIM000000000000$n.dat" -a \
        -s "r-SIM000000000000$n.fre"
    check "radio $n image as it holds it" same_from "r-SIM000000000000$n.bin" "fleet-$n.bin" 16
    check "summary names radio $n's file" row_says "COM1$n" "read → r-SIM000000000000$n.dat"
done
"$cli" decode "${opts[@]}" fleet-2.bin --band 2 -o decoded.dat
check "a file read decodes as the image does" cmp -s r-SIM0000000000002.dat decoded.dat
stop_radios

# --- clone: one radio read, its configuration written to the others ----------------------------
start_radios fleet 3 --count 3 --band 2 "${noise[@]}" --register 11 --settings settings.ini \
    --save fleet.bin
"$cli" write "${opts[@]}" w.dat --port 11 >/dev/null 2>&1
"$cli" clone "${opts[@]}" --from 11 --to 12 --to 13 -o source.dat >out.txt 2>err.txt
check "clone succeeds" test $? -eq 0
check "clone read the source" row_says COM11 "SIM0000000000001  *read "
check "clone wrote the others" test "$(grep -c ' written ' out.txt)" -eq 2
check "clone keeps the source's configuration" test -s source.dat
stop_radios
for n in 2 3; do
    check "cloned radio $n holds the source's configuration" same_from "fleet-$n.bin" w.bin 256
done

# --- radios that fail or refuse among healthy ones ---------------------------------------------
start_radios ok 2 --count 2 --band 2 "${noise[@]}" --register 21 --settings settings.ini --save ok.bin
start_radios password 1 --band 2 --image noise.bin --password 4321 --register 23 --settings settings.ini \
    --serial PW-1 --save password.bin
start_radios killed 1 --band 2 --killed --register 24 --settings settings.ini --serial KILLED-1
start_radios pulled 1 --band 2 --latency 2 --verbose --register 25 --settings settings.ini \
    --serial PULLED-1
pulled_pid=${radio_pids[-1]}
start_radios band 1 --band 49 --register 26 --settings settings.ini --serial BAND-1
start_radios model 1 --band 2 --model XX-1 --register 27 --settings settings.ini --serial MODEL-1
# No retries: a terminal that went away is never opened again (its number may belong to another
# program's terminal by then).
"$cli" write "${opts[@]}" --retries 0 w.dat --ports 21-27 >out.txt 2>err.txt &
cli_pid=$!
# The cable of radio 25 comes out in the middle of its write: its simulator ends, and its
# terminal with it.
for _ in $(seq 1 200); do
    [ "$(grep -a -c ': write 0x' pulled.err)" -ge 50 ] && break
    sleep 0.05
done
kill -TERM "$pulled_pid"
timeout 60 tail -s 0.05 --pid="$cli_pid" -f /dev/null
wait "$cli_pid"
rc=$?
cli_pid=
check "a fleet with failures fails" test "$rc" -ne 0
check "it says how many radios did not succeed" \
    grep -qx "kpt740-cli: 5 of 7 radios did not succeed" err.txt
check "summary: a row per radio" test "$(wc -l <out.txt)" -eq 8
check "healthy radio 1 written" row_says COM21 "SIM0000000000001  *written "
check "healthy radio 2 written" row_says COM22 "SIM0000000000002  *written "
check "wrong password (refused before its serial number)" row_says COM23 " -  *wrong password "
check "killed radio" row_says COM24 "KILLED-1  *radio killed "
check "pulled cable" row_says COM25 "PULLED-1  *connection lost, radio partly written "
check "wrong band" row_says COM26 "BAND-1  *wrong band (radio 49, configuration 2) "
check "wrong model" row_says COM27 " -  *wrong model (XX-1) "
check "messages name their radio" grep -q "^COM23: .*password" err.txt
check "the partly written radio is named" grep -q "^COM25: .*partly written" err.txt
stop_radios
for n in 1 2; do
    check "healthy radio $n holds the encoded image" same_from "ok-$n.bin" w.bin 256
done
check "the radio with a password was left alone" differs_from password.bin w.bin 256

# --- Ctrl+C stops every radio -------------------------------------------------------------------
start_radios slow 2 --count 2 --band 2 --latency 2 --verbose --register 31 --settings settings.ini
"$cli" write "${opts[@]}" w.dat --ports 31,32 >out.txt 2>err.txt &
cli_pid=$!
for _ in $(seq 1 200); do
    [ "$(grep -a -c ': write 0x' slow.err)" -ge 40 ] && break
    sleep 0.05
done
sent=$(date +%s%3N)
kill -INT "$cli_pid"
timeout 5 tail -s 0.01 --pid="$cli_pid" -f /dev/null
took=$(($(date +%s%3N) - sent))
wait "$cli_pid"
rc=$?
cli_pid=
check "an interrupted fleet fails" test "$rc" -ne 0
check "an interrupted fleet ends within a second ($took ms)" test "$took" -lt 1000
check "both radios stopped" test "$(grep -c 'stopped, radio partly written' out.txt)" -eq 2
stop_radios

# --- a progress line per radio on a terminal ----------------------------------------------------
start_radios fleet 2 --count 2 --band 2 --register 11 --settings settings.ini
script -qec "'$cli' write ${opts[*]} w.dat --ports 11,12" /dev/null >terminal.txt 2>&1
check "fleet write on a terminal" test $? -eq 0
check "a line per radio with its blocks" grep -q "COM12  SIM0000000000002  writing .*/1008" terminal.txt
check "lines redrawn in place" grep -q $'\e\\[2F' terminal.txt
stop_radios

# --- command lines that cannot run --------------------------------------------------------------
check "a port named twice" fails_with_one_line "$cli" write "${opts[@]}" w.dat --port 3 --ports 3-4
check "a range that runs backwards" fails_with_one_line "$cli" write "${opts[@]}" w.dat --ports 5-3
check "an empty item" fails_with_one_line "$cli" write "${opts[@]}" w.dat --ports 3,,4
check "port 0" fails_with_one_line "$cli" write "${opts[@]}" w.dat --ports 0-2
check "clone without --to" fails_with_one_line "$cli" clone "${opts[@]}" --from 3
check "info with several ports" fails_with_one_line "$cli" info "${opts[@]}" --ports 3,4
check "read with --verify" fails_with_one_line "$cli" read "${opts[@]}" --ports 3,4 --verify -o x.dat

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
