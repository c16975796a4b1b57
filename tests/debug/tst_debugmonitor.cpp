// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/debugmonitor.h"
#include "debug/core/valuetext.h"
#include "tests/support/memorychannel.h"
#include "tools/sim/simmonitor.h"

#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::DebugMonitor;
using debug::WriteOutcome;

namespace {

// The monitor on a memory channel, with the simulated device answering behind it unless it
// is told to stay silent. Ticks are driven by hand: the real timer is set far beyond the run.
struct Rig
{
    explicit Rig(bool answering = true)
    {
        auto owned = std::make_unique<testsupport::MemoryChannel>();
        channel = owned.get();
        if (answering) {
            // the second half of a split reply comes just before the answer to the next
            // request, that is after the tick that took the first half
            channel->responder = [this](const QByteArray &written) {
                QByteArray out = std::exchange(later, QByteArray());
                out += sim.feed(written);
                later = sim.takeLater();
                return out;
            };
        }
        monitor = std::make_unique<DebugMonitor>(std::move(owned),
                                                 QLocale(QLocale::English, QLocale::UnitedStates));
        monitor->setTickInterval(std::chrono::hours(1));
    }

    static void settle() { QCoreApplication::processEvents(); }

    // One poll tick: what has arrived is checked, the next request goes out.
    void tick()
    {
        settle();
        monitor->TimerRX_Timer();
    }

    void start()
    {
        QCOMPARE(monitor->start(devicelink::PortSpec {u"/dev/pts/77"_s}),
                 devicelink::ChannelError::None);
    }

    // The channels the requests written so far asked for, in order.
    QList<int> requested() const
    {
        const debug::ChannelTable table = debug::InitChannels();
        QList<int> channels;
        for (const QByteArray &w : channel->writes) {
            for (int c = 0; c < debug::kChannelCount; ++c) {
                if (w == debug::TxMessage(table, c))
                    channels.append(c);
            }
        }
        return channels;
    }

    sim::SimMonitor sim;
    QByteArray later;
    testsupport::MemoryChannel *channel = nullptr;
    std::unique_ptr<DebugMonitor> monitor;
};

} // namespace

class tst_DebugMonitor : public QObject
{
    Q_OBJECT
private slots:
    void startOpensThePortAndAsksForChannel0();
    void answeringDeviceIsPolledInOrder();
    void silentDeviceFollowsTheRetryRule();
    void moreThan500BytesIsNoReply();
    void faultsOfTheDevice_data();
    void faultsOfTheDevice();
    void strayBytesDoNotMatter();
    void statusReplyMovesOn();
    void writesReadBack();
    void refusedWriteSendsNothing();
    void portThatCannotBeOpened();
    void stopClosesThePort();
    void portLostStopsThePoll_data();
    void portLostStopsThePoll();
    void realTimerTicks();
    void passesAndSamples();
    void silenceFailsChannelsAndAnswersClearThem();
};

void tst_DebugMonitor::startOpensThePortAndAsksForChannel0()
{
    Rig rig;
    QSignalSpy status(rig.monitor.get(), &DebugMonitor::statusTextChanged);
    rig.start();
    QCOMPARE(rig.channel->opens.size(), 1);
    QCOMPARE(rig.channel->opens.first().devicePath, u"/dev/pts/77"_s);
    QCOMPARE(rig.requested(), QList<int> {0});
    QVERIFY(rig.monitor->isTimerEnabled());
    QCOMPARE(rig.monitor->TimerRX().timerType(), Qt::PreciseTimer);
    // replies are taken at the tick, so the port need not tell of each byte: the rig's channel
    // then holds the device's bytes until the tick collects them, as the serial port does
    QVERIFY(rig.channel->isPolled());
    QCOMPARE(rig.monitor->CurrentChannel(), 0);
    // a second start while running changes nothing
    rig.start();
    QCOMPARE(rig.channel->opens.size(), 1);
    QCOMPARE(rig.channel->writes.size(), 1);
    QCOMPARE(status.size(), 0);
}

void tst_DebugMonitor::answeringDeviceIsPolledInOrder()
{
    Rig rig;
    rig.start();
    QSignalSpy fields(rig.monitor.get(), &DebugMonitor::fieldTextChanged);
    for (int tick = 0; tick < 14; ++tick) {
        rig.tick();
        QCOMPARE(rig.monitor->statusText(),
                 debug::statusReadOk(debug::InitChannels().ChannelName[std::size_t(tick)]));
    }
    for (int tick = 0; tick < 16; ++tick)
        rig.tick();
    QList<int> expected;
    for (int i = 0; i <= 30; ++i)
        expected.append(i % 14);
    QCOMPARE(rig.requested(), expected);
    QCOMPARE(rig.monitor->counters().replies, 30u);
    QCOMPARE(rig.monitor->counters().misses, 0u);
    for (int field = 0; field < debug::kFieldCount; ++field)
        QVERIFY2(!rig.monitor->fieldText(field).isEmpty(), qPrintable(QString::number(field)));
    QVERIFY(!fields.isEmpty());
    // analog in 1 moves between 4 and 16 mA
    const double milliamps = rig.monitor->fieldText(0).toDouble();
    QVERIFY(milliamps >= 4.0 && milliamps <= 16.0);
}

void tst_DebugMonitor::silentDeviceFollowsTheRetryRule()
{
    Rig rig(false);
    rig.start();
    const debug::ChannelTable table = debug::InitChannels();
    QList<int> expected {0};
    for (int channel = 0; channel < 14; ++channel) {
        const QString retry = u"ERROR:Unable to read "_s + table.ChannelName[std::size_t(channel)];
        for (int miss = 1; miss <= 5; ++miss) {
            rig.tick();
            QCOMPARE(rig.monitor->statusText(), retry);
            QCOMPARE(rig.monitor->ErrorCount(), miss);
            expected.append(channel);
        }
        rig.tick(); // the sixth miss: on to the next channel, the text stays
        QCOMPARE(rig.monitor->statusText(), retry);
        QCOMPARE(rig.monitor->CurrentChannel(), (channel + 1) % 14);
        expected.append((channel + 1) % 14);
    }
    QCOMPARE(rig.requested(), expected);
    for (int field = 0; field < debug::kFieldCount; ++field)
        QVERIFY(rig.monitor->fieldText(field).isEmpty());
}

void tst_DebugMonitor::moreThan500BytesIsNoReply()
{
    Rig rig(false);
    rig.start();
    rig.channel->inject(QByteArray(300, '\x55'));
    rig.channel->inject(QByteArray(300, '\x55'));
    rig.tick();
    QCOMPARE(rig.monitor->statusText(), u"ERROR:Unable to read analog in 1"_s);
    QCOMPARE(rig.monitor->ErrorCount(), 1);
    // everything was taken: the next tick finds nothing at all
    rig.tick();
    QCOMPARE(rig.monitor->ErrorCount(), 2);
}

void tst_DebugMonitor::faultsOfTheDevice_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("sixthText"); // what stays after the sixth failed tick
    QTest::newRow("bad checksum") << 0 << u"QZ300 bad crc "_s;
    QTest::newRow("split reply") << 1 << u"Incomplete message"_s;
}

void tst_DebugMonitor::faultsOfTheDevice()
{
    QFETCH(int, fault);
    QFETCH(QString, sixthText);
    Rig rig;
    (fault == 0 ? rig.sim.faults.badChecksum : rig.sim.faults.splitReply) = true;
    rig.start();
    for (int miss = 1; miss <= 5; ++miss) {
        rig.tick();
        QCOMPARE(rig.monitor->statusText(), u"ERROR:Unable to read analog in 1"_s);
    }
    rig.tick();
    QCOMPARE(rig.monitor->statusText(), sixthText);
    QCOMPARE(rig.monitor->CurrentChannel(), 1);
    QVERIFY(rig.monitor->fieldText(0).isEmpty());
}

void tst_DebugMonitor::strayBytesDoNotMatter()
{
    Rig rig;
    rig.sim.faults.strayBytes = true;
    rig.start();
    for (int tick = 0; tick < 14; ++tick)
        rig.tick();
    QCOMPARE(rig.monitor->counters().misses, 0u);
    QCOMPARE(rig.monitor->statusText(), u"read  digital out 2  OK"_s);
}

void tst_DebugMonitor::statusReplyMovesOn()
{
    Rig rig;
    rig.sim.faults.statusReplyChannels = {8};
    rig.start();
    for (int tick = 0; tick < 9; ++tick)
        rig.tick();
    QCOMPARE(rig.monitor->statusText(), u"read error  register 3"_s);
    QCOMPARE(rig.monitor->CurrentChannel(), 9);
    QCOMPARE(rig.monitor->ErrorCount(), 0);
    QVERIFY(rig.monitor->fieldText(8).isEmpty());
    QVERIFY(!rig.monitor->fieldText(7).isEmpty());
}

void tst_DebugMonitor::writesReadBack()
{
    Rig rig;
    rig.start();
    rig.monitor->suspend();
    QVERIFY(!rig.monitor->isTimerEnabled());
    // 10 mA on analog out 1 arrives as 0,5; "FALSE" on digital out 1 as 1
    QCOMPARE(rig.monitor->TxMessage2(0x11, u"0,5"_s), WriteOutcome::Sent);
    QVERIFY(rig.monitor->isTimerEnabled());
    QCOMPARE(rig.channel->writes.last().toHex(' '),
             QByteArray("10 02 04 ff 11 00 00 00 3f 01 53 10 03"));
    QCOMPARE(rig.monitor->TxMessage2(0x12, u"1"_s), WriteOutcome::Sent);
    rig.monitor->resume();
    // the write replies land in the next tick with the pending reply: the first frame counts
    for (int tick = 0; tick < 14; ++tick)
        rig.tick();
    QCOMPARE(rig.monitor->fieldText(16), u"0.500"_s);
    QCOMPARE(rig.monitor->fieldText(4), u"10.000"_s);
    QCOMPARE(rig.monitor->fieldText(18), u"FALSE"_s);
    rig.monitor->TxMessage2(0x12, u"0"_s);
    for (int tick = 0; tick < 14; ++tick)
        rig.tick();
    QCOMPARE(rig.monitor->fieldText(18), u"TRUE"_s);
}

void tst_DebugMonitor::refusedWriteSendsNothing()
{
    Rig rig;
    rig.start();
    rig.monitor->suspend();
    const qsizetype before = rig.channel->writes.size();
    QCOMPARE(rig.monitor->TxMessage2(0x11, u"abc"_s), WriteOutcome::NotNumeric);
    QCOMPARE(rig.monitor->TxMessage2(0x11, u"1e39"_s), WriteOutcome::NotConvertible);
    QCOMPARE(rig.channel->writes.size(), before);
    QVERIFY(!rig.monitor->isTimerEnabled());
    // a closed port takes nothing, and the timer stays off
    rig.channel->close();
    QCOMPARE(rig.monitor->TxMessage2(0x11, u"1"_s), WriteOutcome::PortError);
    QVERIFY(!rig.monitor->isTimerEnabled());
}

void tst_DebugMonitor::portThatCannotBeOpened()
{
    Rig rig;
    rig.channel->openResult = devicelink::ChannelError::Busy;
    QCOMPARE(rig.monitor->start(devicelink::PortSpec {u"/dev/pts/77"_s}),
             devicelink::ChannelError::Busy);
    QVERIFY(!rig.monitor->isTimerEnabled());
    QVERIFY(!rig.monitor->isStarted());
    QVERIFY(rig.channel->writes.isEmpty());
    rig.monitor->resume(); // a SET dialog closing does not start a poll on a closed port
    QVERIFY(!rig.monitor->isTimerEnabled());
}

void tst_DebugMonitor::portLostStopsThePoll_data()
{
    QTest::addColumn<bool>("reported");
    QTest::newRow("the device goes away") << true;
    QTest::newRow("the port closes without a word") << false;
}

void tst_DebugMonitor::portLostStopsThePoll()
{
    QFETCH(bool, reported);
    Rig rig;
    rig.start();
    rig.tick();
    rig.tick();
    QSignalSpy lost(rig.monitor.get(), &DebugMonitor::portLost);
    if (reported) {
        rig.channel->fail(u"/dev/pts/77: Input/output error"_s);
    } else {
        rig.channel->close();
        rig.tick();
    }
    const QString description
        = reported ? u"/dev/pts/77: Input/output error"_s : u"The port has closed"_s;
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.first().first().toString(), description);
    QCOMPARE(rig.monitor->statusText(), description);
    QVERIFY(!rig.monitor->isStarted());
    QVERIFY(!rig.monitor->isTimerEnabled());
    QVERIFY(!rig.monitor->isPortOpen());

    // nothing more is asked: a SET closing does not restart it, a write is refused
    const qsizetype writes = rig.channel->writes.size();
    rig.monitor->resume();
    QVERIFY(!rig.monitor->isTimerEnabled());
    QCOMPARE(rig.monitor->TxMessage2(17, u"1"_s), WriteOutcome::PortError);
    QCOMPARE(rig.channel->writes.size(), writes);

    // loading again tries the port anew, and the poll starts over at channel 0
    rig.start();
    QCOMPARE(rig.channel->opens.size(), 2);
    QVERIFY(rig.monitor->isTimerEnabled());
    QCOMPARE(rig.monitor->CurrentChannel(), 0);
    rig.tick();
    QCOMPARE(rig.monitor->statusText(), debug::statusReadOk(debug::InitChannels().ChannelName[0]));
}

void tst_DebugMonitor::stopClosesThePort()
{
    Rig rig;
    rig.start();
    rig.tick();
    rig.monitor->stop();
    QVERIFY(!rig.channel->isOpen());
    QVERIFY(!rig.monitor->isTimerEnabled());
    rig.monitor->resume();
    QVERIFY(!rig.monitor->isTimerEnabled());
}

void tst_DebugMonitor::realTimerTicks()
{
    Rig rig;
    rig.monitor->setTickInterval(DebugMonitor::kTickInterval);
    QSignalSpy ticks(rig.monitor.get(), &DebugMonitor::ticked);
    rig.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 3, 5000);
    QCOMPARE(rig.monitor->counters().misses, 0u);
    QVERIFY(rig.monitor->statusText().endsWith(u"  OK"_s));
}

void tst_DebugMonitor::passesAndSamples()
{
    Rig rig;
    qint64 clock = 5'000'000;
    rig.monitor->setClock([&clock] { return clock; });
    QSignalSpy passes(rig.monitor.get(), &DebugMonitor::passCompleted);
    rig.start();
    for (int tick = 0; tick < 28; ++tick) {
        clock += 100;
        rig.tick();
    }
    QCOMPARE(passes.size(), 2);
    const auto row = passes.at(1).first().value<debug::PassRow>();
    QCOMPARE(row.time.toMSecsSinceEpoch(), clock);
    // the row holds the values the simulated device sent, the same the fields show
    for (int c = 0; c < debug::kChannelCount; ++c)
        QVERIFY2(row.values[std::size_t(c)], qPrintable(QString::number(c)));
    QCOMPARE(rig.monitor->fieldText(6),
             debug::formatValue(*row.values[6], QLocale(QLocale::English, QLocale::UnitedStates)));

    const debug::SampleRing &ring = rig.monitor->history().ring();
    QCOMPARE(ring.size(), std::size_t(28));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        QCOMPARE(int(ring.at(i).channel), int(i % 14));
        QCOMPARE(ring.at(i).kind, debug::SampleKind::Value);
        QCOMPARE(ring.at(i).time, qint64(5'000'000 + 100 * (i + 1)));
    }
    QCOMPARE(rig.monitor->history().statistics().passPeriod, std::optional<qint64>(1400));
    QCOMPARE(rig.monitor->history().statistics().replies, 28u);
}

void tst_DebugMonitor::silenceFailsChannelsAndAnswersClearThem()
{
    Rig rig;
    qint64 clock = 0;
    rig.monitor->setClock([&clock] { return clock; });
    rig.start();
    const auto tick = [&] {
        clock += 100;
        rig.tick();
    };
    for (int i = 0; i < 14; ++i)
        tick();
    const QByteArray before = rig.channel->writes.join();
    // the device goes quiet, after answering the request for channel 0 already out: each
    // channel fails after its sixth ask, and the poll asks as before
    rig.sim.faults.silent = true;
    for (int i = 0; i < 1 + 14 * 6; ++i)
        tick();
    const debug::MonitorHistory &history = rig.monitor->history();
    for (int c = 0; c < debug::kChannelCount; ++c) {
        QVERIFY(history.health(c).failed);
        QCOMPARE(history.health(c).failureText,
                 debug::statusUnableToRead(debug::InitChannels().ChannelName[std::size_t(c)]));
    }
    // the last pass completed had channel 0 answered and 13 silent channels at six ticks each,
    // and a value is stale after two passes like it
    QCOMPARE(history.staleAfter(DebugMonitor::kTickInterval), std::chrono::milliseconds(15800));
    QCOMPARE(history.statistics().failures, 14u);
    QCOMPARE(history.statistics().retries, 70u);
    QCOMPARE(history.statistics().passPeriod, std::optional<qint64>(7900));
    QCOMPARE(rig.requested().size(), 1 + 14 + 1 + 14 * 6);
    QVERIFY(rig.channel->writes.join().startsWith(before));

    rig.sim.faults.silent = false;
    tick(); // the request for channel 0 went out while silent: no reply to it
    for (int i = 0; i < 14; ++i)
        tick();
    for (int c = 0; c < debug::kChannelCount; ++c) {
        QVERIFY(!history.health(c).failed);
        QVERIFY(!history.staleFor(c, clock, DebugMonitor::kTickInterval));
    }
}

QTEST_GUILESS_MAIN(tst_DebugMonitor)
#include "tst_debugmonitor.moc"
