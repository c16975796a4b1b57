#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, builds the tools, and compiles the example program, printing its listing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
build/dev/bin/qz300c compile --image build/dev/example.img examples/blink.qzs
echo
build/dev/bin/qz300c disasm build/dev/example.img
