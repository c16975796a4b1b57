// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/mainsettings.h"
#include "tests/support/memorysettings.h"

#include <QTest>

class tst_MainSettings : public QObject
{
    Q_OBJECT
private slots:
    void emptyStoreGivesDefaults();
    void readsStoredValues();
    void badValuesGiveDefaults_data();
    void badValuesGiveDefaults();
    void writesDecimalText();
};

void tst_MainSettings::emptyStoreGivesDefaults()
{
    testsupport::MemorySettings store;
    const app::MainSettings s = app::readMainSettings(store);
    QCOMPARE(s.geometry.left, 1000.0);
    QCOMPARE(s.geometry.top, 1000.0);
    QCOMPARE(s.geometry.width, 6500.0);
    QCOMPARE(s.geometry.height, 6500.0);
    QCOMPARE(s.outputBackground, 255u);
}

void tst_MainSettings::readsStoredValues()
{
    testsupport::MemorySettings store;
    store.values = {{QStringLiteral("MainLeft"), QStringLiteral("1500")},
                    {QStringLiteral("MainTop"), QStringLiteral("-300")},
                    {QStringLiteral("MainWidth"), QStringLiteral("8000,5")}, // comma locale
                    {QStringLiteral("MainHeight"), QStringLiteral(" 10000 ")},
                    {QStringLiteral("OutputBackground"), QStringLiteral("16711680")}};
    const app::MainSettings s = app::readMainSettings(store);
    QCOMPARE(s.geometry.left, 1500.0);
    QCOMPARE(s.geometry.top, -300.0);
    QCOMPARE(s.geometry.width, 8000.5);
    QCOMPARE(s.geometry.height, 10000.0);
    QCOMPARE(s.outputBackground, 0xFF0000u);
}

void tst_MainSettings::badValuesGiveDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("width not a number") << QStringLiteral("MainWidth") << QStringLiteral("wide");
    QTest::newRow("left empty") << QStringLiteral("MainLeft") << QString();
    QTest::newRow("height beyond a single")
        << QStringLiteral("MainHeight") << QStringLiteral("1e300");
    QTest::newRow("top two numbers") << QStringLiteral("MainTop") << QStringLiteral("1 2");
    QTest::newRow("colour not a number")
        << QStringLiteral("OutputBackground") << QStringLiteral("red");
    QTest::newRow("colour negative") << QStringLiteral("OutputBackground") << QStringLiteral("-1");
    QTest::newRow("colour above 24 bits")
        << QStringLiteral("OutputBackground") << QStringLiteral("2147483653");
}

void tst_MainSettings::badValuesGiveDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    testsupport::MemorySettings store;
    store.values.insert(key, value);
    const app::MainSettings s = app::readMainSettings(store);
    const app::MainSettings defaults;
    QCOMPARE(s.geometry.left, defaults.geometry.left);
    QCOMPARE(s.geometry.top, defaults.geometry.top);
    QCOMPARE(s.geometry.width, defaults.geometry.width);
    QCOMPARE(s.geometry.height, defaults.geometry.height);
    QCOMPARE(s.outputBackground, defaults.outputBackground);
}

void tst_MainSettings::writesDecimalText()
{
    testsupport::MemorySettings store;
    app::MainSettings s;
    s.geometry = {15, -30, 9600, 7215};
    s.outputBackground = 0xC0FFEE;
    app::writeMainSettings(store, s);
    QCOMPARE(store.values.value(QStringLiteral("MainLeft")), QStringLiteral("15"));
    QCOMPARE(store.values.value(QStringLiteral("MainTop")), QStringLiteral("-30"));
    QCOMPARE(store.values.value(QStringLiteral("MainWidth")), QStringLiteral("9600"));
    QCOMPARE(store.values.value(QStringLiteral("MainHeight")), QStringLiteral("7215"));
    QCOMPARE(store.values.value(QStringLiteral("OutputBackground")), QStringLiteral("12648430"));
}

QTEST_GUILESS_MAIN(tst_MainSettings)
#include "tst_mainsettings.moc"
