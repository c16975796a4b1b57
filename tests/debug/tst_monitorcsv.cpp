// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorcsv.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using debug::PassRow;

namespace {

// 2026-03-01 12:34:56.789 at UTC+01:00
QDateTime noonPlusOne()
{
    return QDateTime(QDate(2026, 3, 1), QTime(12, 34, 56, 789), QTimeZone(3600));
}

PassRow allChannels(float value)
{
    PassRow row;
    row.time = noonPlusOne();
    row.values.fill(value);
    return row;
}

} // namespace

class tst_MonitorCsv : public QObject
{
    Q_OBJECT
private slots:
    void header();
    void rows_data();
    void rows();
    void numbersIgnoreTheLocale();
    void valuesReadBackExactly();
    void everyRowHasEveryColumn();
};

void tst_MonitorCsv::header()
{
    QCOMPARE(debug::monitorCsvHeader(debug::InitChannels()),
             u"time,"
             "analog in 1 (mA),analog in 1 (value),analog in 2 (mA),analog in 2 (value),"
             "analog in 3 (mA),analog in 3 (value),analog in 4 (mA),analog in 4 (value),"
             "analog out 1 (mA),analog out 1 (value),analog out 2 (mA),analog out 2 (value),"
             "register 1,register 2,register 3,register 4,"
             "digital in 1,digital in 2,digital out 1,digital out 2\n"_s);
    QCOMPARE(debug::monitorCsvColumnCount(), 21);
}

void tst_MonitorCsv::rows_data()
{
    QTest::addColumn<PassRow>("row");
    QTest::addColumn<QString>("expected");

    // values a device sends: 0.2 of 20 mA is 4 mA; to_chars gives the shortest text of the single
    PassRow moving;
    moving.time = noonPlusOne();
    moving.values = {0.2f,   0.5f,    0.75f, 1.0f, 0.5f, 0.0f, 1.5f,
                     -2.25f, 1234.5f, 0.0f,  1.0f, 0.0f, 1.0f, 0.0f};
    QTest::newRow("every channel answered")
        << moving
        << u"2026-03-01T12:34:56.789+01:00,4,0.2,10,0.5,15,0.75,20,1,10,0.5,0,0,"
           "1.5,-2.25,1234.5,0,1,0,1,0\n"_s;

    // a channel that failed its six asks is an empty field, in both columns of an analog one
    PassRow failed = moving;
    failed.values[0].reset();
    failed.values[7].reset();
    failed.values[13].reset();
    QTest::newRow("failed channels are empty")
        << failed
        << u"2026-03-01T12:34:56.789+01:00,,,10,0.5,15,0.75,20,1,10,0.5,0,0,"
           "1.5,,1234.5,0,1,0,1,\n"_s;

    PassRow silent;
    silent.time = noonPlusOne();
    QTest::newRow("nothing answered")
        << silent << u"2026-03-01T12:34:56.789+01:00,,,,,,,,,,,,,,,,,,,,\n"_s;

    // digital channels as the window's TRUE and FALSE: 0.5 and above is on
    PassRow digital = silent;
    digital.values[10] = 0.5f;
    digital.values[11] = 0.49999997f;
    digital.values[12] = -1.0f;
    digital.values[13] = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("digital threshold")
        << digital << u"2026-03-01T12:34:56.789+01:00,,,,,,,,,,,,,,,,,1,0,0,0\n"_s;

    // no ordinary numbers: read back by Python's float() and by spreadsheets as text
    PassRow odd = silent;
    odd.values[6] = std::numeric_limits<float>::infinity();
    odd.values[7] = -std::numeric_limits<float>::infinity();
    odd.values[8] = std::numeric_limits<float>::quiet_NaN();
    odd.values[9] = 1e-7f;
    odd.values[0] = 3e7f;
    QTest::newRow("no ordinary numbers")
        << odd << u"2026-03-01T12:34:56.789+01:00,6e+08,3e+07,,,,,,,,,,,inf,-inf,nan,1e-07,,,,\n"_s;

    PassRow utc = silent;
    utc.time = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 5), Qt::UTC);
    QTest::newRow("UTC time") << utc << u"2026-12-31T23:59:59.005Z,,,,,,,,,,,,,,,,,,,,\n"_s;
}

void tst_MonitorCsv::rows()
{
    QFETCH(PassRow, row);
    QFETCH(QString, expected);
    QCOMPARE(debug::monitorCsvRow(row), expected);
}

void tst_MonitorCsv::numbersIgnoreTheLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char *const cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    const QString row = debug::monitorCsvRow(allChannels(0.125f));
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, "C");
    QVERIFY2(row.contains(u"2.5,0.125"_s), qPrintable(row));
    QVERIFY(!row.contains(u';'));
    if (!cLocale)
        qInfo("no de_DE.UTF-8 C locale here: only Qt's default locale was German");
}

void tst_MonitorCsv::valuesReadBackExactly()
{
    // the shortest text still names the single it came from
    PassRow row = allChannels(0.0f);
    const float values[]
        = {0.1f, 1.0f / 3.0f, 16777217.0f, 1.17549435e-38f, 3.40282347e+38f, -0.0f, 0.7f};
    for (float value : values) {
        row.values[6] = value;
        const QStringList fields = debug::monitorCsvRow(row).chopped(1).split(u',');
        const QByteArray text = fields.at(13).toLatin1();
        float back = 1.0f;
        const auto [end, error] = std::from_chars(text.begin(), text.end(), back);
        QVERIFY2(error == std::errc() && end == text.end(), text.constData());
        QCOMPARE(back, value);
        QCOMPARE(std::signbit(back), std::signbit(value));
    }
}

void tst_MonitorCsv::everyRowHasEveryColumn()
{
    PassRow row = allChannels(0.5f);
    for (int missing = 0; missing < debug::kChannelCount; ++missing) {
        row.values[std::size_t(missing)].reset();
        QCOMPARE(debug::monitorCsvRow(row).chopped(1).split(u',').size(),
                 debug::monitorCsvColumnCount());
    }
    QCOMPARE(debug::monitorCsvHeader(debug::InitChannels()).chopped(1).split(u',').size(),
             debug::monitorCsvColumnCount());
}

QTEST_GUILESS_MAIN(tst_MonitorCsv)
#include "tst_monitorcsv.moc"
