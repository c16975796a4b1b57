// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>

namespace compiler {

// The program frame, as it goes to the device:
//
//   index  0     1     2    3     4         5 .. 4+L   5+L   6+L   7+L   8+L
//        +-----+-----+----+-----+--------+----------+-----+-----+-----+-----+
//        | DLE | STX |  L | FF  | select |   code   | sum hi/lo | DLE | ETX |
//        +-----+-----+----+-----+--------+----------+-----+-----+-----+-----+
//
// L is the number of code bytes (0: no compiled program). The sum runs over the bytes from
// the length byte to the last code byte and is stored high byte first. No byte stuffing.
namespace frame {
// legend: byte value, what it is
inline constexpr std::uint8_t kDle = 0x10; // data link escape, opens and closes every frame
inline constexpr std::uint8_t kStx = 0x02; // start of text, after the opening DLE
inline constexpr std::uint8_t kEtx = 0x03; // end of text, after the closing DLE
inline constexpr std::uint8_t kFill = 0xFF; // fixed byte after the length
inline constexpr std::uint8_t kProgramSelector = 0x00; // selector of a program image
inline constexpr std::uint8_t kNumberMarker = 110; // 'n': four bytes of a single follow
inline constexpr std::uint8_t kStopCode = 115; // 's': the STOP instruction

// The sum of the bytes, each taken unsigned, kept whole.
int checksum(QByteArrayView bytes);
// One whole frame: DLE STX, the length of data (at most 255 bytes), FF, the selector, data,
// the sum of the bytes from the length byte to the last data byte, high byte first, DLE ETX.
// The program frame has selector 00 and the code as its data; a monitor request has the
// channel's code as its selector.
QByteArray encode(std::uint8_t selector, QByteArrayView data);
} // namespace frame

inline constexpr int kImageSize = 513; // the compiler's work area, indices 0 to 512
inline constexpr int kCodeStart = 5; // index of the first code byte
inline constexpr int kMaxCodeLength = 241; // the device's program memory
inline constexpr int kFrameOverhead = 9; // header, checksum and trailer

// The compiled program: the 513-byte work area with one frame from index 0.
class ProgramImage
{
public:
    ProgramImage() { m_bytes.fill(0); }
    // The first 513 bytes of a frame or of a whole work area, as a file or the device holds
    // them; the rest of the work area stays 0 and bytes past it are dropped.
    static ProgramImage fromBytes(QByteArrayView bytes);

    std::uint8_t at(int index) const { return m_bytes.at(static_cast<std::size_t>(index)); }
    void set(int index, std::uint8_t value) { m_bytes.at(static_cast<std::size_t>(index)) = value; }

    // Byte 2: the code length, 0 when no compiled program is present.
    int codeLength() const { return m_bytes[2]; }
    bool isCompiled() const { return codeLength() != 0; }
    // The frame, bytes 0 to L + 8 (empty when no compiled program is present).
    QByteArray frameBytes() const;
    // The code, bytes 5 to L + 4.
    QByteArray code() const;
    const std::array<std::uint8_t, kImageSize> &bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, kImageSize> m_bytes;
};

// The four bytes of a single-precision number, least significant first.
std::array<std::uint8_t, 4> encodeSingle(float value);

// The single held in bytes p to p + 3 (IEEE 754 binary32, least significant byte first);
// nullopt when fewer than four bytes lie there.
std::optional<float> PackSng(QByteArrayView bytes, qsizetype p);

// A double rounded to the nearest single, ties to even; beyond the single range an infinity.
float roundToSingle(double value);

} // namespace compiler
