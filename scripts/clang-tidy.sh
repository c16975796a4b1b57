#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy (the checks of .clang-tidy) over the core libraries, in parallel over the
# compile database of a build (build/ci unless named), and fails on any finding.
#   scripts/clang-tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
[ -f "$build/compile_commands.json" ] || { echo "clang-tidy.sh: no $build/compile_commands.json" >&2; exit 2; }
root="$(pwd)"
cores='common|compiler/core|documents/core|link/core|debug/core|app/core'
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -j "$(nproc)" -p "$build" "^$root/($cores)/[^/]*\.cpp\$" >"$log" 2>&1 || true
# clang-tidy's own summary lines ("N warnings generated") are no findings
if grep -E '(warning|error):' "$log"; then
    echo "clang-tidy.sh: findings in the core libraries (above)" >&2
    exit 1
fi
echo "clang-tidy.sh: the core libraries are clean"
