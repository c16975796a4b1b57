// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/comparebody.h"

#include "compiler/core/programimage.h"

namespace devicelink {

bool sameProgramBody(const compiler::ProgramImage &image, QByteArrayView received)
{
    const int end = compiler::kCodeStart + image.codeLength();
    for (int i = compiler::kCodeStart; i < end; ++i) {
        if (i >= received.size() || static_cast<std::uint8_t>(received.at(i)) != image.at(i))
            return false;
    }
    return true;
}

} // namespace devicelink
