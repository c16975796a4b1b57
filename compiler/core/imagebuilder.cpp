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
    m_checksum = 0;
}

bool ImageBuilder::put(int index, std::uint8_t value)
{
    if (index < 0 || index >= kImageSize)
        return false;
    m_image.set(index, value);
    return true;
}

bool ImageBuilder::appendCode(std::uint8_t code)
{
    if (!put(m_writeIndex, code))
        return false;
    m_checksum += code;
    ++m_writeIndex;
    return true;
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
    m_checksum += frame::kNumberMarker;
    for (const std::uint8_t b : bytes)
        m_checksum += b;
    m_writeIndex += 5;
    return true;
}

void ImageBuilder::finish()
{
    const int length = codeLength();
    Q_ASSERT(length >= 1 && length <= kMaxCodeLength);
    m_image.set(2, static_cast<std::uint8_t>(length));
    const int sum = m_checksum + length + frame::kFill + frame::kProgramSelector;
    m_image.set(m_writeIndex, static_cast<std::uint8_t>(sum >> 8));
    m_image.set(m_writeIndex + 1, static_cast<std::uint8_t>(sum & 0xFF));
    m_image.set(m_writeIndex + 2, frame::kDle);
    m_image.set(m_writeIndex + 3, frame::kEtx);
}

} // namespace compiler
