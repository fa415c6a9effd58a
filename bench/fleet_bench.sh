#!/usr/bin/env bash
# Times writing eight simulated radios at once against writing one, at 9600 baud with wire
# timing, in one run: kpt740-radio-sim --count 8 --wire-timing serves the radios as ports 1-8.
#  - one radio, the single-radio command:   kpt740-cli write --port 1
#  - one radio through the fleet command:   kpt740-cli write --ports 1
#    (the same path as eight, with the embedded information read first for the serial number)
#  - eight radios at once:                   kpt740-cli write --ports 1-8
# The figure that counts is eight radios / one radio (target: at most 1.10).
# Usage: bench/fleet_bench.sh [BUILD_DIR] [ROUNDS]   (default: build, 1 round; a round takes
# about 80 s)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-1}
cli=$(find "$build" -name kpt740-cli -type f -perm -u+x | head -n 1)
sim=$(find "$build" -name kpt740-radio-sim -type f -perm -u+x | head -n 1)
work=$(mktemp -d)
sim_pid=
# The simulator takes its ports out of the settings file as it ends: wait for it first.
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid"; rm -rf "$work"' EXIT
cd "$work"
printf '[language]\ncomPort=1\n[ports]\n' >settings.ini
opts=(--program-folder "$root/resources" --settings settings.ini --quiet)
"$cli" new "${opts[@]}" -o w.dat >/dev/null

"$sim" --count 8 --wire-timing --register 1 --settings settings.ini >sim.out 2>/dev/null &
sim_pid=$!
for _ in $(seq 1 100); do
    [ "$(cat sim.out 2>/dev/null | wc -l)" -ge 8 ] && break
    sleep 0.05
done

seconds() { # seconds COMMAND...: wall time of a command that must succeed
    local start end
    start=$(date +%s.%N)
    "$@" >last.out 2>last.err || {
        cat last.out last.err >&2
        return 1
    }
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

# Bytes the radios send back for a write (echo + reply, see link_bench.sh) and, before it, for
# the read of the embedded information (15 blocks); at 9600 baud, 10 bits a byte.
write_bytes=$((10 + 17 + 26 + 1008 * 23 + 4))
identify_bytes=$((10 + 17 + 26 + 15 * 26 + 4))
wire=$(echo "$write_bytes * 10 / 9600" | bc -l)
wire_fleet=$(echo "($write_bytes + $identify_bytes) * 10 / 9600" | bc -l)

printf 'round  one (write --port)  one (--ports 1)  eight (--ports 1-8)  eight/one  eight/--port\n'
for round in $(seq 1 "$rounds"); do
    single=$(seconds "$cli" write "${opts[@]}" --port 1 w.dat)
    one=$(seconds "$cli" write "${opts[@]}" --ports 1 w.dat)
    eight=$(seconds "$cli" write "${opts[@]}" --ports 1-8 w.dat)
    slowest=$(awk 'NR > 1 { print $NF }' last.out | sort | tail -n 1)
    fastest=$(awk 'NR > 1 { print $NF }' last.out | sort | head -n 1)
    printf '%5d  %17.2f s  %14.2f s  %18.2f s  %9.3f  %12.3f   (radios %s-%s)\n' "$round" \
        "$single" "$one" "$eight" "$(echo "$eight / $one" | bc -l)" \
        "$(echo "$eight / $single" | bc -l)" "$fastest" "$slowest"
done
printf 'wire time: %.2f s for a write, %.2f s with the embedded information read first\n' \
    "$wire" "$wire_fleet"
