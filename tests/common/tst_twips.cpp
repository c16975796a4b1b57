// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/twips.h"

#include <QTest>

class tst_Twips : public QObject
{
    Q_OBJECT
private slots:
    void toPixels_data();
    void toPixels();
};

void tst_Twips::toPixels_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 6500.0 << 433;
    QTest::newRow("96 dpi negative") << 96.0 << -1500.0 << -100;
    QTest::newRow("144 dpi") << 144.0 << 1000.0 << 100;
    QTest::newRow("huge value is held") << 96.0 << 1e30 << (1 << 24) - 1;
    QTest::newRow("not a number") << 96.0 << qQNaN() << 0;
}

void tst_Twips::toPixels()
{
    QFETCH(double, dpi);
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(common::twipsToPixels(twips, dpi), pixels);
    // every pixel measure comes back unchanged through twips
    for (int px : {-7, 0, 1, 433, 1919})
        QCOMPARE(common::twipsToPixels(common::pixelsToTwips(px, dpi), dpi), px);
}

QTEST_GUILESS_MAIN(tst_Twips)
#include "tst_twips.moc"
