#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Installs what is needed, builds the tools, and starts the desktop tool QZ300 against the device
# simulator: qz300-sim runs on a pseudo-terminal behind the link build/dev/qz300-sim.tty,
# Ports.cnf in the build's program folder (build/dev/bin) points COM1 at it, and QZ300 keeps its
# window settings in build/dev/QZ300.conf, so the user's own settings are never touched. Closing
# the tool stops the simulator this script started.
#
#   scripts/run.sh [QZ300 options]            the desktop tool against the simulator
#   scripts/run.sh --device /dev/ttyUSB0 ...  the desktop tool against a real device on COM1
#   scripts/run.sh --listing                  no window: compile the example, print its listing
#                                             and the disassembly of the image
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build/dev"
bin="$build/bin"
# shellcheck source=scripts/lib/processes.sh
. scripts/lib/processes.sh

usage() {
    sed -n '/^#   scripts/s/^# *//p' "$0"
}

mode=desktop
device=""
while (($#)); do
    case "$1" in
        --listing) mode=listing; shift ;;
        --device)
            [ $# -ge 2 ] || { echo "scripts/run.sh: --device needs a device path" >&2; exit 2; }
            device="$2"; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        --) shift; break ;;
        *) break ;; # the rest goes to QZ300
    esac
done

# A desktop tool needs a display; say how to get one before spending time on the build.
if [ "$mode" = desktop ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] \
        && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'EOF'
scripts/run.sh: there is no display to show the QZ300 window on.
Run it on a virtual display (the xvfb package, which scripts/setup.sh installs):
    xvfb-run -a scripts/run.sh
or, without any window, compile the example program and print its listing:
    scripts/run.sh --listing
EOF
    exit 3
fi

scripts/setup.sh
cmake --preset dev >/dev/null
targets=(QZ300 qz300c qz300-sim)
# the help file is built where its compiler (fp-utils) is installed
if ninja -C "$build" -t targets all 2>/dev/null | grep -q '^help_file:'; then
    targets+=(help_file)
fi
cmake --build --preset dev -j "$(nproc)" --target "${targets[@]}"

if [ "$mode" = listing ]; then
    "$bin/qz300c" compile --image "$build/example.img" examples/blink.qzs
    echo
    exec "$bin/qz300c" disasm "$build/example.img"
fi

# What this script started, stopped by process id when it ends, however it ends.
sim_pid=""
tool_pid=""
stop_run() {
    stop_started "$tool_pid" "$sim_pid"
    tool_pid=""
    sim_pid=""
}
trap stop_run EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# One run at a time per build folder: the simulator's link and Ports.cnf are this run's.
exec 9>"$build/run.lock"
if ! flock -n 9; then
    echo "scripts/run.sh: the tool already runs from $build (close it first)" >&2
    exit 1
fi

if [ -z "$device" ]; then
    link="$build/qz300-sim.tty"
    simlog="$build/qz300-sim.log"
    start_simulator "$bin/qz300-sim" "$link" "$build/qz300-sim.out" "$simlog" || exit 1
    device="$link"
    echo "qz300-sim (pid $sim_pid) is the device on $(readlink "$link"), linked as $link;"
    echo "its frame log: $simlog"
fi

# COM1 is the device (the simulator, or the one given); COM2 stays the machine's second port.
printf '"%s"\r\n' "$device" >"$bin/Ports.cnf"
echo "COM1 of the tool: $device (written to $bin/Ports.cnf)"

# Not exec, and waited for in the background: a signal to this script reaches the trap at once,
# and the trap ends the tool and the simulator.
"$bin/QZ300" --settings "$build/QZ300.conf" "$@" &
tool_pid=$!
status=0
wait "$tool_pid" || status=$?
tool_pid=""
exit "$status"
