// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/programimage.h"
#include "link/core/comparebody.h"

#include <QTest>

using devicelink::sameProgramBody;

namespace {

// 1 followed by STOP, as the compiler writes it: header 10 02 06 FF 00, the body 6E 00 00 80 3F
// 73 (indexes 5 to 10), the checksum 02 A5, DLE ETX
const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");

} // namespace

class tst_CompareBody : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void emptyBodyMatchesAnyReply();
};

// what the device sent back, whether Compare says "Verify OK"
void tst_CompareBody::verdict_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("same");
    const auto flipped = [](int index) {
        QByteArray reply = kFrame + QByteArray(265 - kFrame.size(), '\0');
        reply[index] = char(reply.at(index) ^ 0x40);
        return reply;
    };
    QTest::newRow("the frame itself") << kFrame << true;
    QTest::newRow("padded to the device's 265 bytes") << kFrame + QByteArray(250, '\0') << true;
    QTest::newRow("header differs") << flipped(0) << true;
    QTest::newRow("length byte differs") << flipped(2) << true;
    QTest::newRow("selector differs") << flipped(4) << true;
    QTest::newRow("first body byte differs") << flipped(5) << false;
    QTest::newRow("STOP differs") << flipped(10) << false;
    QTest::newRow("checksum differs") << flipped(11) << true;
    QTest::newRow("closing ETX differs") << flipped(14) << true;
    QTest::newRow("padding differs") << flipped(200) << true;
    QTest::newRow("cut inside the body") << kFrame.left(10) << false;
    QTest::newRow("cut right after the body") << kFrame.left(11) << true;
    QTest::newRow("nothing") << QByteArray() << false;
}

void tst_CompareBody::verdict()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, same);
    QCOMPARE(sameProgramBody(compiler::ProgramImage::fromBytes(kFrame), received), same);
}

// an image of no code bytes (not compiled: Compare refuses it before it asks the device)
void tst_CompareBody::emptyBodyMatchesAnyReply()
{
    QVERIFY(sameProgramBody(compiler::ProgramImage(), QByteArray()));
}

QTEST_GUILESS_MAIN(tst_CompareBody)
#include "tst_comparebody.moc"
