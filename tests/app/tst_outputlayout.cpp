// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/outputlayout.h"

#include <QTest>

class tst_OutputLayout : public QObject
{
    Q_OBJECT
private slots:
    void startup_data();
    void startup();
    void resized_data();
    void resized();
};

// Expected values worked out by hand from the main window's outer size.
void tst_OutputLayout::startup_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<double>("textHeight");
    QTest::newRow("8000 wide, 10000 high")
        << 8000.0 << 10000.0 << 6600.0 << 7790.0 << 2000.0 << 7690.0 << 1600.0;
    QTest::newRow("first start 6500 square")
        << 6500.0 << 6500.0 << 3800.0 << 6290.0 << 1300.0 << 6190.0 << 900.0;
    QTest::newRow("height not divisible by 5")
        << 3000.0 << 2001.0 << 200.8 << 2790.0 << 400.2 << 2690.0 << 0.2;
    QTest::newRow("tiny window goes negative")
        << 100.0 << 500.0 << -1000.0 << -110.0 << 100.0 << -210.0 << -300.0;
}

void tst_OutputLayout::startup()
{
    QFETCH(double, w);
    QFETCH(double, h);
    const app::OutputLayout l = app::startupOutputLayout(w, h);
    QTEST(l.windowTop, "top");
    QTEST(l.windowWidth, "width");
    QTEST(l.windowHeight, "height");
    QTEST(l.textWidth, "textWidth");
    QTEST(l.textHeight, "textHeight");
}

void tst_OutputLayout::resized_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("oldHeight");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<double>("textHeight");
    // growing from 5000 to 10000 high: the top uses the old height 1000
    QTest::newRow("grow 5000 to 10000")
        << 8000.0 << 10000.0 << 1000.0 << 7600.0 << 2000.0 << 7690.0 << 2000.0;
    QTest::newRow("shrink 10000 to 5000")
        << 8000.0 << 5000.0 << 2000.0 << 1600.0 << 1000.0 << 7690.0 << 1000.0;
    QTest::newRow("same size again")
        << 6500.0 << 6500.0 << 1300.0 << 3800.0 << 1300.0 << 6190.0 << 1300.0;
}

void tst_OutputLayout::resized()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, oldHeight);
    const app::OutputLayout l = app::resizedOutputLayout(w, h, oldHeight);
    QTEST(l.windowTop, "top");
    QCOMPARE(l.windowWidth, w - 210);
    QTEST(l.windowHeight, "height");
    QTEST(l.textWidth, "textWidth");
    QTEST(l.textHeight, "textHeight");
}

QTEST_GUILESS_MAIN(tst_OutputLayout)
#include "tst_outputlayout.moc"
