// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/numberformat.h"

#include <cmath>
#include <limits>

#include <QTest>

class tst_NumberFormat : public QObject
{
    Q_OBJECT
private slots:
    void listingForm_data();
    void listingForm();
    void stamp_data();
    void stamp();
};

// The expected texts are written with a point; the comma locale must give the same text with
// a comma. The first six rows are the display form's own examples.
void tst_NumberFormat::listingForm_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << 1.0f << QStringLiteral("1.0E+00");
    QTest::newRow("twelve and a half") << 12.5f << QStringLiteral("1.25E+01");
    QTest::newRow("zero") << 0.0f << QStringLiteral("0.0E+00");
    QTest::newRow("negative thousandth") << -0.001f << QStringLiteral("-1.0E-03");
    QTest::newRow("tenth") << 0.1f << QStringLiteral("1.0E-01");
    QTest::newRow("seven digits") << 123456.7f << QStringLiteral("1.234567E+05");
    QTest::newRow("two and a half (listing example)") << 2.5f << QStringLiteral("2.5E+00");
    QTest::newRow("rounded to seven digits") << 16777216.0f << QStringLiteral("1.677722E+07");
    QTest::newRow("round up carries into the exponent") << 9999999.5f << QStringLiteral("1.0E+07");
    QTest::newRow("largest single")
        << std::numeric_limits<float>::max() << QStringLiteral("3.402823E+38");
    QTest::newRow("smallest normal")
        << std::numeric_limits<float>::min() << QStringLiteral("1.175494E-38");
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<float>::denorm_min() << QStringLiteral("1.401298E-45");
    QTest::newRow("negative zero keeps its sign") << -0.0f << QStringLiteral("-0.0E+00");
    QTest::newRow("whole number") << 65535.0f << QStringLiteral("6.5535E+04");
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << QStringLiteral("Inf");
    QTest::newRow("negative infinity")
        << -std::numeric_limits<float>::infinity() << QStringLiteral("-Inf");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN()
                                  << QStringLiteral("NaN");
}

void tst_NumberFormat::listingForm()
{
    QFETCH(float, value);
    QFETCH(QString, shown);
    QCOMPARE(compiler::formatNumber(value, QLocale::c()), shown);
    QCOMPARE(compiler::formatNumber(value, QLocale(QLocale::English, QLocale::UnitedStates)),
             shown);
    QString withComma = shown;
    withComma.replace(u'.', u',');
    QCOMPARE(compiler::formatNumber(value, QLocale(QLocale::Italian, QLocale::Italy)), withComma);
    QCOMPARE(compiler::formatNumber(value, QLocale(QLocale::German, QLocale::Germany)), withComma);
}

void tst_NumberFormat::stamp_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("stamp");
    // Qt's short date form of each locale; the time with seconds, without a time zone
    QTest::newRow("C") << QLocale::c() << QStringLiteral("2 Jan 2026  03:04:05");
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy)
                             << QStringLiteral("02/01/26  03:04:05");
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                << QStringLiteral("1/2/26  3:04:05 AM");
}

void tst_NumberFormat::stamp()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, stamp);
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    QCOMPARE(compiler::formatStamp(when, locale), stamp);
}

QTEST_GUILESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
