// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class tst_Delay : public QObject
{
    Q_OBJECT
private slots:
    void waitsTheWholeTimeAndTakesNoEvents();
};

void tst_Delay::waitsTheWholeTimeAndTakesNoEvents()
{
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    common::Delay(60ms);
    QVERIFY(clock.elapsed() >= 60);
    QVERIFY(!fired); // nothing was handled during the wait
    QCoreApplication::processEvents();
    QVERIFY(fired);
}

QTEST_GUILESS_MAIN(tst_Delay)
#include "tst_delay.moc"
