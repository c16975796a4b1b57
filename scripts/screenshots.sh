#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# Takes the README's pictures of the desktop tool (docs/screenshots/*.png): builds the tool, starts
# a virtual display of its own (Xvfb, on a display number it picks itself) and the device
# simulator, and runs qz300-screenshots there, which works through a session with the menus and
# saves one picture per step. Nothing is typed into or taken from any other display.
#
#   scripts/screenshots.sh [OUT_DIR]     (default docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$(realpath -m "${1:-docs/screenshots}")"
build="$root/build/dev"
# shellcheck source=scripts/lib/processes.sh
. scripts/lib/processes.sh

scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target qz300-screenshots qz300-sim

work="$(mktemp -d)"
xvfb_pid=""
sim_pid=""
cleanup() {
    stop_started "$sim_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# a display of our own: Xvfb writes the number it chose to fd 3
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "scripts/screenshots.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
display=":$(head -n1 "$work/display")"

link="$work/qz300-sim.tty"
start_simulator "$build/bin/qz300-sim" "$link" "$work/sim.out" "$work/sim.log" --quiet || exit 1

mkdir -p "$out"
# the fonts and look of a plain desktop, whatever this session has set
env -u QT_QPA_PLATFORM -u QT_STYLE_OVERRIDE -u QT_SCALE_FACTOR DISPLAY="$display" \
    XDG_RUNTIME_DIR="$work" LC_ALL=C.UTF-8 \
    "$build/tests/qz300-screenshots" --port "$link" --out "$out"
echo "pictures in $out:"
ls -l "$out"
