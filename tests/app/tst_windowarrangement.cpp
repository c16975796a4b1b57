// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/windowarrangement.h"

#include <QTest>

using Rects = QList<QRect>;
using Sizes = QList<QSize>;

class tst_WindowArrangement : public QObject
{
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void tiles_data();
    void tiles();
    void icons();
};

void tst_WindowArrangement::fit_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    // an area of 400 x 300 from 0, 0
    QTest::newRow("inside stays") << QRect(10, 10, 100, 50) << QSize(20, 20)
                                  << QRect(10, 10, 100, 50);
    QTest::newRow("too wide from where it stands: narrower")
        << QRect(350, 10, 100, 50) << QSize(20, 20) << QRect(350, 10, 50, 50);
    QTest::newRow("too tall from where it stands: lower height")
        << QRect(10, 280, 100, 50) << QSize(20, 10) << QRect(10, 280, 100, 20);
    QTest::newRow("narrower than its minimum allows: moved back inside")
        << QRect(390, 10, 100, 50) << QSize(60, 20) << QRect(340, 10, 60, 50);
    QTest::newRow("left of the area: moved in")
        << QRect(-30, -5, 100, 50) << QSize(20, 20) << QRect(0, 0, 100, 50);
    QTest::newRow("minimum larger than the area: the area's size")
        << QRect(0, 0, 100, 100) << QSize(900, 900) << QRect(0, 0, 400, 300);
    QTest::newRow("never smaller than the minimum")
        << QRect(10, 10, 5, 5) << QSize(30, 40) << QRect(10, 10, 30, 40);
}

void tst_WindowArrangement::fit()
{
    QFETCH(QRect, window);
    QFETCH(QSize, minimum);
    QTEST(app::fitIntoArea(window, minimum, QRect(0, 0, 400, 300)), "expected");
}

void tst_WindowArrangement::tiles_data()
{
    QTest::addColumn<Sizes>("minimums");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<Rects>("expected");
    // an area of 400 x 300 from 0, 0; worked by hand from the line rule
    QTest::newRow("none") << Sizes() << true << Rects();
    QTest::newRow("one fills the area") << Sizes {{50, 50}} << true << Rects {{0, 0, 400, 300}};
    QTest::newRow("three one above the other")
        << Sizes {{50, 50}, {50, 50}, {50, 50}} << true
        << Rects {{0, 0, 400, 100}, {0, 100, 400, 100}, {0, 200, 400, 100}};
    QTest::newRow("three side by side")
        << Sizes {{50, 50}, {50, 50}, {50, 50}} << false
        << Rects {{0, 0, 133, 300}, {133, 0, 133, 300}, {266, 0, 134, 300}};
    // 120 high each: two fit in 300, so the third starts a second line beside them
    QTest::newRow("wraps into a second line, the last holding fewer")
        << Sizes {{50, 120}, {50, 50}, {50, 50}} << true
        << Rects {{0, 0, 200, 150}, {0, 150, 200, 150}, {200, 0, 200, 300}};
    QTest::newRow("taller than the area: one a line")
        << Sizes {{50, 500}, {50, 50}} << true << Rects {{0, 0, 200, 300}, {200, 0, 200, 300}};
}

void tst_WindowArrangement::tiles()
{
    QFETCH(Sizes, minimums);
    QFETCH(bool, horizontal);
    QTEST(app::tileRects(minimums, QRect(0, 0, 400, 300), horizontal), "expected");
}

void tst_WindowArrangement::icons()
{
    const QList<QPoint> positions
        = app::iconPositions({{160, 30}, {160, 30}, {100, 20}}, QRect(0, 0, 400, 300));
    QCOMPARE(positions, (QList<QPoint> {{0, 270}, {160, 270}, {320, 280}}));
}

QTEST_GUILESS_MAIN(tst_WindowArrangement)
#include "tst_windowarrangement.moc"
