# shellcheck shell=bash
# SPDX-License-Identifier: MIT
#
# The processes the run scripts start beside the tool, sourced by them (bash).

# stop_started PID...: ends each given process that still runs (TERM) and waits for it; an empty
# PID is none.
stop_started() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill -TERM "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

# start_simulator SIM LINK OUT LOG [OPTION...]: starts the simulator SIM in the background behind
# the pseudo-terminal link LINK, carrying bytes at 9600 baud as a real line does, its standard
# output into OUT and its log into LOG; sim_pid is its process id. Waits up to five seconds for
# the link; fails, with the log on standard error, when the simulator did not make it.
start_simulator() {
    local sim="$1" link="$2" out="$3" log="$4"
    shift 4
    rm -f "$link" # a link left by a simulator that was killed
    "$sim" --pace --link "$link" "$@" >"$out" 2>"$log" &
    sim_pid=$!
    for _ in $(seq 50); do
        [ -L "$link" ] && return 0
        kill -0 "$sim_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "scripts/$(basename "$0"): the simulator did not start; its log ($log):" >&2
    cat "$log" >&2
    return 1
}
