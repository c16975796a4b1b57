// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/blockingwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class tst_BlockingWait : public QObject
{
    Q_OBJECT
private slots:
    void waitsTheWholeTimeAndTakesNoEvents();
};

void tst_BlockingWait::waitsTheWholeTimeAndTakesNoEvents()
{
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    app::waitWithoutEvents(60ms);
    QVERIFY(clock.elapsed() >= 60);
    QVERIFY(!fired); // nothing was handled during the wait
    QCoreApplication::processEvents();
    QVERIFY(fired);
}

QTEST_GUILESS_MAIN(tst_BlockingWait)
#include "tst_blockingwait.moc"
