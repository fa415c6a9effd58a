# Shared by the end-to-end scripts: counts checks that pass and names those that fail, starts and
# stops a simulated radio ($sim, $sim_pid), and checks that a command fails with one line.
failures=0
passes=0
sim_pid=
check() { # check NAME COMMAND...
    local name=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAILED: $name"
        failures=$((failures + 1))
    fi
}
start_sim() { # start_sim ARGS...: runs $sim; the terminal path lands in $pty
    stop_sim
    "$sim" "$@" >sim.out 2>sim.err &
    sim_pid=$!
    for _ in $(seq 1 100); do
        pty=$(head -n 1 sim.out 2>/dev/null)
        [ -n "$pty" ] && return 0
        sleep 0.05
    done
    echo "the simulator did not start"
    cat sim.err
    return 1
}
stop_sim() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null
        wait "$sim_pid" 2>/dev/null
        sim_pid=
    fi
}

fails_with_one_line() { # fails_with_one_line COMMAND...
    "$@" >out.txt 2>err.txt && return 1
    [ "$(wc -l <err.txt)" -eq 1 ] && grep -q '^kpt740-cli: ' err.txt
}
