// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/samplering.h"

#include <QTest>

using debug::Sample;
using debug::SampleRing;

namespace {

Sample at(qint64 time)
{
    Sample s;
    s.time = time;
    s.value = float(time);
    return s;
}

QList<qint64> times(const SampleRing &ring)
{
    QList<qint64> out;
    for (std::size_t i = 0; i < ring.size(); ++i)
        out.append(ring.at(i).time);
    return out;
}

} // namespace

class tst_SampleRing : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheNewestOnceFull_data();
    void keepsTheNewestOnceFull();
    void lowerBound_data();
    void lowerBound();
    void eightHoursAtTenTicks();
};

void tst_SampleRing::keepsTheNewestOnceFull_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("appended");
    QTest::addColumn<QList<qint64>>("kept");
    QTest::newRow("not full") << 4 << 3 << QList<qint64> {1, 2, 3};
    QTest::newRow("just full") << 4 << 4 << QList<qint64> {1, 2, 3, 4};
    QTest::newRow("one over") << 4 << 5 << QList<qint64> {2, 3, 4, 5};
    QTest::newRow("round twice and a bit") << 4 << 10 << QList<qint64> {7, 8, 9, 10};
    QTest::newRow("capacity one") << 1 << 3 << QList<qint64> {3};
}

void tst_SampleRing::keepsTheNewestOnceFull()
{
    QFETCH(int, capacity);
    QFETCH(int, appended);
    QFETCH(QList<qint64>, kept);
    SampleRing ring {std::size_t(capacity)};
    for (int t = 1; t <= appended; ++t)
        ring.append(at(t));
    QCOMPARE(times(ring), kept);
    QCOMPARE(ring.appended(), std::uint64_t(appended));
    QCOMPARE(ring.newest().time, qint64(appended));
    ring.clear();
    QVERIFY(ring.empty());
    ring.append(at(42));
    QCOMPARE(times(ring), QList<qint64> {42});
}

void tst_SampleRing::lowerBound_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("index");
    // the ring below holds 30, 40, 40, 50, 60 after wrapping
    QTest::newRow("before all") << qint64(0) << 0;
    QTest::newRow("the oldest") << qint64(30) << 0;
    QTest::newRow("between") << qint64(35) << 1;
    QTest::newRow("first of equal times") << qint64(40) << 1;
    QTest::newRow("across the wrap") << qint64(55) << 4;
    QTest::newRow("the newest") << qint64(60) << 4;
    QTest::newRow("after all") << qint64(61) << 5;
}

void tst_SampleRing::lowerBound()
{
    QFETCH(qint64, time);
    QFETCH(int, index);
    SampleRing ring {5};
    for (qint64 t : {10, 20, 30, 40, 40, 50, 60})
        ring.append(at(t));
    QCOMPARE(ring.lowerBound(time), std::size_t(index));
    SampleRing empty {5};
    QCOMPARE(empty.lowerBound(time), std::size_t(0));
}

void tst_SampleRing::eightHoursAtTenTicks()
{
    SampleRing ring;
    QCOMPARE(ring.capacity(), std::size_t(8 * 3600 * 10));
    QCOMPARE(ring.bytes(), std::size_t(8 * 3600 * 10 * 16));
}

QTEST_GUILESS_MAIN(tst_SampleRing)
#include "tst_samplering.moc"
