#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, then builds and runs every test twice: the ci build (warnings as
# errors) and the sanitizer build, which also runs each fuzz target for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# every C++ source keeps the repository's format
find app bench common compiler debug documents fuzz link tests tools -name '*.cpp' -o -name '*.h' \
    | xargs clang-format --dry-run --Werror
jobs="$(nproc)"
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
