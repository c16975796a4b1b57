// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <chrono>

namespace common {

// Returns after the given time on the monotonic clock without handling a single event: nothing
// repaints, no timer fires and no input is taken meanwhile. Midnight or a change of the wall
// clock does not shorten or lengthen it.
void Delay(std::chrono::milliseconds duration);

} // namespace common
