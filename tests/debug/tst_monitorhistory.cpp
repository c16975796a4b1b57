// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/programimage.h"
#include "debug/core/monitorhistory.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using debug::MonitorHistory;
using debug::Sample;
using debug::SampleKind;

namespace {

// One tick's sample: 'v' a value (the channel number / 10), 's' a status reply, '.' silence,
// 'x' bytes without a good reply; upper case 'S' and 'X' the same as the sixth miss.
struct Feeder
{
    MonitorHistory history;
    qint64 time = 1'000'000;
    QList<debug::PassRow> passes;

    void feed(int channel, char what)
    {
        time += 100;
        Sample s;
        s.time = time;
        s.channel = std::uint8_t(channel);
        switch (what) {
        case 'v':
            s.kind = SampleKind::Value;
            s.value = float(channel) / 10.0f;
            break;
        case 's':
            s.kind = SampleKind::StatusReply;
            break;
        case '.':
        case 'S':
            s.kind = SampleKind::Silent;
            break;
        default:
            s.kind = SampleKind::Garbled;
            break;
        }
        s.gaveUp = what == 'S' || what == 'X';
        if (auto row = history.append(s, u"ERROR:Unable to read channel %1"_s.arg(channel)))
            passes.append(*row);
    }

    // A pass as the poll would run it: per channel its answer, or five misses and a sixth.
    void pass(const QString &perChannel)
    {
        for (int channel = 0; channel < debug::kChannelCount; ++channel) {
            const char what = perChannel.at(channel).toLatin1();
            if (what == 'v' || what == 's') {
                feed(channel, what);
                continue;
            }
            for (int miss = 0; miss < 5; ++miss)
                feed(channel, what == 'X' ? 'x' : '.');
            feed(channel, what == 'X' ? 'X' : 'S');
        }
    }
};

} // namespace

class tst_MonitorHistory : public QObject
{
    Q_OBJECT
private slots:
    void passes_data();
    void passes();
    void failedUntilItAnswers();
    void staleAfterTwoPasses();
    void restartBeginsANewPass();
    void statisticsText_data();
    void statisticsText();
    void fieldsToChannels();
};

void tst_MonitorHistory::passes_data()
{
    QTest::addColumn<QString>("perChannel"); // one letter per channel, as Feeder::pass reads it
    QTest::addColumn<QList<int>>("withValue");
    QTest::addColumn<qint64>("period");
    QTest::addColumn<int>("replies");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("lost");

    const QList<int> all {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("every channel answers")
        << u"vvvvvvvvvvvvvv"_s << all << qint64(1400) << 14 << 0 << 0 << 0;
    QTest::newRow("a status reply is an answer without a value")
        << u"vvvvvvsvvvvvvv"_s << QList<int> {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13}
        << qint64(1400) << 14 << 0 << 0 << 0;
    QTest::newRow("a silent channel takes six ticks")
        << u"vvv.vvvvvvvvvv"_s << QList<int> {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}
        << qint64(1900) << 13 << 5 << 1 << 0;
    QTest::newRow("garbled replies are lost replies")
        << u"Xvvvvvvvvvvvvv"_s << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}
        << qint64(1900) << 13 << 5 << 1 << 6;
    QTest::newRow("the last channel fails: the pass still completes")
        << u"vvvvvvvvvvvvv."_s << QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
        << qint64(1900) << 13 << 5 << 1 << 0;
    QTest::newRow("nothing answers")
        << u".............."_s << QList<int> {} << qint64(8400) << 0 << 70 << 14 << 0;
}

void tst_MonitorHistory::passes()
{
    QFETCH(QString, perChannel);
    QFETCH(QList<int>, withValue);
    QFETCH(qint64, period);
    QFETCH(int, replies);
    QFETCH(int, retries);
    QFETCH(int, failures);
    QFETCH(int, lost);

    Feeder f;
    f.history.startPass(f.time);
    f.pass(perChannel);
    QCOMPARE(f.passes.size(), 1);
    const debug::PassRow &row = f.passes.first();
    QCOMPARE(row.time.toMSecsSinceEpoch(), f.time);
    QList<int> got;
    for (int c = 0; c < debug::kChannelCount; ++c) {
        if (row.values[std::size_t(c)]) {
            got.append(c);
            QCOMPARE(*row.values[std::size_t(c)], float(c) / 10.0f);
        }
    }
    QCOMPARE(got, withValue);
    const debug::PollStatistics &s = f.history.statistics();
    QCOMPARE(s.passes, 1u);
    QCOMPARE(s.passPeriod, std::optional<qint64>(period));
    QCOMPARE(s.replies, std::uint64_t(replies));
    QCOMPARE(s.retries, std::uint64_t(retries));
    QCOMPARE(s.failures, std::uint64_t(failures));
    QCOMPARE(s.lostReplies, std::uint64_t(lost));
    QCOMPARE(f.history.ring().size(), std::size_t(row.time.toMSecsSinceEpoch() - 1'000'000) / 100);

    // the next pass starts empty: what the first had is not carried over
    f.pass(u"..............."_s);
    QCOMPARE(f.passes.size(), 2);
    for (const auto &value : f.passes.last().values)
        QVERIFY(!value);
}

void tst_MonitorHistory::failedUntilItAnswers()
{
    Feeder f;
    f.history.startPass(f.time);
    f.pass(u"vvvvvvvvvvvvvv"_s);
    QVERIFY(!f.history.health(4).failed);
    f.pass(u"vvvv.vvvvvvvvv"_s);
    QVERIFY(f.history.health(4).failed);
    QCOMPARE(f.history.health(4).failureText, u"ERROR:Unable to read channel 4"_s);
    QVERIFY(!f.history.health(3).failed);
    // a miss that is not yet the sixth leaves it failed
    f.feed(0, 'v');
    f.feed(1, 'v');
    f.feed(2, 'v');
    f.feed(3, 'v');
    f.feed(4, '.');
    QVERIFY(f.history.health(4).failed);
    // a status reply is an answer
    f.feed(4, 's');
    QVERIFY(!f.history.health(4).failed);
    QVERIFY(f.history.health(4).failureText.isEmpty());
}

void tst_MonitorHistory::staleAfterTwoPasses()
{
    Feeder f;
    f.history.startPass(f.time);
    // before any pass: two passes at one tick a channel
    QCOMPARE(f.history.staleAfter(100ms), 2800ms);
    QCOMPARE(f.history.staleAfter(250ms), 7000ms);
    QVERIFY(!f.history.staleFor(0, f.time + 100'000, 100ms)); // never read: nothing to be stale

    f.pass(u"vvvvvvvvvvvvvv"_s);
    const qint64 read13 = f.time;
    QVERIFY(!f.history.staleFor(13, read13 + 2800, 100ms));
    QCOMPARE(f.history.staleFor(13, read13 + 2801, 100ms), std::optional(2801ms));

    // a pass that took longer than the tick rule stretches it
    f.pass(u"v.v.v.v.vvvvvv"_s); // four channels six ticks each: 3400 ms
    QCOMPARE(f.history.statistics().passPeriod, std::optional<qint64>(3400));
    QCOMPARE(f.history.staleAfter(100ms), 6800ms);
    QVERIFY(!f.history.staleFor(13, f.time + 6800, 100ms));
    QCOMPARE(f.history.staleFor(13, f.time + 6801, 100ms), std::optional(6801ms));
}

void tst_MonitorHistory::restartBeginsANewPass()
{
    Feeder f;
    f.history.startPass(f.time);
    for (int c = 0; c < 7; ++c)
        f.feed(c, 'v');
    // the port failed and the poll starts again at channel 0 two seconds later
    f.time += 2000;
    f.history.startPass(f.time);
    for (int c = 0; c < 14; ++c)
        f.feed(c, c == 3 ? 's' : 'v');
    QCOMPARE(f.passes.size(), 1);
    QVERIFY(!f.passes.first().values[3]);
    QCOMPARE(f.history.statistics().passPeriod, std::optional<qint64>(1400));
    QCOMPARE(f.history.ring().size(), std::size_t(21)); // the samples before stay
}

void tst_MonitorHistory::statisticsText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<std::optional<qint64>>("period");
    QTest::addColumn<QString>("text");
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::German, QLocale::Germany);
    QTest::newRow("no pass yet")
        << point << std::optional<qint64>()
        << u"pass -   replies 12   retries 3   failures 1   lost replies 2"_s;
    QTest::newRow("point")
        << point << std::optional<qint64>(1400)
        << u"pass 1.40 s   replies 12   retries 3   failures 1   lost replies 2"_s;
    QTest::newRow("comma, no grouping")
        << comma << std::optional<qint64>(1234567)
        << u"pass 1234,57 s   replies 12   retries 3   failures 1   lost replies 2"_s;
}

void tst_MonitorHistory::statisticsText()
{
    QFETCH(QLocale, locale);
    QFETCH(std::optional<qint64>, period);
    QFETCH(QString, text);
    debug::PollStatistics s;
    s.passPeriod = period;
    s.replies = 12;
    s.retries = 3;
    s.failures = 1;
    s.lostReplies = 2;
    QCOMPARE(debug::statisticsText(s, locale), text);
}

void tst_MonitorHistory::fieldsToChannels()
{
    // every field the reply check fills for a channel maps back to that channel, and every
    // field belongs to one channel
    const debug::ChannelTable table = debug::InitChannels();
    debug::MonitorReceiver receiver(table);
    QSet<int> seen;
    for (int channel = 0; channel < debug::kChannelCount; ++channel) {
        QByteArray frame = QByteArray::fromHex("1002"
                                               "04"
                                               "ff");
        frame.append(char(table.ChannelCode[std::size_t(channel)]));
        for (std::uint8_t b : compiler::encodeSingle(0.25f))
            frame.append(char(b));
        int sum = 0;
        for (qsizetype i = 2; i < frame.size(); ++i)
            sum += std::uint8_t(frame.at(i));
        frame.append(char(sum / 256)).append(char(sum % 256)).append(QByteArray::fromHex("1003"));
        const debug::RxOutcome outcome = receiver.RxMessage(channel, frame);
        QCOMPARE(outcome.result, 1);
        QVERIFY(!outcome.fields.isEmpty());
        for (const debug::RxOutcome::Field &field : outcome.fields) {
            QCOMPARE(debug::channelOfField(field.index), channel);
            seen.insert(field.index);
        }
    }
    QCOMPARE(seen.size(), debug::kFieldCount);
}

QTEST_GUILESS_MAIN(tst_MonitorHistory)
#include "tst_monitorhistory.moc"
