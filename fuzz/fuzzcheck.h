// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdlib>

namespace fuzzing {

// A property of the code under the fuzzer: a broken one ends the run, so the fuzzer keeps the
// input that broke it.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace fuzzing
