// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/valuetext.h"

#include <cmath>
#include <limits>

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(debug::DecimalError)

namespace {

const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);

} // namespace

class tst_ValueText : public QObject
{
    Q_OBJECT
private slots:
    void readDecimal_data();
    void readDecimal();
    void decimalTextReadsBack();
    void formatValue_data();
    void formatValue();
};

void tst_ValueText::readDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<debug::DecimalError>("error");
    QTest::addColumn<double>("value");
    const auto ok = debug::DecimalError::None;
    QTest::newRow("integer") << u"10"_s << ok << 10.0;
    QTest::newRow("point") << u"10.5"_s << ok << 10.5;
    QTest::newRow("comma") << u"10,5"_s << ok << 10.5;
    QTest::newRow("plus") << u"+3"_s << ok << 3.0;
    QTest::newRow("leading mark") << u",25"_s << ok << 0.25;
    QTest::newRow("trailing mark") << u"4."_s << ok << 4.0;
    QTest::newRow("exponent with a comma") << u"1,5E+2"_s << ok << 150.0;
    QTest::newRow("tiny reads as zero") << u"1e-400"_s << ok << 0.0;
    QTest::newRow("long zero fraction") << (u"0,"_s + QString(400, u'0') + u"1"_s) << ok << 0.0;
    QTest::newRow("huge") << u"1e400"_s << debug::DecimalError::OutOfRange << 0.0;
    QTest::newRow("many digits") << (u"1"_s + QString(400, u'0')) << debug::DecimalError::OutOfRange
                                 << 0.0;
    QTest::newRow("exponent beyond any integer")
        << u"1e99999999999999999999999"_s << debug::DecimalError::OutOfRange << 0.0;
    QTest::newRow("negative exponent beyond any integer")
        << u"1e-99999999999999999999999"_s << ok << 0.0;
    QTest::newRow("letters") << u"ten"_s << debug::DecimalError::NotANumber << 0.0;
    QTest::newRow("group separator and mark")
        << u"1,000.5"_s << debug::DecimalError::NotANumber << 0.0;
}

void tst_ValueText::readDecimal()
{
    QFETCH(QString, text);
    QFETCH(debug::DecimalError, error);
    QFETCH(double, value);
    const debug::DecimalText read = debug::readDecimal(text);
    QCOMPARE(read.error, error);
    QCOMPARE(read.value, value);
}

void tst_ValueText::decimalTextReadsBack()
{
    // every value, in either locale, reads back exactly: no digit lost, no group separator
    const double values[]
        = {0.5, 0.2, 1.0 / 3.0, 12345.678 / 20.0, 1e-7, 123456789.125, -4.05 / 20.0, 1e300, 5e-324};
    for (const QLocale &locale : {kPoint, kComma}) {
        for (double v : values) {
            const QString text = debug::decimalText(v, locale);
            QVERIFY2(!text.contains(locale.groupSeparator())
                         || locale.groupSeparator() == locale.decimalPoint(),
                     qPrintable(text));
            const debug::DecimalText read = debug::readDecimal(text);
            QCOMPARE(read.error, debug::DecimalError::None);
            QCOMPARE(read.value, v);
        }
    }
    QCOMPARE(debug::decimalText(0.5, kComma), u"0,5"_s);
    QCOMPARE(debug::decimalText(0.5, kPoint), u"0.5"_s);
    QCOMPARE(debug::decimalText(1234.5, kComma), u"1234,5"_s);
}

// Seven significant digits first, then three decimals rounded half away from zero.
void tst_ValueText::formatValue_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    QTest::newRow("quarter") << 0.25f << u"0.250"_s << u"0,250"_s;
    QTest::newRow("five") << 5.0f << u"5.000"_s << u"5,000"_s;
    QTest::newRow("seven digits") << 12345.678f << u"12345.680"_s << u"12345,680"_s;
    QTest::newRow("zero") << 0.0f << u"0.000"_s << u"0,000"_s;
    QTest::newRow("negative zero") << -0.0f << u"0.000"_s << u"0,000"_s;
    QTest::newRow("rounds up") << 0.0005f << u"0.001"_s << u"0,001"_s;
    QTest::newRow("rounds down") << 0.0004f << u"0.000"_s << u"0,000"_s;
    QTest::newRow("small negative") << -0.0001f << u"0.000"_s << u"0,000"_s;
    QTest::newRow("half away from zero") << 0.0625f << u"0.063"_s << u"0,063"_s;
    QTest::newRow("carry into the integer") << 9.9995f << u"10.000"_s << u"10,000"_s;
    QTest::newRow("negative") << -1.5f << u"-1.500"_s << u"-1,500"_s;
    QTest::newRow("no grouping") << 1234.5f << u"1234.500"_s << u"1234,500"_s;
    QTest::newRow("beyond seven digits") << 12345678.0f << u"12345680.000"_s << u"12345680,000"_s;
    QTest::newRow("large") << 1e20f << u"100000000000000000000.000"_s
                           << u"100000000000000000000,000"_s;
    QTest::newRow("subnormal") << std::numeric_limits<float>::denorm_min() << u"0.000"_s
                               << u"0,000"_s;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << u"INF"_s << u"INF"_s;
    QTest::newRow("minus infinity")
        << -std::numeric_limits<float>::infinity() << u"-INF"_s << u"-INF"_s;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << u"NaN"_s
                                  << u"NaN"_s;
}

void tst_ValueText::formatValue()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    QCOMPARE(debug::formatValue(value, kPoint), point);
    QCOMPARE(debug::formatValue(value, kComma), comma);
}

QTEST_GUILESS_MAIN(tst_ValueText)
#include "tst_valuetext.moc"
