// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorprotocol.h"
#include "tests/support/bytes.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include <QTest>

using testsupport::bytes;

using namespace Qt::StringLiterals;
using debug::MonitorReceiver;
using debug::RxOutcome;
using debug::WriteOutcome;

Q_DECLARE_METATYPE(debug::WriteOutcome)

namespace {

using Fields = QList<RxOutcome::Field>;

const QLocale kPoint(QLocale::English, QLocale::UnitedStates);
const QLocale kComma(QLocale::German, QLocale::Germany);

} // namespace

Q_DECLARE_METATYPE(Fields)

class tst_MonitorProtocol : public QObject
{
    Q_OBJECT
private slots:
    void channelTable();
    void readRequests_data();
    void readRequests();
    void writeRequests_data();
    void writeRequests();
    void refusedWrites_data();
    void refusedWrites();
    void replies_data();
    void replies();
    void replyTexts();
    void bufferEdges_data();
    void bufferEdges();
    void bufferIsClearedForEveryCheck();
    void packSngStaysInsideTheBuffer();
};

void tst_MonitorProtocol::channelTable()
{
    const debug::ChannelTable t = debug::InitChannels();
    const QStringList names
        = {u"analog in 1"_s,   u"analog in 2"_s,  u"analog in 3"_s,  u"analog in 4"_s,
           u"analog out 1"_s,  u"analog out 2"_s, u"register 1"_s,   u"register 2"_s,
           u"register 3"_s,    u"register 4"_s,   u"digital in 1"_s, u"digital in 2"_s,
           u"digital out 1"_s, u"digital out 2"_s};
    const int codes[]
        = {0x13, 0x23, 0x33, 0x43, 0x53, 0x63, 0x15, 0x25, 0x35, 0x45, 0x14, 0x24, 0x34, 0x44};
    for (int i = 0; i < debug::kChannelCount; ++i) {
        QCOMPARE(t.ChannelName[std::size_t(i)], names.at(i));
        QCOMPARE(t.ChannelCode[std::size_t(i)], codes[i]);
    }
    QCOMPARE(t.AnalogOutCode[0], 0x11);
    QCOMPARE(t.AnalogOutCode[1], 0x21);
    QCOMPARE(t.DigitalOutCode[0], 0x12);
    QCOMPARE(t.DigitalOutCode[1], 0x22);
}

// The first five rows are the device's worked requests; the others follow the same rule
// (sum = N + 0xFF + code), worked out by hand.
void tst_MonitorProtocol::readRequests_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("analog in 1") << 0
                                 << bytes({0x10, // DLE
                                           0x02, // STX
                                           0x00, // N: no data
                                           0xFF, // fixed byte
                                           0x13, // analog in 1
                                           0x01, // sum 0x0112, high byte
                                           0x12, // low byte
                                           0x10, // DLE
                                           0x03}); // ETX
    QTest::newRow("register 1") << 6
                                << bytes({0x10, 0x02, 0x00, 0xFF,
                                          0x15, // register 1
                                          0x01, 0x14, // sum 0x0114
                                          0x10, 0x03});
    QTest::newRow("digital out 2") << 13
                                   << bytes({0x10, 0x02, 0x00, 0xFF,
                                             0x44, // digital out 2
                                             0x01, 0x43, // sum 0x0143
                                             0x10, 0x03});
    QTest::newRow("analog out 1") << 4
                                  << bytes({0x10, 0x02,
                                            0x04, // N: four data bytes
                                            0xFF,
                                            0x53, // analog out 1
                                            0x00, 0x00, 0x00, 0x00, // data, all zero
                                            0x01, 0x56, // sum 0x0156
                                            0x10, 0x03});
    QTest::newRow("analog out 2") << 5
                                  << bytes({0x10, 0x02, 0x04, 0xFF,
                                            0x63, // analog out 2
                                            0x00, 0x00, 0x00, 0x00, // data, all zero
                                            0x01, 0x66, // sum 0x0166
                                            0x10, 0x03});
    QTest::newRow("analog in 4") << 3
                                 << bytes({0x10, 0x02, 0x00, 0xFF,
                                           0x43, // analog in 4
                                           0x01, 0x42, // sum 0x0142
                                           0x10, 0x03});
    QTest::newRow("register 4") << 9
                                << bytes({0x10, 0x02, 0x00, 0xFF,
                                          0x45, // register 4
                                          0x01, 0x44, // sum 0x0144
                                          0x10, 0x03});
    QTest::newRow("digital in 1") << 10
                                  << bytes({0x10, 0x02, 0x00, 0xFF,
                                            0x14, // digital in 1
                                            0x01, 0x13, // sum 0x0113
                                            0x10, 0x03});
}

void tst_MonitorProtocol::readRequests()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, frame);
    QCOMPARE(debug::TxMessage(debug::InitChannels(), channel).toHex(' '), frame.toHex(' '));
}

// Worked write requests of the device, plus a negative value and one whose data holds a DLE,
// which goes out unescaped (sums by hand).
void tst_MonitorProtocol::writeRequests_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("frame");
    const QByteArray half = bytes({0x10, // DLE
                                   0x02, // STX
                                   0x04, // N: a single follows the code
                                   0xFF, // fixed byte
                                   0x11, // write analog out 1
                                   0x00, 0x00, 0x00, 0x3F, // 0.5, low byte first
                                   0x01, // sum 0x0153, high byte
                                   0x53, // low byte
                                   0x10, // DLE
                                   0x03}); // ETX
    QTest::newRow("0.5 with a point") << 0x11 << u"0.5"_s << half;
    QTest::newRow("0,5 with a comma") << 0x11 << u"0,5"_s << half;
    QTest::newRow("blanks around") << 0x11 << u" 0.5 "_s << half;
    QTest::newRow("exponent") << 0x11 << u"5e-1"_s << half;
    QTest::newRow("digital 1") << 0x12 << u"1"_s
                               << bytes({0x10, 0x02, 0x04, 0xFF,
                                         0x12, // write digital out 1
                                         0x00, 0x00, 0x80, 0x3F, // 1.0
                                         0x01, 0xD4, // sum 0x01D4
                                         0x10, 0x03});
    QTest::newRow("digital 0") << 0x12 << u"0"_s
                               << bytes({0x10, 0x02, 0x04, 0xFF, 0x12, 0x00, 0x00, 0x00,
                                         0x00, // 0.0
                                         0x01, 0x15, // sum 0x0115
                                         0x10, 0x03});
    QTest::newRow("negative") << 0x21 << u"-2,5"_s
                              << bytes({0x10, 0x02, 0x04, 0xFF,
                                        0x21, // write analog out 2
                                        0x00, 0x00, 0x20, 0xC0, // -2.5
                                        0x02, 0x04, // sum 0x0204
                                        0x10, 0x03});
    QTest::newRow("DLE among the data") << 0x11 << u"2.25"_s
                                        << bytes({0x10, 0x02, 0x04, 0xFF, 0x11, 0x00, 0x00, 0x10,
                                                  0x40, // 2.25: a 0x10, sent as it is
                                                  0x01, 0x64, // sum 0x0164
                                                  0x10, 0x03});
}

void tst_MonitorProtocol::writeRequests()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QByteArray, frame);
    // the result does not depend on the locale in force
    for (const QLocale &locale : {kPoint, kComma}) {
        QLocale::setDefault(locale);
        const debug::WriteRequest request = debug::TxMessage2(std::int16_t(code), text);
        QCOMPARE(request.outcome, WriteOutcome::Sent);
        QCOMPARE(request.frame.toHex(' '), frame.toHex(' '));
    }
    QLocale::setDefault(QLocale::c());
}

void tst_MonitorProtocol::refusedWrites_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<WriteOutcome>("outcome");
    const auto notNumeric = WriteOutcome::NotNumeric;
    QTest::newRow("letters") << 0x11 << u"abc"_s << notNumeric;
    QTest::newRow("empty") << 0x11 << QString() << notNumeric;
    QTest::newRow("two decimal marks") << 0x11 << u"1.2.3"_s << notNumeric;
    QTest::newRow("point and comma") << 0x11 << u"1.000,5"_s << notNumeric;
    QTest::newRow("sign alone") << 0x11 << u"-"_s << notNumeric;
    QTest::newRow("exponent without digits") << 0x11 << u"1e"_s << notNumeric;
    QTest::newRow("inner blank") << 0x11 << u"1 2"_s << notNumeric;
    QTest::newRow("infinity") << 0x11 << u"inf"_s << notNumeric;
    QTest::newRow("not a number") << 0x11 << u"nan"_s << notNumeric;
    QTest::newRow("hexadecimal") << 0x11 << u"0x10"_s << notNumeric;
    QTest::newRow("beyond the double range") << 0x11 << u"1e400"_s << notNumeric;
    // a number, but no single or no byte: nothing is sent and nothing is said
    QTest::newRow("beyond the single range") << 0x11 << u"1e39"_s << WriteOutcome::NotConvertible;
    QTest::newRow("code above a byte") << 256 << u"1"_s << WriteOutcome::NotConvertible;
    QTest::newRow("negative code") << -1 << u"1"_s << WriteOutcome::NotConvertible;
}

void tst_MonitorProtocol::refusedWrites()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(WriteOutcome, outcome);
    const debug::WriteRequest request = debug::TxMessage2(std::int16_t(code), text);
    QCOMPARE(request.outcome, outcome);
    QVERIFY(request.frame.isEmpty());
}

void tst_MonitorProtocol::replies_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("rx");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("status"); // "-": left as it is
    QTest::addColumn<Fields>("fields");

    const QByteArray quarter = bytes({0x10, // DLE
                                      0x02, // STX
                                      0x04, // N
                                      0xFF, // not examined, but summed
                                      0x13, // not examined, but summed
                                      0x00, 0x00, 0x80, 0x3E, // 0.25
                                      0x01, 0xD4, // sum 0x01D4
                                      0x10, // DLE
                                      0x03}); // ETX
    QTest::newRow("analog in 1") << 0 << quarter << 1 << u"read  analog in 1  OK"_s
                                 << Fields {{12, u"0.250"_s}, {0, u"5.000"_s}};
    QTest::newRow("stray bytes before")
        << 0 << bytes({0x55, 0xAA, 0x00, 0x10, 0x7E}) + quarter << 1 << u"read  analog in 1  OK"_s
        << Fields {{12, u"0.250"_s}, {0, u"5.000"_s}};
    QTest::newRow("bytes after") << 0 << quarter + bytes({0x10, 0x02, 0x04}) << 1
                                 << u"read  analog in 1  OK"_s
                                 << Fields {{12, u"0.250"_s}, {0, u"5.000"_s}};
    QTest::newRow("status reply") << 8
                                  << bytes({0x10, 0x02,
                                            0x01, // N = 1: a status reply
                                            0xFF, 0x35,
                                            0x02, // status 2
                                            0x01, 0x37, // sum 0x0137
                                            0x10, 0x03})
                                  << 1 << u"read error  register 3"_s << Fields {};
    QTest::newRow("status 1") << 7
                              << bytes({0x10, 0x02, 0x01, 0xFF, 0x25,
                                        0x01, // status 1
                                        0x01, 0x26, // sum 0x0126
                                        0x10, 0x03})
                              << 1 << u"read error  register 2"_s << Fields {};
    // N = 1 with another status byte is read as a value from offset 5: 03 01 38 10
    QTest::newRow("other status byte")
        << 8
        << bytes({0x10, 0x02, 0x01, 0xFF, 0x35,
                  0x03, // not a status
                  0x01, 0x38, // sum 0x0138
                  0x10, 0x03})
        << 1 << u"read  register 3  OK"_s << Fields {{8, u"0.000"_s}};
    QByteArray badSum = quarter;
    badSum[10] = char(0xD5);
    QTest::newRow("checksum byte changed") << 0 << badSum << 0 << u"QZ300 bad crc "_s << Fields {};
    // the low byte right, the high byte one off: both halves are checked
    QByteArray badHigh = quarter;
    badHigh[9] = char(0x00);
    QTest::newRow("high checksum byte changed")
        << 0 << badHigh << 0 << u"QZ300 bad crc "_s << Fields {};
    // a value holding DLE ETX cuts the reply there; the cut frame passes its own check here:
    // 10 02 04 FF 13 | 01 16 = sum of 04 FF 13 | 10 03
    QTest::newRow("DLE ETX in the value, cut frame good")
        << 0
        << bytes({0x10, 0x02, 0x04, 0xFF, 0x13, 0x01, 0x16, 0x10, 0x03, 0x01, 0x3D, 0x10, 0x03})
        << 1 << u"read  analog in 1  OK"_s << Fields {{12, u"0.000"_s}, {0, u"0.000"_s}};
    QTest::newRow("DLE ETX in the value, cut frame bad")
        << 0
        << bytes({0x10, 0x02, 0x04, 0xFF, 0x13, 0x00, 0x10, 0x03, 0x40, 0x01, 0x79, 0x10, 0x03})
        << 0 << u"QZ300 bad crc "_s << Fields {};
    const auto valueReply = [](int code, int b0, int b1, int b2, int b3) {
        const int sum = 4 + 0xFF + code + b0 + b1 + b2 + b3;
        return bytes(
            {0x10, 0x02, 0x04, 0xFF, code, b0, b1, b2, b3, sum >> 8, sum & 0xFF, 0x10, 0x03});
    };
    QTest::newRow("digital in 0.5") << 10 << valueReply(0x14, 0x00, 0x00, 0x00, 0x3F) << 1
                                    << u"read  digital in 1  OK"_s << Fields {{10, u"TRUE"_s}};
    // 0.49 = 0x3EFAE148
    QTest::newRow("digital in 0.49") << 11 << valueReply(0x24, 0x48, 0xE1, 0xFA, 0x3E) << 1
                                     << u"read  digital in 2  OK"_s << Fields {{11, u"FALSE"_s}};
    QTest::newRow("digital out 1") << 12 << valueReply(0x34, 0x00, 0x00, 0x80, 0x3F) << 1
                                   << u"read  digital out 1  OK"_s << Fields {{18, u"TRUE"_s}};
    QTest::newRow("digital out 2") << 13 << valueReply(0x44, 0x00, 0x00, 0x00, 0x00) << 1
                                   << u"read  digital out 2  OK"_s << Fields {{19, u"FALSE"_s}};
    // 12345.678 = 0x4640E6B6
    QTest::newRow("register 1") << 6 << valueReply(0x15, 0xB6, 0xE6, 0x40, 0x46) << 1
                                << u"read  register 1  OK"_s << Fields {{6, u"12345.680"_s}};
    QTest::newRow("four zero bytes")
        << 1 << valueReply(0x23, 0, 0, 0, 0) << 1 << u"read  analog in 2  OK"_s
        << Fields {{13, u"0.000"_s}, {1, u"0.000"_s}};
    QTest::newRow("analog out 2") << 5 << valueReply(0x63, 0x00, 0x00, 0x00, 0x3F) << 1
                                  << u"read  analog out 2  OK"_s
                                  << Fields {{17, u"0.500"_s}, {5, u"10.000"_s}};
    QTest::newRow("not a number") << 9 << valueReply(0x45, 0xFF, 0xFF, 0xFF, 0x7F) << 1
                                  << u"read  register 4  OK"_s << Fields {{9, u"NaN"_s}};
    QTest::newRow("nothing waiting") << 0 << QByteArray() << 0 << u"-"_s << Fields {};
    QTest::newRow("first half") << 0 << quarter.left(6) << 0 << u"Incomplete message"_s
                                << Fields {};
    QTest::newRow("second half") << 0 << quarter.mid(6) << 0 << u"Incomplete message"_s
                                 << Fields {};
    QTest::newRow("closing DLE only")
        << 0 << quarter.left(12) << 0 << u"Incomplete message"_s << Fields {};
    // with no DLE ETX the end is taken at index 10, so B[11] = 03 closes the reply
    QTest::newRow("no closing pair, ETX at 11")
        << 0
        << bytes({0x10, 0x02, 0x00, 0xFF, 0x13, 0x00, 0x00, 0x00, // header and data
                  0x01, 0x12, // sum of 00 FF 13 00 00 00
                  0xAA, 0x03}) // no DLE before the ETX
        << 1 << u"read  analog in 1  OK"_s << Fields {{12, u"0.000"_s}, {0, u"0.000"_s}};
    QTest::newRow("closing pair first")
        << 0 << bytes({0x10, 0x03}) + quarter << 0 << u"Incomplete message"_s << Fields {};
    // the checksum would lie before the buffer's start
    QTest::newRow("DLE ETX alone")
        << 0 << bytes({0x10, 0x03}) << 0 << u"QZ300 bad crc "_s << Fields {};
    QTest::newRow("opening without STX")
        << 0 << bytes({0x10, 0x05, 0x10, 0x03}) << 0 << u"QZ300 bad crc "_s << Fields {};
}

void tst_MonitorProtocol::replies()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, rx);
    QFETCH(int, result);
    QFETCH(QString, status);
    QFETCH(Fields, fields);
    MonitorReceiver receiver(debug::InitChannels(), kPoint);
    const RxOutcome outcome = receiver.RxMessage(channel, rx);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.statusText.value_or(u"-"_s), status);
    QCOMPARE(outcome.fields, fields);
}

void tst_MonitorProtocol::replyTexts()
{
    // the locale's decimal mark reaches the fields
    MonitorReceiver receiver(debug::InitChannels(), kComma);
    const RxOutcome outcome = receiver.RxMessage(
        0, bytes({0x10, 0x02, 0x04, 0xFF, 0x13, 0x00, 0x00, 0x80, 0x3E, 0x01, 0xD4, 0x10, 0x03}));
    QCOMPARE(outcome.fields, (Fields {{12, u"0,250"_s}, {0, u"5,000"_s}}));
    QCOMPARE(debug::statusReadOk(u"analog in 1"_s), u"read  analog in 1  OK"_s);
    QCOMPARE(debug::statusReadError(u"register 3"_s), u"read error  register 3"_s);
    QCOMPARE(debug::statusUnableToRead(u"digital out 2"_s),
             u"ERROR:Unable to read digital out 2"_s);
}

void tst_MonitorProtocol::bufferEdges_data()
{
    QTest::addColumn<QByteArray>("rx");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("status");
    QTest::addColumn<Fields>("fields");

    const QByteArray reply = bytes({0x10, 0x02, 0x04, 0xFF, 0x15, 0x00, 0x00, 0x80, 0x3F, 0x01,
                                    0xD7, 0x10, 0x03}); // register 1 = 1.0
    QTest::newRow("500 bytes, reply at the end")
        << QByteArray(487, '\x55') + reply << 1 << u"read  register 1  OK"_s
        << Fields {{6, u"1.000"_s}};
    QTest::newRow("501 bytes") << QByteArray(488, '\x55') + reply << 0 << u"-"_s << Fields {};
    QTest::newRow("flood") << QByteArray(4000, '\x10') << 0 << u"-"_s << Fields {};
    QTest::newRow("500 bytes ending in DLE")
        << QByteArray(499, '\x55') + bytes({0x10}) << 0 << u"Incomplete message"_s << Fields {};
    QTest::newRow("500 bytes ending in DLE STX") << QByteArray(498, '\x55') + bytes({0x10, 0x02})
                                                 << 0 << u"Incomplete message"_s << Fields {};
    // a frame with an empty sum whose value bytes would start at index 499: no value
    QTest::newRow("value past the buffer")
        << QByteArray(494, '\x55') + bytes({0x10, 0x02, 0x00, 0x00, 0x10, 0x03}) << 0
        << u"Incomplete message"_s << Fields {};
    // 130 bytes of 0xFF sum to 33150, beyond a signed 16-bit sum: rejected though it matches
    QTest::newRow("sum beyond 16 bits")
        << bytes({0x10, 0x02}) + QByteArray(130, '\xFF') + bytes({0x81, 0x7E, 0x10, 0x03}) << 0
        << u"QZ300 bad crc "_s << Fields {};
    // 128 bytes of 0xFF sum to 32640 = 0x7F80: still inside, and the value bytes are FF FF FF FF
    QTest::newRow("sum at the top of 16 bits")
        << bytes({0x10, 0x02}) + QByteArray(128, '\xFF') + bytes({0x7F, 0x80, 0x10, 0x03}) << 1
        << u"read  register 1  OK"_s << Fields {{6, u"NaN"_s}};
}

void tst_MonitorProtocol::bufferEdges()
{
    QFETCH(QByteArray, rx);
    QFETCH(int, result);
    QFETCH(QString, status);
    QFETCH(Fields, fields);
    MonitorReceiver receiver(debug::InitChannels(), kPoint);
    const RxOutcome outcome = receiver.RxMessage(6, rx);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.statusText.value_or(u"-"_s), status);
    QCOMPARE(outcome.fields, fields);
}

void tst_MonitorProtocol::bufferIsClearedForEveryCheck()
{
    MonitorReceiver receiver(debug::InitChannels(), kPoint);
    receiver.RxMessage(0, QByteArray(300, '\x7E'));
    QCOMPARE(receiver.bufferRX()[299], 0x7E);
    receiver.RxMessage(0, bytes({0x10, 0x02}));
    QCOMPARE(receiver.bufferRX()[1], 0x02);
    QCOMPARE(receiver.bufferRX()[2], 0x00);
    QCOMPARE(receiver.bufferRX()[299], 0x00);
    // more than 500 bytes are not copied at all
    receiver.RxMessage(0, QByteArray(600, '\x7E'));
    QCOMPARE(receiver.bufferRX()[0], 0x00);
}

void tst_MonitorProtocol::packSngStaysInsideTheBuffer()
{
    MonitorReceiver receiver(debug::InitChannels(), kPoint);
    QByteArray rx(500, '\0');
    rx[499] = char(0xC0); // B[497..500] = 00 00 C0 00
    receiver.RxMessage(0, rx);
    QCOMPARE(receiver.PackSng(0), 0.0f);
    QCOMPARE(receiver.PackSng(497), 1.76324153e-38f); // 0x00C00000
    QCOMPARE(receiver.PackSng(496), -2.0f); // 00 00 00 C0
    QVERIFY(!receiver.PackSng(498));
    QVERIFY(!receiver.PackSng(-1));
}

QTEST_GUILESS_MAIN(tst_MonitorProtocol)
#include "tst_monitorprotocol.moc"
