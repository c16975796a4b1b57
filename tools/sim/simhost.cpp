// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/sim/simhost.h"

#include "tools/sim/simdevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {
// Timers wake to the millisecond: a byte due this little ahead goes now rather than after one
// more wake-up.
constexpr qint64 kEarlyNs = 200'000;
} // namespace

SimHost::SimHost(int masterFd, SimDevice &device, QObject *parent)
    : QObject(parent), m_fd(masterFd), m_device(device),
      m_readable(masterFd, QSocketNotifier::Read), m_writable(masterFd, QSocketNotifier::Write)
{
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_writable.setEnabled(false);
    connect(&m_readable, &QSocketNotifier::activated, this, &SimHost::readMaster);
    connect(&m_writable, &QSocketNotifier::activated, this, &SimHost::flushUnwritten);
    connect(&m_timer, &QTimer::timeout, this, &SimHost::tick);
}

SimHost::~SimHost()
{
    stop();
}

void SimHost::stop()
{
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    m_timer.stop();
    m_incoming.clear();
    m_outgoing.clear();
    m_unwritten.clear();
}

void SimHost::readMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            m_bytesIn += n;
            const qint64 now = m_clock.nsecsElapsed();
            for (ssize_t i = 0; i < n; ++i) {
                if (m_paced) {
                    // the byte has crossed the line once its ten bits have
                    m_inLineFreeNs = std::max(now, m_inLineFreeNs) + kByteNs;
                    m_incoming.push_back(Due {m_inLineFreeNs, buffer[i]});
                } else {
                    deliver(buffer[i], now);
                }
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // no slave side open (EIO) or the end: look again a little later instead of spinning
        m_readable.setEnabled(false);
        QTimer::singleShot(50, this, [this] { m_readable.setEnabled(true); });
        break;
    }
    tick();
}

void SimHost::deliver(char byte, qint64 atNs)
{
    const auto at = std::chrono::milliseconds(atNs / 1'000'000);
    const std::vector<Output> outputs = m_device.feed(QByteArrayView(&byte, 1), at);
    for (const Output &o : outputs) {
        const qint64 start = atNs + std::chrono::nanoseconds(o.delay).count();
        if (m_paced) {
            // one byte after the other on the line, each complete after its ten bits
            qint64 t = std::max(start, m_outLineFreeNs);
            for (const char c : o.bytes) {
                t += kByteNs;
                m_outgoing.push_back(Due {t, c});
            }
            m_outLineFreeNs = t;
        } else {
            // keep time order: a late answer may be overtaken by none, but stays behind
            // what is already due earlier
            for (const char c : o.bytes) {
                const Due d {start, c};
                const auto pos
                    = std::upper_bound(m_outgoing.begin(), m_outgoing.end(), d,
                                       [](const Due &a, const Due &b) { return a.atNs < b.atNs; });
                m_outgoing.insert(pos, d);
            }
        }
    }
}

void SimHost::tick()
{
    const qint64 now = m_clock.nsecsElapsed() + kEarlyNs;
    while (!m_incoming.empty() && m_incoming.front().atNs <= now) {
        const Due d = m_incoming.front();
        m_incoming.pop_front();
        deliver(d.byte, d.atNs);
    }
    writeDue();
    rearm();
}

void SimHost::writeDue()
{
    const qint64 now = m_clock.nsecsElapsed() + kEarlyNs;
    while (!m_outgoing.empty() && m_outgoing.front().atNs <= now) {
        m_unwritten.append(m_outgoing.front().byte);
        m_outgoing.pop_front();
    }
    flushUnwritten();
}

void SimHost::flushUnwritten()
{
    while (!m_unwritten.isEmpty()) {
        const ssize_t n
            = ::write(m_fd, m_unwritten.constData(), static_cast<size_t>(m_unwritten.size()));
        if (n > 0) {
            m_bytesOut += n;
            m_unwritten.remove(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break; // full (EAGAIN), or nobody reads: try again when it can take more
        }
    }
    m_writable.setEnabled(!m_unwritten.isEmpty());
}

void SimHost::rearm()
{
    qint64 next = -1;
    if (!m_incoming.empty())
        next = m_incoming.front().atNs;
    if (!m_outgoing.empty())
        next = next < 0 ? m_outgoing.front().atNs : std::min(next, m_outgoing.front().atNs);
    if (next < 0) {
        m_timer.stop();
        return;
    }
    const qint64 waitNs = next - m_clock.nsecsElapsed();
    const int ms = waitNs <= 0 ? 0 : static_cast<int>(waitNs / 1'000'000);
    m_timer.start(ms);
}

} // namespace sim
