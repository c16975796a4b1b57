// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/protocoltrace.h"

#include <QTest>

using debug::ProtocolTrace;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// the device's acknowledgement: DLE STX, then '?' as a 16-bit unit, low byte first, and a trailer
const QByteArray kAck = hex("10 02 3f 00 ff 01 3e 10 03");

} // namespace

class tst_ProtocolTrace : public QObject
{
    Q_OBJECT
private slots:
    void programFrameByteByByteWithItsAcknowledgements();
    void missingAcknowledgementIsATimeOut();
    void readRequestAndItsReplyWithTheChecksumVerdict_data();
    void readRequestAndItsReplyWithTheChecksumVerdict();
    void monitorReplies_data();
    void monitorReplies();
    void unansweredMonitorRequestBeforeTheNext();
};

void tst_ProtocolTrace::programFrameByteByByteWithItsAcknowledgements()
{
    // "1 STOP": 15 bytes, sent one at a time as the session sends them
    const QByteArray frame = hex("10 02 06 ff 00 6e 00 00 80 3f 73 02 a5 10 03");
    ProtocolTrace trace;
    QStringList lines = trace.opened(0, QStringLiteral("/dev/ttyUSB0"));
    for (int i = 0; i < frame.size(); ++i) {
        lines += trace.sent(10 + i, frame.mid(i, 1));
        if ((i + 1) % 5 == 0 && i + 1 < frame.size()) {
            // the acknowledgement comes in two parts
            lines += trace.received(30 + i, kAck.first(4));
            lines += trace.received(31 + i, kAck.sliced(4));
        }
    }
    lines += trace.closed(60);
    const QStringList expected {
        QStringLiteral("       0 ms  == port opened: /dev/ttyUSB0"),
        QStringLiteral("      14 ms  -> program frame bytes 1-5 of 15: 10 02 06 ff 00"),
        QStringLiteral("      35 ms  <- acknowledgement after byte 5 (21 ms): 10 02 3f 00 ff 01 "
                       "3e 10 03"),
        QStringLiteral("      19 ms  -> program frame bytes 6-10 of 15: 6e 00 00 80 3f"),
        QStringLiteral("      40 ms  <- acknowledgement after byte 10 (21 ms): 10 02 3f 00 ff 01 "
                       "3e 10 03"),
        // no acknowledgement after the last block
        QStringLiteral("      24 ms  -> program frame bytes 11-15 of 15: 73 02 a5 10 03"),
        QStringLiteral("      60 ms  == port closed")};
    QCOMPARE(lines, expected);
}

void tst_ProtocolTrace::missingAcknowledgementIsATimeOut()
{
    ProtocolTrace trace(QStringLiteral("COM2"));
    trace.sent(0, hex("10"));
    trace.sent(0, hex("02"));
    trace.sent(0, hex("27"));
    trace.sent(0, hex("ff"));
    trace.sent(0, hex("00"));
    trace.received(10, hex("10 02"));
    const QStringList lines = trace.closed(1000);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0),
             QStringLiteral("    1000 ms  COM2  !! time-out: no acknowledgement after byte 5 of 48 "
                            "(1000 ms, 2 bytes came)"));
    QCOMPARE(lines.at(1),
             QStringLiteral("    1000 ms  COM2  <- 2 bytes, no complete reply: 10 02"));
}

void tst_ProtocolTrace::readRequestAndItsReplyWithTheChecksumVerdict_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("verdict");
    // the frame of "1 STOP" (sum 0x02a5) as the device holds it, and with its sum spoilt
    QTest::newRow("good") << hex("10 02 06 ff 00 6e 00 00 80 3f 73 02 a5 10 03")
                          << QStringLiteral("checksum ok");
    QTest::newRow("spoilt") << hex("10 02 06 ff 00 6e 00 00 80 3f 73 02 a6 10 03")
                            << QStringLiteral("checksum bad (sum 677, stored 678)");
}

void tst_ProtocolTrace::readRequestAndItsReplyWithTheChecksumVerdict()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, verdict);
    ProtocolTrace trace;
    QCOMPARE(
        trace.sent(0, hex("10 02 00 ff 09 01 08 10 03")),
        QStringList {QStringLiteral("       0 ms  -> read request: 10 02 00 ff 09 01 08 10 03")});
    QByteArray reply = frame;
    reply.append(265 - frame.size(), '\0'); // padded to 265 bytes
    QVERIFY(trace.received(100, reply.first(200)).isEmpty()); // not whole yet
    QCOMPARE(trace.received(290, reply.sliced(200)),
             QStringList {QStringLiteral("     290 ms  <- program reply, 265 bytes, 6 code bytes, "
                                         "%1 (290 ms)")
                              .arg(verdict)});
}

void tst_ProtocolTrace::monitorReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("meaning");
    // the value 0.5 on analog out 1 (write code 0x11); the sum runs from the length byte
    QTest::newRow("value") << hex("10 02 04 ff 53 00 00 00 3f 01 95 10 03")
                           << QStringLiteral("value reply, analog out 1 = 0.5, checksum ok");
    QTest::newRow("bad checksum")
        << hex("10 02 04 ff 53 00 00 00 3f 01 96 10 03")
        << QStringLiteral("value reply, analog out 1 = 0.5, checksum bad (sum 405, stored 406)");
    QTest::newRow("stray bytes first")
        << hex("55 aa 10 02 04 ff 53 00 00 00 3f 01 95 10 03")
        << QStringLiteral("value reply, analog out 1 = 0.5, after 2 stray bytes, checksum ok");
}

void tst_ProtocolTrace::monitorReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, meaning);
    ProtocolTrace trace;
    const QStringList request = trace.sent(0, hex("10 02 04 ff 53 00 00 00 00 01 56 10 03"));
    QCOMPARE(request.size(), 1);
    QVERIFY2(request.first().contains(u"-> monitor request, analog out 1: 10 02 04 ff 53"),
             qPrintable(request.first()));
    const QStringList lines = trace.received(20, reply);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("<- %1 (20 ms)").arg(meaning)),
             qPrintable(lines.first()));
}

void tst_ProtocolTrace::unansweredMonitorRequestBeforeTheNext()
{
    ProtocolTrace trace;
    trace.sent(0, hex("10 02 00 ff 13 01 12 10 03"));
    const QStringList lines = trace.sent(100, hex("10 02 00 ff 23 01 22 10 03"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(),
             QStringLiteral("     100 ms  !! time-out: no complete monitor reply "
                            "(100 ms, nothing came)"));
    QVERIFY(lines.last().contains(u"monitor request, analog in 2"));
}

QTEST_GUILESS_MAIN(tst_ProtocolTrace)
#include "tst_protocoltrace.moc"
