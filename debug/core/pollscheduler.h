// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorprotocol.h"

#include <cstdint>
#include <optional>

#include <QString>

namespace debug {

// The poll cycle without port or timer: which channel to ask next, and the retry rule. A
// channel is asked at most six times in a row (its first request and five repeats) before the
// poll moves on; the error count is shared by all channels.
class PollScheduler
{
public:
    explicit PollScheduler(ChannelTable table);

    // What to do after a tick: the channel to request, and the retry text when there is one.
    struct Step
    {
        int request = 0;
        std::optional<QString> statusText;
    };

    // The poll starts at channel 0; returns the first channel to request.
    int start();

    // One tick, given the reply check's result (1: a reply with a good checksum was taken).
    Step onTick(int rxResult);

    int CurrentChannel() const { return m_CurrentChannel; }
    int ErrorCount() const { return m_ErrorCount; }

    static constexpr int kMaxRepeats = 5;

private:
    void advance();

    ChannelTable m_table;
    std::int16_t m_CurrentChannel = 0;
    std::int16_t m_ErrorCount = 0;
};

} // namespace debug
