// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/trenddata.h"

#include <QTest>

using debug::Sample;
using debug::SampleKind;
using debug::SampleRing;

namespace {

Sample value(qint64 time, int channel, float v)
{
    return {.time = time, .value = v, .channel = std::uint8_t(channel), .kind = SampleKind::Value};
}

Sample miss(qint64 time, int channel, bool gaveUp)
{
    return {.time = time,
            .channel = std::uint8_t(channel),
            .kind = SampleKind::Silent,
            .gaveUp = gaveUp};
}

debug::ChannelSet only(std::initializer_list<int> channels)
{
    debug::ChannelSet set;
    for (int c : channels)
        set.set(std::size_t(c));
    return set;
}

} // namespace

class tst_TrendData : public QObject
{
    Q_OBJECT
private slots:
    void trendValues_data();
    void trendValues();
    void columnsHoldLowHighFirstLast();
    void entryRunsInFromTheLeft();
    void linesBreak();
    void valueAt();
};

void tst_TrendData::trendValues_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<float>("raw");
    QTest::addColumn<float>("shown");
    QTest::newRow("analog in in mA") << 0 << 0.5f << 10.0f;
    QTest::newRow("analog out in mA") << 5 << 0.2f << 4.0f;
    QTest::newRow("register as it is") << 8 << 123.5f << 123.5f;
    QTest::newRow("digital in on at 0.5") << 10 << 0.5f << 1.0f;
    QTest::newRow("digital out off below") << 13 << 0.49f << 0.0f;
}

void tst_TrendData::trendValues()
{
    QFETCH(int, channel);
    QFETCH(float, raw);
    QFETCH(float, shown);
    QCOMPARE(debug::trendValue(channel, raw), shown);
}

void tst_TrendData::columnsHoldLowHighFirstLast()
{
    SampleRing ring {100};
    // register 1 (channel 6) four times in the first second, once in the third; register 2 once
    ring.append(value(1000, 6, 5.0f));
    ring.append(value(1100, 7, 50.0f));
    ring.append(value(1200, 6, 2.0f));
    ring.append(value(1500, 6, 9.0f));
    ring.append(value(1900, 6, 4.0f));
    ring.append(value(3500, 6, 7.0f));
    // 1000 to 5000 in four columns of a second
    const auto series = debug::trendColumns(ring, 1000, 5000, 4, only({6}));
    const debug::TrendSeries &s = series[6];
    QCOMPARE(s.columns.size(), std::size_t(4));
    QVERIFY(s.columns[0].has);
    QCOMPARE(s.columns[0].first, 5.0f);
    QCOMPARE(s.columns[0].last, 4.0f);
    QCOMPARE(s.columns[0].min, 2.0f);
    QCOMPARE(s.columns[0].max, 9.0f);
    QVERIFY(!s.columns[1].has);
    QVERIFY(s.columns[2].has);
    QCOMPARE(s.columns[2].first, 7.0f);
    QVERIFY(!s.columns[2].breakBefore);
    QVERIFY(!s.columns[3].has);
    QCOMPARE(s.low, 2.0f);
    QCOMPARE(s.high, 9.0f);
    // channels not chosen get nothing
    QVERIFY(series[7].columns.empty());
    QVERIFY(!series[7].has);
}

void tst_TrendData::entryRunsInFromTheLeft()
{
    SampleRing ring {100};
    ring.append(value(1000, 0, 0.25f));
    ring.append(value(2000, 1, 0.5f));
    ring.append(value(2400, 0, 0.75f));
    const auto series = debug::trendColumns(ring, 2000, 3000, 10, only({0, 1}));
    QCOMPARE(series[0].entry, std::optional(5.0f)); // 0.25 of 20 mA, in force at 2000
    QVERIFY(!series[0].columns[4].breakBefore);
    QCOMPARE(series[0].columns[4].first, 15.0f);
    QCOMPARE(series[0].low, 5.0f);
    QVERIFY(!series[1].entry); // its first value is in the window
    QVERIFY(series[1].columns[0].breakBefore);
}

void tst_TrendData::linesBreak()
{
    SampleRing ring {100};
    ring.append(value(1000, 6, 1.0f));
    ring.append(miss(1100, 6, false)); // a retry: the line goes on
    ring.append(value(1200, 6, 2.0f));
    ring.append(miss(1300, 6, true)); // failed: the line breaks
    ring.append(value(1400, 6, 3.0f));
    Sample status = value(1500, 6, 0.0f);
    status.kind = SampleKind::StatusReply; // answered without a value: it breaks too
    ring.append(status);
    ring.append(value(1600, 6, 4.0f));
    // more than two silent passes apart: a gap, not a line
    ring.append(value(1600 + debug::kTrendGap.count() + 1, 6, 5.0f));
    const qint64 end = 1600 + debug::kTrendGap.count() + 100;
    // one column per 100 ms
    const auto series = debug::trendColumns(ring, 1000, end, int((end - 1000) / 100), only({6}));
    const auto &cols = series[6].columns;
    QVERIFY(cols[0].has && cols[0].breakBefore); // nothing before it
    QVERIFY(cols[2].has && !cols[2].breakBefore);
    QVERIFY(cols[4].has && cols[4].breakBefore);
    QVERIFY(cols[6].has && cols[6].breakBefore);
    const std::size_t last = std::size_t((1600 + debug::kTrendGap.count() + 1 - 1000) / 100);
    QVERIFY(cols[last].has && cols[last].breakBefore);
}

void tst_TrendData::valueAt()
{
    SampleRing ring {100};
    ring.append(value(1000, 10, 1.0f));
    ring.append(value(1100, 11, 0.0f));
    ring.append(miss(1200, 10, true));
    ring.append(value(1300, 10, 0.0f));
    QCOMPARE(debug::trendValueAt(ring, 10, 999), std::nullopt);
    QCOMPARE(debug::trendValueAt(ring, 10, 1000), std::optional(1.0f));
    QCOMPARE(debug::trendValueAt(ring, 10, 1150), std::optional(1.0f));
    QCOMPARE(debug::trendValueAt(ring, 10, 1250), std::nullopt); // failed in between
    QCOMPARE(debug::trendValueAt(ring, 10, 1300), std::optional(0.0f));
    QCOMPARE(debug::trendValueAt(ring, 11, 5000), std::optional(0.0f));
    QCOMPARE(debug::trendValueAt(ring, 11, 1100 + debug::kTrendGap.count() + 1), std::nullopt);
    QCOMPARE(debug::trendValueAt(ring, 3, 5000), std::nullopt); // never read
}

QTEST_GUILESS_MAIN(tst_TrendData)
#include "tst_trenddata.moc"
