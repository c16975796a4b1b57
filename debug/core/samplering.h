// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QtGlobal>

namespace debug {

// What one tick of the poll found for the channel it had asked.
enum class SampleKind : std::uint8_t {
    Value, // a reply with the channel's value
    StatusReply, // a reply reporting a read error: the device answered, without a value
    Silent, // nothing arrived
    Garbled, // bytes arrived, but no reply with a good checksum among them: a lost reply
};

struct Sample
{
    qint64 time = 0; // milliseconds since the epoch, never decreasing within a session
    float value = 0.0f; // the device's value when kind is Value
    std::uint8_t channel = 0;
    SampleKind kind = SampleKind::Silent;
    bool gaveUp = false; // a miss that was the channel's sixth ask in a row: the poll moved on
};
static_assert(sizeof(Sample) == 16);

// The session's samples, one per tick, oldest first. Once full, each new sample takes the
// place of the oldest, so the memory is the capacity's and no more, however long it runs.
class SampleRing
{
public:
    static constexpr std::size_t kCapacity
        = std::size_t {8} * 3600 * 10; // 8 hours at 10 ticks a second

    explicit SampleRing(std::size_t capacity = kCapacity);

    void append(const Sample &sample);
    void clear();

    std::size_t size() const { return m_samples.size(); }
    std::size_t capacity() const { return m_capacity; }
    bool empty() const { return m_samples.empty(); }
    // every sample appended since the start, the dropped ones included
    std::uint64_t appended() const { return m_appended; }

    // The i-th oldest sample kept, 0 <= i < size().
    const Sample &at(std::size_t i) const
    {
        const std::size_t k = m_head + i;
        return m_samples[k < m_samples.size() ? k : k - m_samples.size()];
    }
    const Sample &newest() const { return at(size() - 1); }

    // The index of the first sample at or after time, size() when there is none.
    std::size_t lowerBound(qint64 time) const;

    // The bytes the samples take once the ring is full.
    std::size_t bytes() const { return m_capacity * sizeof(Sample); }

private:
    std::vector<Sample> m_samples;
    std::size_t m_capacity;
    std::size_t m_head = 0; // the oldest sample's slot once the ring is full
    std::uint64_t m_appended = 0;
};

} // namespace debug
