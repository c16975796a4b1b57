// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourcemap.h"

#include <algorithm>

namespace compiler {

const SourceElement *elementAt(const SourceMap &map, int position)
{
    const auto it = std::lower_bound(map.begin(), map.end(), position,
                                     [](const SourceElement &e, int p) { return e.position < p; });
    return it != map.end() && it->position == position ? &*it : nullptr;
}

} // namespace compiler
