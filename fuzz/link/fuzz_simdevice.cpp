// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The simulated device against any bytes on its line: it must never answer more than it may
// (an acknowledgement per five bytes of a program frame, a reply per read request) and must
// store only sound frames.

#include "fuzz/fuzzcheck.h"
#include "tools/sim/simdevice.h"

#include <cstdint>
#include <cstdlib>

using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    sim::SimConfig config;
    config.faults = sim::Faults::fromInt(data[0] & 0x3E); // every fault but silent
    sim::SimDevice device(config);
    std::chrono::milliseconds now {0};
    std::size_t p = 1;
    qsizetype fed = 0;
    qsizetype answered = 0;
    while (p < size) {
        const std::size_t n = std::min<std::size_t>(1 + data[p] % 40, size - p);
        now += std::chrono::milliseconds(data[p] & 0xC0 ? 1 : 700);
        const auto outputs = device.feed(
            QByteArrayView(reinterpret_cast<const char *>(data + p), static_cast<qsizetype>(n)),
            now);
        fed += static_cast<qsizetype>(n);
        for (const sim::Output &o : outputs)
            answered += o.bytes.size();
        p += n;
    }
    // at most an acknowledgement per five bytes and a reply per nine
    check(answered <= (fed / 5) * 9 + (fed / 9) * config.longReplySize);
    if (!device.storedFrame().isEmpty())
        check(sim::SimDevice::frameIsSound(device.storedFrame()));
    return 0;
}
