# Shared by the end-to-end scripts: counts checks that pass and names those that fail, stops a
# simulated radio started into $sim_pid, and checks that a command fails with one line.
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
