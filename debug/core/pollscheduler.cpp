// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/pollscheduler.h"

namespace debug {

PollScheduler::PollScheduler(ChannelTable table) : m_table(std::move(table)) { }

int PollScheduler::start()
{
    m_CurrentChannel = 0;
    m_ErrorCount = 0;
    return m_CurrentChannel;
}

void PollScheduler::advance()
{
    m_CurrentChannel = std::int16_t((m_CurrentChannel + 1) % kChannelCount);
}

PollScheduler::Step PollScheduler::onTick(int rxResult)
{
    Step step;
    if (rxResult == 1) {
        // every reply with a good checksum clears the count, a status reply included
        m_ErrorCount = 0;
        advance();
    } else if (m_ErrorCount >= kMaxRepeats) {
        // sixth miss in a row: move on, leaving the reply check's status text as it is
        advance();
        m_ErrorCount = 0;
    } else {
        ++m_ErrorCount;
        step.statusText = statusUnableToRead(m_table.ChannelName[std::size_t(m_CurrentChannel)]);
    }
    step.request = m_CurrentChannel;
    return step;
}

} // namespace debug
