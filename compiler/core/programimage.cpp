// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/programimage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace compiler {

int frame::checksum(QByteArrayView bytes)
{
    int sum = 0;
    for (const char b : bytes)
        sum += static_cast<std::uint8_t>(b);
    return sum;
}

QByteArray frame::encode(std::uint8_t selector, QByteArrayView data)
{
    Q_ASSERT(data.size() <= 255);
    QByteArray f;
    f.reserve(kFrameOverhead + data.size());
    f.append(char(kDle)).append(char(kStx));
    f.append(char(data.size())).append(char(kFill)).append(char(selector));
    f.append(data);
    const int sum = checksum(QByteArrayView(f).sliced(2));
    f.append(char(sum >> 8)).append(char(sum & 0xFF));
    f.append(char(kDle)).append(char(kEtx));
    return f;
}

ProgramImage ProgramImage::fromBytes(QByteArrayView bytes)
{
    ProgramImage image;
    const qsizetype n = std::min<qsizetype>(bytes.size(), kImageSize);
    for (qsizetype i = 0; i < n; ++i)
        image.m_bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return image;
}

QByteArray ProgramImage::frameBytes() const
{
    if (!isCompiled())
        return {};
    return {reinterpret_cast<const char *>(m_bytes.data()), codeLength() + kFrameOverhead};
}

QByteArray ProgramImage::code() const
{
    return {reinterpret_cast<const char *>(m_bytes.data()) + kCodeStart, codeLength()};
}

std::array<std::uint8_t, 4> encodeSingle(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::optional<float> PackSng(QByteArrayView bytes, qsizetype p)
{
    if (p < 0 || p > bytes.size() - 4)
        return std::nullopt;
    const auto b = [&](qsizetype i) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[p + i]));
    };
    // sign: bit 7 of b3; exponent: 7 bits of b3 and bit 7 of b2; significand: the other 23
    const std::uint32_t bits = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    return std::bit_cast<float>(bits);
}

float roundToSingle(double value)
{
    // the conversion rounds to nearest, ties to even, and overflows to an infinity
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        // values that still round down to FLT_MAX stay finite
        const double limit = 0x1.ffffffp127; // halfway between FLT_MAX and 2^128
        if (std::fabs(value) >= limit)
            return std::copysign(std::numeric_limits<float>::infinity(),
                                 static_cast<float>(value > 0 ? 1 : -1));
    }
    return static_cast<float>(value);
}

} // namespace compiler
