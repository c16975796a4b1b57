// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/samplering.h"

namespace debug {

SampleRing::SampleRing(std::size_t capacity) : m_capacity(capacity < 1 ? 1 : capacity)
{
    // reserved, not touched: the pages become resident as the session fills them
    m_samples.reserve(m_capacity);
}

void SampleRing::append(const Sample &sample)
{
    ++m_appended;
    if (m_samples.size() < m_capacity) {
        m_samples.push_back(sample);
        return;
    }
    m_samples[m_head] = sample;
    m_head = m_head + 1 == m_capacity ? 0 : m_head + 1;
}

void SampleRing::clear()
{
    m_samples.clear();
    m_head = 0;
    m_appended = 0;
}

std::size_t SampleRing::lowerBound(qint64 time) const
{
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (at(mid).time < time)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace debug
