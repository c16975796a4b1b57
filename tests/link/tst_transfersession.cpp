// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transfersession.h"

#include <QTest>

using namespace devicelink;

namespace {

// The actions as short words, so that a whole exchange reads as one list.
QStringList words(const Actions &actions)
{
    QStringList out;
    for (const Action &a : actions) {
        if (const auto *send = std::get_if<action::Send>(&a))
            out.append(QStringLiteral("send ") + QString::fromLatin1(send->bytes.toHex(' ')));
        else if (const auto *arm = std::get_if<action::ArmTimer>(&a))
            out.append(QStringLiteral("arm %1").arg(arm->interval.count()));
        else if (std::holds_alternative<action::CancelTimer>(a))
            out.append(QStringLiteral("disarm"));
        else if (std::holds_alternative<action::OpenLog>(a))
            out.append(QStringLiteral("open log"));
        else if (const auto *log = std::get_if<action::LogByte>(&a))
            out.append(QStringLiteral("log %1").arg(log->byte, 2, 16, QLatin1Char('0')));
        else if (std::holds_alternative<action::CloseLog>(a))
            out.append(QStringLiteral("close log"));
        else if (const auto *done = std::get_if<action::Done>(&a)) {
            static const char *names[] = {"success", "timed out", "failed", "cancelled"};
            out.append(QStringLiteral("done %1 %2")
                           .arg(QString::fromLatin1(names[int(done->result.outcome)]))
                           .arg(done->result.received.size()));
        }
    }
    return out;
}

// Sending bytes from .. to of frame, each followed by its log line.
QStringList sending(const QByteArray &frame, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) {
        const QString hex = QString::fromLatin1(frame.mid(i, 1).toHex());
        out << QStringLiteral("send ") + hex << QStringLiteral("log ") + hex;
    }
    return out;
}

const TransferResult *doneOf(const Actions &actions)
{
    if (actions.empty())
        return nullptr;
    return std::get_if<action::Done>(&actions.back())
        ? &std::get<action::Done>(actions.back()).result
        : nullptr;
}

// A frame of L code bytes (content does not matter to the session).
QByteArray frameOf(int codeLength)
{
    QByteArray f = QByteArray::fromHex("1002");
    f.append(char(codeLength));
    f.append(QByteArray::fromHex("ff00"));
    for (int i = 0; i < codeLength; ++i)
        f.append(char(0x20 + i % 64));
    f.append(QByteArray::fromHex("00001003"));
    return f;
}

const QByteArray kAck = QByteArray::fromHex("10023f00ff013e1003"); // mark at offset 2

// A Put of six code bytes, started: its first block is out, the first acknowledgement awaited.
TransferSession firstBlockSent()
{
    TransferSession session = TransferSession::sendPrg(frameOf(6));
    session.start();
    return session;
}

} // namespace

class tst_TransferSession : public QObject
{
    Q_OBJECT
private slots:
    void ackMark_data();
    void ackMark();
    void waitsAfterEveryFifthByteButTheLast_data();
    void waitsAfterEveryFifthByteButTheLast();
    void wholeExchangeOfTheStopProgram();
    void acknowledgementIsReadOnlyAboveEightBytes();
    void bytesWithoutMarkAreDroppedAndTheWaitGoesOn();
    void timeOutAtAnAcknowledgement();
    void failureClosesTheLog();
    void readRequestAndReply_data();
    void readRequestAndReply();
    void replyTimerIsCountedOnce();
    void nothingAfterTheEnd();
};

void tst_TransferSession::ackMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("mark");
    // the acknowledgement examples of the transfer rules, and their near misses
    QTest::newRow("at offset 0") << QByteArray::fromHex("3f00aabbccddeeff11") << true;
    QTest::newRow("at offset 2") << QByteArray::fromHex("10023f00aabbccddee") << true;
    QTest::newRow("at offset 8 of 10") << QByteArray::fromHex("11223344556677883f00") << true;
    QTest::newRow("only at offset 1") << QByteArray::fromHex("103f00aabbccddeeff") << false;
    QTest::newRow("3F followed by 01") << QByteArray::fromHex("3f01aabbccddeeff11") << false;
    QTest::newRow("lone last 3F") << QByteArray::fromHex("1122334455667788"
                                                         "3f")
                                  << false;
    QTest::newRow("00 3F is the wrong order") << QByteArray::fromHex("003faabbccddeeff11") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_TransferSession::ackMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, mark);
    QCOMPARE(hasAckMark(bytes), mark);

    // and as a reply of nine or more bytes to the first block of a Put
    TransferSession session = firstBlockSent();
    const QStringList after = words(session.onBytes(bytes));
    if (mark && bytes.size() > 8)
        QCOMPARE(after.first(), QStringLiteral("arm 1000"));
    else
        QVERIFY2(after.isEmpty(), qPrintable(after.join(u", ")));
}

void tst_TransferSession::waitsAfterEveryFifthByteButTheLast_data()
{
    QTest::addColumn<int>("codeLength");
    QTest::addColumn<QList<int>>("waitsAfter"); // indexes of the bytes followed by a wait
    // L + 9 bytes: 10 for L = 1 (a multiple of five, still no wait after the last), 15 for L = 6
    QTest::newRow("L = 1") << 1 << QList<int> {4};
    QTest::newRow("L = 6") << 6 << QList<int> {4, 9};
    QTest::newRow("L = 2") << 2 << QList<int> {4, 9};
    QList<int> all;
    for (int i = 4; i < 249; i += 5)
        all.append(i);
    QTest::newRow("L = 241") << 241 << all;
}

void tst_TransferSession::waitsAfterEveryFifthByteButTheLast()
{
    QFETCH(int, codeLength);
    QFETCH(QList<int>, waitsAfter);
    const QByteArray frame = frameOf(codeLength);
    TransferSession session = TransferSession::sendPrg(frame);

    QList<int> waits;
    qsizetype sent = 0;
    Actions actions = session.start();
    for (;;) {
        for (const Action &a : actions)
            sent += std::holds_alternative<action::Send>(a) ? 1 : 0;
        if (const TransferResult *done = doneOf(actions)) {
            QCOMPARE(done->outcome, TransferOutcome::Success);
            break;
        }
        QVERIFY(session.awaitingAck());
        waits.append(int(sent - 1));
        QVERIFY(waits.size() <= 60);
        actions = session.onBytes(kAck);
    }
    QCOMPARE(waits, waitsAfter);
    QCOMPARE(sent, frame.size());
}

void tst_TransferSession::wholeExchangeOfTheStopProgram()
{
    // the frame of a program of STOP alone
    const QByteArray frame = QByteArray::fromHex("100201ff0073017310"
                                                 "03");
    TransferSession session = TransferSession::sendPrg(frame);
    // the log exists before the first byte goes out; the timer runs from the start
    QCOMPARE(words(session.start()),
             QStringList({QStringLiteral("open log"), QStringLiteral("arm 1000")})
                 + sending(frame, 0, 4));
    // the acknowledgement restarts the full interval; sending does not restart it
    const QStringList expected = QStringList {QStringLiteral("arm 1000")} + sending(frame, 5, 9)
        + QStringList {QStringLiteral("disarm"), QStringLiteral("close log"),
                       QStringLiteral("done success 0")};
    QCOMPARE(words(session.onBytes(kAck)), expected);
    QVERIFY(session.isFinished());
}

void tst_TransferSession::acknowledgementIsReadOnlyAboveEightBytes()
{
    TransferSession session = firstBlockSent();
    // eight bytes holding the mark are never read …
    QVERIFY(session.onBytes(QByteArray::fromHex("3f00112233445566")).empty());
    QVERIFY(session.awaitingAck());
    // … until a ninth comes: then all nine are read together, the mark at offset 0
    QCOMPARE(words(session.onBytes(QByteArray::fromHex("77"))).first(), QStringLiteral("arm 1000"));

    // an acknowledgement that arrives in pieces is read as one, from its first byte
    TransferSession pieces = firstBlockSent();
    QVERIFY(pieces.onBytes(kAck.left(4)).empty());
    QCOMPARE(words(pieces.onBytes(kAck.mid(4))).first(), QStringLiteral("arm 1000"));

    // a stray byte before the acknowledgement shifts the mark to an odd offset: no mark
    TransferSession shifted = firstBlockSent();
    QVERIFY(shifted.onBytes(QByteArray::fromHex("00")).empty());
    QVERIFY(shifted.onBytes(QByteArray::fromHex("3f00112233445566")).empty());
    QVERIFY(shifted.awaitingAck());
}

void tst_TransferSession::bytesWithoutMarkAreDroppedAndTheWaitGoesOn()
{
    TransferSession session = firstBlockSent();
    QVERIFY(session.onBytes(QByteArray::fromHex("112233445566778899")).empty());
    QVERIFY(session.awaitingAck());
    // the dropped bytes are gone: the next nine are read on their own, the mark at offset 0
    QCOMPARE(words(session.onBytes(QByteArray::fromHex("3f0011223344556677"))).first(),
             QStringLiteral("arm 1000"));
}

void tst_TransferSession::timeOutAtAnAcknowledgement()
{
    const QByteArray frame = frameOf(6);
    TransferSession session = TransferSession::sendPrg(frame);
    session.start();
    session.onBytes(kAck); // the first came; the second does not
    QCOMPARE(words(session.onTimeout()),
             QStringList({QStringLiteral("disarm"), QStringLiteral("close log"),
                          QStringLiteral("done timed out 0")}));
    QVERIFY(session.isFinished());
}

void tst_TransferSession::failureClosesTheLog()
{
    TransferSession session = TransferSession::sendPrg(frameOf(1));
    session.start();
    const Actions actions = session.onFailure(QStringLiteral("/x/QZ300VB.log: Permission denied"));
    QCOMPARE(words(actions),
             QStringList({QStringLiteral("disarm"), QStringLiteral("close log"),
                          QStringLiteral("done failed 0")}));
    QCOMPARE(doneOf(actions)->errorDescription,
             QStringLiteral("/x/QZ300VB.log: Permission denied"));

    TransferSession cancelled = TransferSession::sendPrg(frameOf(1));
    cancelled.start();
    QCOMPARE(words(cancelled.cancel()),
             QStringList({QStringLiteral("disarm"), QStringLiteral("close log"),
                          QStringLiteral("done cancelled 0")}));
}

void tst_TransferSession::readRequestAndReply_data()
{
    QTest::addColumn<QList<int>>("pieces"); // the reply as it arrives
    QTest::addColumn<int>("taken"); // bytes in the received image; 0: still waiting
    QTest::newRow("265 at once") << QList<int> {265} << 265;
    QTest::newRow("264 is not enough") << QList<int> {264} << 0;
    QTest::newRow("in two parts") << QList<int> {130, 135} << 265;
    QTest::newRow("longer reply taken whole") << QList<int> {320} << 320;
    QTest::newRow("all that came by then") << QList<int> {200, 100} << 300;
}

void tst_TransferSession::readRequestAndReply()
{
    QFETCH(QList<int>, pieces);
    QFETCH(int, taken);
    TransferSession session = TransferSession::readPrg();
    QCOMPARE(words(session.start()),
             QStringList(
                 {QStringLiteral("send 10 02 00 ff 09 01 08 10 03"), QStringLiteral("arm 2000")}));
    Actions last;
    QByteArray reply;
    for (int n : pieces) {
        const QByteArray piece(n, char(reply.size() % 251));
        reply += piece;
        last = session.onBytes(piece);
    }
    if (taken == 0) {
        QVERIFY(last.empty());
        QCOMPARE(words(session.onTimeout()),
                 QStringList({QStringLiteral("disarm"), QStringLiteral("done timed out 0")}));
        return;
    }
    QCOMPARE(words(last),
             QStringList({QStringLiteral("disarm"), QStringLiteral("done success %1").arg(taken)}));
    QCOMPARE(doneOf(last)->received, reply);
}

void tst_TransferSession::replyTimerIsCountedOnce()
{
    TransferSession session = TransferSession::readPrg();
    session.start();
    for (int i = 0; i < 26; ++i) // 260 bytes in tens: the timer is never restarted
        QVERIFY(session.onBytes(QByteArray(10, 'x')).empty());
    QCOMPARE(words(session.onTimeout()).last(), QStringLiteral("done timed out 0"));
}

void tst_TransferSession::nothingAfterTheEnd()
{
    TransferSession session = TransferSession::readPrg();
    session.start();
    session.onBytes(QByteArray(265, 'x'));
    QVERIFY(session.isFinished());
    QVERIFY(session.onBytes(QByteArray(9, 'x')).empty());
    QVERIFY(session.onTimeout().empty()); // an expiry that no wait observes changes nothing
    QVERIFY(session.onFailure(QStringLiteral("late")).empty());
    QVERIFY(session.cancel().empty());
    QVERIFY(session.start().empty());
}

QTEST_GUILESS_MAIN(tst_TransferSession)
#include "tst_transfersession.moc"
