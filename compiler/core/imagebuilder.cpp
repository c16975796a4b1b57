// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagebuilder.h"

#include <QtGlobal>

namespace compiler {

void ImageBuilder::start()
{
    m_image.set(0, frame::kDle);
    m_image.set(1, frame::kStx);
    m_image.set(2, 0);
    m_image.set(3, frame::kFill);
    m_image.set(4, frame::kProgramSelector);
    m_writeIndex = kCodeStart;
}

bool ImageBuilder::appendNumber(float value)
{
    // byte by byte, as far as the work area goes; a part written past the write index is
    // overwritten by the next element
    const auto bytes = encodeSingle(value);
    if (!put(m_writeIndex, frame::kNumberMarker))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!put(m_writeIndex + 1 + i, bytes[static_cast<std::size_t>(i)]))
            return false;
    }
    m_writeIndex += 5;
    return true;
}

QByteArrayView ImageBuilder::written() const
{
    return {reinterpret_cast<const char *>(m_image.bytes().data()) + kCodeStart, codeLength()};
}

int ImageBuilder::checksum() const
{
    return frame::checksum(written());
}

void ImageBuilder::finish()
{
    Q_ASSERT(codeLength() >= 1 && codeLength() <= kMaxCodeLength);
    // the code stays where it was written; the frame around it is laid over the work area
    const QByteArray whole = frame::encode(frame::kProgramSelector, written());
    for (qsizetype i = 0; i < whole.size(); ++i)
        m_image.set(int(i), static_cast<std::uint8_t>(whole[i]));
}

} // namespace compiler
