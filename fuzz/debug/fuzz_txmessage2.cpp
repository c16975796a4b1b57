// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The write request on any text: a frame, when there is one, is 13 bytes with a sum that
// matches, and its value is the number the text reads as.
#include "compiler/core/programimage.h"
#include "debug/core/monitorprotocol.h"
#include "debug/core/valuetext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const debug::WriteRequest request = debug::TxMessage2(std::int16_t(data[0]), text);
    if (request.outcome != debug::WriteOutcome::Sent)
        return request.frame.isEmpty() ? 0 : (__builtin_trap(), 0);
    const QByteArray &f = request.frame;
    if (f.size() != 13 || f.at(0) != 0x10 || f.at(1) != 0x02 || f.at(2) != 4 || f.at(11) != 0x10
        || f.at(12) != 0x03 || std::uint8_t(f.at(4)) != data[0])
        __builtin_trap();
    int sum = 0;
    for (int i = 2; i <= 8; ++i)
        sum += std::uint8_t(f.at(i));
    if (std::uint8_t(f.at(9)) != sum / 256 || std::uint8_t(f.at(10)) != sum % 256)
        __builtin_trap();
    const debug::DecimalText read = debug::readDecimal(text);
    const float sent = *compiler::PackSng(f, 5);
    if (read.error != debug::DecimalError::None || sent != compiler::roundToSingle(read.value))
        __builtin_trap();
    // the text that the mA box hands on reads back to the same number
    const debug::DecimalText again
        = debug::readDecimal(debug::decimalText(read.value, QLocale::c()));
    if (again.error != debug::DecimalError::None || again.value != read.value)
        __builtin_trap();
    return 0;
}
