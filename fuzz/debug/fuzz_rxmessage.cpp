// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The reply check on any bytes: the first byte picks the channel, the rest is what the port
// held at the tick. It must never read outside the receive buffer, and what it reports must
// hang together.
#include "debug/core/monitorprotocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static debug::MonitorReceiver receiver(debug::InitChannels(), QLocale::c());
    if (size < 1)
        return 0;
    const int channel = data[0] % debug::kChannelCount;
    const QByteArrayView rx(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const debug::RxOutcome outcome = receiver.RxMessage(channel, rx);

    const bool taken = rx.size() > 0 && rx.size() <= debug::kMaxReplyBytes;
    if (!taken && (outcome.result != 0 || outcome.statusText))
        __builtin_trap(); // nothing waiting, or too much: no reply and no word about it
    if (taken && !outcome.statusText)
        __builtin_trap(); // every taken reply says something
    if (outcome.result == 0 && !outcome.fields.isEmpty())
        __builtin_trap(); // a failed check shows no value
    if (outcome.fields.size() > 2)
        __builtin_trap();
    for (const debug::RxOutcome::Field &field : outcome.fields) {
        if (field.index < 0 || field.index >= debug::kFieldCount || field.text.isEmpty())
            __builtin_trap();
    }
    return 0;
}
