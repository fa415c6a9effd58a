#!/usr/bin/env bash
# kpt740-cli against kpt740-radio-sim at 9600 baud: Ctrl+C and SIGTERM stop a transfer at once
# and a stopped read writes no file; the port list; the progress bar only on a terminal.
set -u
# shellcheck source=script_checks.sh
source "$(cd "$(dirname "$0")" && pwd)/script_checks.sh"
cli=$1
sim=$2
resources=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
# Reads keep backups in the user's data folder: this script's go to its own folder.
export XDG_DATA_HOME="$PWD/data"
cli_pid=
cleanup() {
    [ -n "$cli_pid" ] && kill -KILL "$cli_pid" 2>/dev/null
    stop_sim
}
trap cleanup EXIT
now_ms() { date +%s%3N; }
blocks_served() { grep -a -c -E ': (read|write) 0x' sim.err; }
# wait_for_blocks N: until the simulator has served N block requests (reads or writes) in all
wait_for_blocks() {
    for _ in $(seq 1 200); do
        [ "$(blocks_served)" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# interrupt SIGNAL: sends the signal to the running command, waits (at most 5 s) for it to
# end; its exit status lands in $rc and the milliseconds it took in $took
interrupt() {
    local sent
    sent=$(now_ms)
    kill -s "$1" "$cli_pid"
    timeout 5 tail -s 0.01 --pid="$cli_pid" -f /dev/null
    took=$(($(now_ms) - sent))
    wait "$cli_pid"
    rc=$?
    cli_pid=
}

opts=(--program-folder "$resources" --retries 0)
"$cli" new "${opts[@]}" -o w.dat >/dev/null

# --- Ctrl+C during a read: non-zero at once, no file -----------------------------------------
start_sim --wire-timing --verbose
"$cli" read "${opts[@]}" --port "$pty" -o stopped.dat --image-out stopped.bin >out.txt 2>err.txt &
cli_pid=$!
check "read under way" wait_for_blocks 20
interrupt INT
check "interrupted read fails" test "$rc" -ne 0
check "interrupted read ends within a second ($took ms)" test "$took" -lt 1000
check "interrupted read writes no file" test ! -e stopped.dat -a ! -e stopped.fre -a ! -e stopped.bin
check "interrupted read says so" grep -q "Reading from the radio was stopped" err.txt
check "interrupted read names what is left" grep -q "No file was written" err.txt
check "no progress bar off a terminal" test "$(grep -c elapsed err.txt)" -eq 0

# --- SIGTERM during a write: the radio is partly written --------------------------------------
served=$(blocks_served)
"$cli" write "${opts[@]}" --port "$pty" w.dat >out.txt 2>err.txt &
cli_pid=$!
check "write under way" wait_for_blocks $((served + 20))
interrupt TERM
check "terminated write fails" test "$rc" -ne 0
check "terminated write ends within a second ($took ms)" test "$took" -lt 1000
check "terminated write says the radio is partly written" grep -q "partly written" err.txt
stop_sim

# --- the progress bar on a terminal, and --quiet ---------------------------------------------
start_sim
script -qec "'$cli' read ${opts[*]} --port '$pty' -o shown.dat" /dev/null >terminal.txt 2>&1
check "read on a terminal" test -e shown.dat
check "progress bar shows blocks and times" \
    grep -q "1023/1023 blocks  [0-9]*:[0-9][0-9] elapsed  [0-9]*:[0-9][0-9] left" terminal.txt
check "progress bar shows the percentage" grep -q "100%" terminal.txt
script -qec "'$cli' read ${opts[*]} --quiet --port '$pty' -o quiet.dat" /dev/null >quiet.txt 2>&1
check "quiet read" test -e quiet.dat
check "quiet means no progress bar" test "$(grep -c blocks quiet.txt)" -eq 0

# --- the port list ---------------------------------------------------------------------------
printf '[language]\ncomPort=5\n[ports]\n5=/dev/kpt740-unplugged\n' >settings.ini
start_sim --register 7 --settings "$PWD/settings.ini"
"$cli" ports --settings settings.ini >ports.txt 2>&1
check "ports lists the simulator by number and device" grep -qx "COM7 — $pty" ports.txt
check "ports keeps the remembered port while it is away" \
    grep -qx "COM5 — /dev/kpt740-unplugged — not connected" ports.txt
stop_sim

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
