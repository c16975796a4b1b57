// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/pollscheduler.h"

#include <QTest>

using namespace Qt::StringLiterals;
using debug::PollScheduler;

class tst_PollScheduler : public QObject
{
    Q_OBJECT
private slots:
    void answeredPollGoesRoundInOrder();
    void silentDeviceAsksEachChannelSixTimes();
    void errorCountIsShared();
    void statusReplyMovesOn();
};

void tst_PollScheduler::answeredPollGoesRoundInOrder()
{
    PollScheduler s(debug::InitChannels());
    QCOMPARE(s.start(), 0);
    QList<int> order;
    for (int tick = 0; tick < 30; ++tick) {
        const PollScheduler::Step step = s.onTick(1);
        QVERIFY(!step.statusText);
        order.append(step.request);
    }
    QList<int> expected;
    for (int i = 1; i <= 30; ++i)
        expected.append(i % 14);
    QCOMPARE(order, expected);
}

void tst_PollScheduler::silentDeviceAsksEachChannelSixTimes()
{
    const debug::ChannelTable table = debug::InitChannels();
    PollScheduler s(table);
    s.start();
    // the first request went out at start; each channel is asked five more times, then skipped
    for (int pass = 0; pass < 2; ++pass) {
        for (int channel = 0; channel < 14; ++channel) {
            for (int miss = 1; miss <= 5; ++miss) {
                const PollScheduler::Step step = s.onTick(0);
                QCOMPARE(step.request, channel);
                QCOMPARE(step.statusText,
                         std::optional(u"ERROR:Unable to read "_s
                                       + table.ChannelName[std::size_t(channel)]));
                QCOMPARE(s.ErrorCount(), miss);
            }
            // the sixth miss moves on and leaves the status text alone
            const PollScheduler::Step skip = s.onTick(0);
            QCOMPARE(skip.request, (channel + 1) % 14);
            QVERIFY(!skip.statusText);
            QCOMPARE(s.ErrorCount(), 0);
        }
    }
}

void tst_PollScheduler::errorCountIsShared()
{
    PollScheduler s(debug::InitChannels());
    s.start();
    s.onTick(0);
    s.onTick(0);
    s.onTick(0);
    QCOMPARE(s.ErrorCount(), 3);
    QCOMPARE(s.onTick(1).request, 1); // a reply clears the count and moves on
    QCOMPARE(s.ErrorCount(), 0);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(s.onTick(0).request, 1);
    QCOMPARE(s.onTick(0).request, 2);
}

void tst_PollScheduler::statusReplyMovesOn()
{
    // a status reply counts as answered (result 1): the same as any good reply
    PollScheduler s(debug::InitChannels());
    s.start();
    for (int i = 0; i < 8; ++i)
        s.onTick(1);
    QCOMPARE(s.CurrentChannel(), 8);
    s.onTick(0);
    QCOMPARE(s.onTick(1).request, 9);
    QCOMPARE(s.ErrorCount(), 0);
}

QTEST_GUILESS_MAIN(tst_PollScheduler)
#include "tst_pollscheduler.moc"
