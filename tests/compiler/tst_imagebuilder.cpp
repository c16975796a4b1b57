// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagebuilder.h"

#include <limits>

#include <QTest>

using compiler::ImageBuilder;
using compiler::ProgramImage;

class tst_ImageBuilder : public QObject
{
    Q_OBJECT
private slots:
    void workedFrames_data();
    void workedFrames();
    void startClearsTheLength();
    void largestProgramFills250Bytes();
    void checksumAbove32767IsStoredWhole();
    void writesStopAtTheWorkArea();
};

void tst_ImageBuilder::workedFrames_data()
{
    QTest::addColumn<QList<float>>("numbers"); // number elements before STOP
    QTest::addColumn<QByteArray>("frame");
    // the program image's worked frames
    QTest::newRow("STOP alone") << QList<float>()
                                << QByteArray("\x10\x02" // DLE STX
                                              "\x01" // L = 1
                                              "\xFF\x00" // fill, selector
                                              "\x73" // STOP
                                              "\x01\x73" // 1 + 255 + 0 + 115
                                              "\x10\x03", // DLE ETX
                                              10);
    QTest::newRow("1 then STOP") << QList<float> {1.0f}
                                 << QByteArray("\x10\x02"
                                               "\x06"
                                               "\xFF\x00"
                                               "\x6E\x00\x00\x80\x3F" // n, 1.0f
                                               "\x73"
                                               "\x02\xA5" // 677
                                               "\x10\x03",
                                               15);
    QTest::newRow("12.5 then STOP") << QList<float> {12.5f}
                                    << QByteArray("\x10\x02"
                                                  "\x06"
                                                  "\xFF\x00"
                                                  "\x6E\x00\x00\x48\x41" // n, 12.5f
                                                  "\x73"
                                                  "\x02\x6F" // 623
                                                  "\x10\x03",
                                                  15);
}

void tst_ImageBuilder::workedFrames()
{
    QFETCH(QList<float>, numbers);
    QFETCH(QByteArray, frame);
    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    for (const float v : numbers)
        QVERIFY(builder.appendNumber(v));
    QVERIFY(builder.appendCode(compiler::frame::kStopCode));
    builder.finish();
    QCOMPARE(image.frameBytes().toHex(' '), frame.toHex(' '));
    QCOMPARE(image.codeLength(), frame.size() - compiler::kFrameOverhead);
}

void tst_ImageBuilder::startClearsTheLength()
{
    ProgramImage image;
    ImageBuilder first(image);
    first.start();
    first.appendCode(115);
    first.finish();
    QVERIFY(image.isCompiled());
    ImageBuilder second(image);
    second.start();
    QVERIFY(!image.isCompiled());
    QCOMPARE(second.writeIndex(), compiler::kCodeStart);
    QCOMPARE(second.checksum(), 0);
}

void tst_ImageBuilder::largestProgramFills250Bytes()
{
    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    for (int i = 0; i < 48; ++i)
        builder.appendNumber(1.0f);
    builder.appendCode(115);
    QCOMPARE(builder.codeLength(), 241);
    builder.finish();
    QCOMPARE(image.frameBytes().size(), 250);
    QCOMPARE(image.at(248), compiler::frame::kDle);
    QCOMPARE(image.at(249), compiler::frame::kEtx);
}

// 240 bytes of 255 and STOP: 240 * 255 + 115 + 241 + 255 = 61811 = 0xF173, beyond a signed
// 16-bit sum; the frame carries it unsigned, high byte first.
void tst_ImageBuilder::checksumAbove32767IsStoredWhole()
{
    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    for (int i = 0; i < 240; ++i)
        builder.appendCode(255);
    builder.appendCode(115);
    builder.finish();
    QCOMPARE(image.at(246), std::uint8_t(0xF1));
    QCOMPARE(image.at(247), std::uint8_t(0x73));
}

void tst_ImageBuilder::writesStopAtTheWorkArea()
{
    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    while (builder.writeIndex() < 510)
        QVERIFY(builder.appendCode(1));
    // a number needs 510 to 514: refused, the index and sum stay
    const int sum = builder.checksum();
    QVERIFY(!builder.appendNumber(2.0f));
    QCOMPARE(builder.writeIndex(), 510);
    QCOMPARE(builder.checksum(), sum);
    QVERIFY(builder.appendCode(7)); // 510
    QVERIFY(builder.appendCode(7)); // 511
    QVERIFY(builder.appendCode(7)); // 512, the last byte of the work area
    QCOMPARE(image.at(512), std::uint8_t(7));
    QVERIFY(!builder.appendCode(7));
    QCOMPARE(builder.writeIndex(), 513);
    QCOMPARE(builder.checksum(), sum + 21);
}

QTEST_GUILESS_MAIN(tst_ImageBuilder)
#include "tst_imagebuilder.moc"
