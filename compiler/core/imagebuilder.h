// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/programimage.h"

#include <cstdint>

namespace compiler {

// Writes a program into a ProgramImage, element by element:
//
//   start()            DLE STX 0 FF 00            write index 5, sum 0
//   appendCode(c)      c                          one code byte
//   appendNumber(v)    6E b0 b1 b2 b3             a single, least significant byte first
//   finish()           L .. sum-hi sum-lo DLE ETX once STOP was written within the limit
//
// Writes go anywhere in the 513-byte work area; an element that does not fit there is refused
// (the caller reports it) and leaves the write index as it was. The size limit
// is the caller's to check, after the last element. The sum is kept whole, never wrapped: with
// 241 code bytes it stays below 65536, the most the two checksum bytes hold.
class ImageBuilder
{
public:
    explicit ImageBuilder(ProgramImage &image) : m_image(image) { }

    // The header, with byte 2 at 0: from here on the image holds no compiled program.
    void start();
    // False when the byte would lie past the work area.
    bool appendCode(std::uint8_t code)
    {
        if (!put(m_writeIndex, code))
            return false;
        ++m_writeIndex;
        return true;
    }
    // False when the five bytes would not all lie in the work area.
    bool appendNumber(float value);
    // Length, checksum and trailer; only for a code length of 1 to 241.
    void finish();

    int writeIndex() const { return m_writeIndex; }
    int codeLength() const { return m_writeIndex - kCodeStart; }
    // The sum of the code bytes written so far.
    int checksum() const;

private:
    bool put(int index, std::uint8_t value)
    {
        if (index < 0 || index >= kImageSize)
            return false;
        m_image.set(index, value);
        return true;
    }
    QByteArrayView written() const;

    ProgramImage &m_image;
    int m_writeIndex = kCodeStart;
};

} // namespace compiler
