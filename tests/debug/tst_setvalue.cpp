// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/programimage.h"
#include "debug/core/monitorprotocol.h"
#include "debug/core/setvalue.h"
#include "debug/core/valuetext.h"

#include <QTest>

using namespace Qt::StringLiterals;
using debug::SetValueAction;

Q_DECLARE_METATYPE(SetValueAction::Kind)
Q_DECLARE_METATYPE(common::MessageId)

namespace {
// The single a write request carries.
std::optional<float> compilerValue(const QByteArray &frame)
{
    return compiler::PackSng(frame, 5);
}

const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::Italian, QLocale::Italy);
} // namespace

class tst_SetValue : public QObject
{
    Q_OBJECT
private slots:
    void analogOk_data();
    void analogOk();
    void milliampsReachTheFrame_data();
    void milliampsReachTheFrame();
    void digitalOk();
    void tags_data();
    void tags();
};

void tst_SetValue::analogOk_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("milliamps");
    QTest::addColumn<SetValueAction::Kind>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("pointText"); // what goes to TxMessage2 under a point locale
    QTest::addColumn<QString>("commaText"); // … and under a comma locale
    const auto send = SetValueAction::Kind::Send;
    QTest::newRow("value") << u"17"_s << u"0.5"_s << QString() << send << 17 << u"0.5"_s
                           << u"0.5"_s;
    QTest::newRow("value unchanged, even letters")
        << u"17"_s << u"abc"_s << QString() << send << 17 << u"abc"_s << u"abc"_s;
    QTest::newRow("value wins over mA")
        << u"33"_s << u"1"_s << u"4"_s << send << 33 << u"1"_s << u"1"_s;
    QTest::newRow("10 mA") << u"17"_s << QString() << u"10"_s << send << 17 << u"0.5"_s << u"0,5"_s;
    QTest::newRow("mA with a comma")
        << u"17"_s << QString() << u"10,5"_s << send << 17 << u"0.525"_s << u"0,525"_s;
    QTest::newRow("mA with a point")
        << u"17"_s << QString() << u"10.5"_s << send << 17 << u"0.525"_s << u"0,525"_s;
    QTest::newRow("20 mA is 1") << u"33"_s << QString() << u"20"_s << send << 33 << u"1"_s
                                << u"1"_s;
    QTest::newRow("both empty") << u"17"_s << QString() << QString()
                                << SetValueAction::Kind::Nothing << 0 << QString() << QString();
    QTest::newRow("mA letters") << u"17"_s << QString() << u"ten"_s << SetValueAction::Kind::Failure
                                << 0 << QString() << QString();
    QTest::newRow("mA out of range")
        << u"17"_s << QString() << u"1e999"_s << SetValueAction::Kind::Failure << 0 << QString()
        << QString();
}

void tst_SetValue::analogOk()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, milliamps);
    QFETCH(SetValueAction::Kind, kind);
    QFETCH(int, code);
    QFETCH(QString, pointText);
    QFETCH(QString, commaText);
    const SetValueAction point = debug::setValueOk(tag, value, milliamps, kPoint);
    const SetValueAction comma = debug::setValueOk(tag, value, milliamps, kComma);
    QCOMPARE(point.kind, kind);
    QCOMPARE(comma.kind, kind);
    if (kind == SetValueAction::Kind::Send) {
        QCOMPARE(point.codice, code);
        QCOMPARE(point.strValue, pointText);
        QCOMPARE(comma.strValue, commaText);
    }
}

// The frames the dialogs' worked cases send, through TxMessage2, in both locales.
void tst_SetValue::milliampsReachTheFrame_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("milliamps");
    QTest::addColumn<QByteArray>("frame");
    const QByteArray half("10 02 04 ff 11 00 00 00 3f 01 53 10 03");
    QTest::newRow("value 0.5") << u"17"_s << u"0.5"_s << QString() << half;
    QTest::newRow("10 mA") << u"17"_s << QString() << u"10"_s << half;
    QTest::newRow("10,0 mA") << u"17"_s << QString() << u"10,0"_s << half;
    // only the value counts: code 0x21, 1.0 = 00 00 80 3F, sum 04+FF+21+80+3F = 0x01E3
    QTest::newRow("analog out 2") << u"33"_s << u"1"_s << u"4"_s
                                  << QByteArray("10 02 04 ff 21 00 00 80 3f 01 e3 10 03");
}

void tst_SetValue::milliampsReachTheFrame()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, milliamps);
    QFETCH(QByteArray, frame);
    for (const QLocale &locale : {kPoint, kComma}) {
        const SetValueAction action = debug::setValueOk(tag, value, milliamps, locale);
        QCOMPARE(action.kind, SetValueAction::Kind::Send);
        QCOMPARE(debug::TxMessage2(action.codice, action.strValue).frame.toHex(' '), frame);
    }
    // every current reaches the device as exactly its twentieth, as a single
    for (const QLocale &locale : {kPoint, kComma}) {
        for (const char16_t *text : {u"4", u"7,3", u"13.37", u"19.999999", u"0.0001", u"-3,25"}) {
            const SetValueAction action
                = debug::setValueOk(u"17"_s, {}, QString::fromUtf16(text), locale);
            const debug::WriteRequest request = debug::TxMessage2(action.codice, action.strValue);
            QCOMPARE(request.outcome, debug::WriteOutcome::Sent);
            const float sent = *compilerValue(request.frame);
            QCOMPARE(sent, float(debug::readDecimal(QString::fromUtf16(text)).value / 20.0));
        }
    }
}

void tst_SetValue::digitalOk()
{
    // the list position decides: "FALSE" (0) sends 1, "TRUE" (1) sends 0
    const SetValueAction off = debug::doutOk(u"18"_s, 0);
    QCOMPARE(off.kind, SetValueAction::Kind::Send);
    QCOMPARE(off.codice, 18);
    QCOMPARE(off.strValue, u"1"_s);
    QCOMPARE(debug::TxMessage2(off.codice, off.strValue).frame.toHex(' '),
             QByteArray("10 02 04 ff 12 00 00 80 3f 01 d4 10 03"));
    const SetValueAction on = debug::doutOk(u"34"_s, 1);
    QCOMPARE(on.codice, 34);
    QCOMPARE(on.strValue, u"0"_s);
    // write digital out 2: code 0x22, 0.0, sum 04+FF+22 = 0x0125
    QCOMPARE(debug::TxMessage2(on.codice, on.strValue).frame.toHex(' '),
             QByteArray("10 02 04 ff 22 00 00 00 00 01 25 10 03"));
    QCOMPARE(debug::doutOk(u"x"_s, 0).kind, SetValueAction::Kind::Failure);
}

void tst_SetValue::tags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("code");
    QTest::addColumn<common::MessageId>("failure");
    QTest::newRow("17") << u"17"_s << true << 17 << common::MessageId::SetValueTypeMismatch;
    QTest::newRow("blanks") << u" 34 "_s << true << 34 << common::MessageId::SetValueTypeMismatch;
    QTest::newRow("empty") << QString() << false << 0 << common::MessageId::SetValueTypeMismatch;
    QTest::newRow("letters") << u"code"_s << false << 0 << common::MessageId::SetValueTypeMismatch;
    QTest::newRow("beyond 16 bits")
        << u"40000"_s << false << 0 << common::MessageId::SetValueOverflow;
}

void tst_SetValue::tags()
{
    QFETCH(QString, tag);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(common::MessageId, failure);
    const debug::TagCode read = debug::readTag(tag);
    QCOMPARE(read.ok, ok);
    if (ok)
        QCOMPARE(read.code, code);
    else
        QCOMPARE(read.failure, failure);
}

QTEST_GUILESS_MAIN(tst_SetValue)
#include "tst_setvalue.moc"
