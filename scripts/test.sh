#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is needed, checks the format and the includes, then builds and runs every test
# twice: the ci build (warnings as errors; clang-tidy on the core libraries) and the sanitizer
# build, which also runs each fuzz target for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# every C++ source keeps the repository's format
find app bench common compiler debug documents fuzz link tests tools -name '*.cpp' -o -name '*.h' \
    | xargs clang-format --dry-run --Werror
jobs="$(nproc)"
cmake --preset ci
# every #include "…" names a header of the target itself or of a library it links
python3 scripts/check-includes.py build/ci
cmake --build --preset ci -j "$jobs"
# the core libraries pass clang-tidy (.clang-tidy), over the ci build's compile database
scripts/clang-tidy.sh build/ci
ctest --preset ci -j "$jobs"
cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
