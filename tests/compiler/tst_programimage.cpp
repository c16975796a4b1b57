// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/programimage.h"

#include <bit>
#include <cmath>
#include <limits>

#include <QTest>

using compiler::PackSng;

class tst_ProgramImage : public QObject
{
    Q_OBJECT
private slots:
    void packedSingles_data();
    void packedSingles();
    void packSngStaysInsideTheBytes();
    void roundTripOverEdgeValues();
    void roundingToSingle_data();
    void roundingToSingle();
    void emptyImageHasNoFrame();
};

// Bytes as they stand in an image, least significant first; values from the IEEE 754 binary32
// layout (sign, 8 exponent bits, 23 significand bits).
void tst_ProgramImage::packedSingles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<float>("value");
    QTest::newRow("one") << QByteArray::fromHex("0000803f") << 1.0f;
    QTest::newRow("twelve and a half") << QByteArray::fromHex("00004841") << 12.5f;
    QTest::newRow("stored zero") << QByteArray::fromHex("00000000") << 0.0f;
    QTest::newRow("negative zero") << QByteArray::fromHex("00000080") << -0.0f;
    QTest::newRow("minus two") << QByteArray::fromHex("000000c0") << -2.0f;
    QTest::newRow("largest single")
        << QByteArray::fromHex("ffff7f7f") << std::numeric_limits<float>::max();
    QTest::newRow("most negative single")
        << QByteArray::fromHex("ffff7fff") << -std::numeric_limits<float>::max();
    QTest::newRow("smallest subnormal (E = 0)")
        << QByteArray::fromHex("01000000") << std::numeric_limits<float>::denorm_min();
    QTest::newRow("largest subnormal")
        << QByteArray::fromHex("ffff7f00") << std::bit_cast<float>(0x007fffffu);
    QTest::newRow("smallest normal (E = 1)")
        << QByteArray::fromHex("00008000") << std::numeric_limits<float>::min();
    QTest::newRow("infinity (E = 255, F = 0)")
        << QByteArray::fromHex("0000807f") << std::numeric_limits<float>::infinity();
    QTest::newRow("negative infinity")
        << QByteArray::fromHex("000080ff") << -std::numeric_limits<float>::infinity();
    QTest::newRow("the marker byte as data")
        << QByteArray::fromHex("6e6e6e3f") << std::bit_cast<float>(0x3f6e6e6eu);
}

void tst_ProgramImage::packedSingles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(float, value);
    const QByteArray image = QByteArray("\x6e", 1) + bytes;
    const std::optional<float> got = PackSng(image, 1);
    QVERIFY(got);
    QCOMPARE(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(value));
    const auto encoded = compiler::encodeSingle(value);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(encoded.data()), 4), bytes);
}

void tst_ProgramImage::packSngStaysInsideTheBytes()
{
    const QByteArray bytes = QByteArray::fromHex("6e0000803f");
    QVERIFY(PackSng(bytes, 1));
    QVERIFY(!PackSng(bytes, 2)); // three bytes left
    QVERIFY(!PackSng(bytes, 5));
    QVERIFY(!PackSng(bytes, -1));
    QVERIFY(!PackSng(QByteArrayView(), 0));
    // E = 255 with F != 0 is not a number
    QVERIFY(std::isnan(*PackSng(QByteArray::fromHex("0000c07f"), 0)));
}

// Every sign and exponent with significands at both ends and in the middle.
void tst_ProgramImage::roundTripOverEdgeValues()
{
    for (std::uint32_t sign = 0; sign < 2; ++sign) {
        for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
            for (const std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7fffffu}) {
                const std::uint32_t bits = (sign << 31) | (exponent << 23) | fraction;
                const auto bytes = compiler::encodeSingle(std::bit_cast<float>(bits));
                const std::optional<float> back
                    = PackSng(QByteArrayView(reinterpret_cast<const char *>(bytes.data()), 4), 0);
                QVERIFY(back);
                QCOMPARE(std::bit_cast<std::uint32_t>(*back), bits);
            }
        }
    }
}

void tst_ProgramImage::roundingToSingle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("single");
    const double fltMax = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("exact") << 12.5 << 12.5f;
    QTest::newRow("tie rounds to even, down") << 16777217.0 << 16777216.0f;
    QTest::newRow("tie rounds to even, up") << 16777219.0 << 16777220.0f;
    QTest::newRow("tenth") << 0.1 << 0.1f;
    QTest::newRow("just above the largest single stays finite") << 0x1.fffffe8p127 << float(fltMax);
    QTest::newRow("halfway to 2^128 overflows") << 0x1.ffffffp127 << inf;
    QTest::newRow("beyond the single range") << 1e39 << inf;
    QTest::newRow("beyond, negative") << -1e39 << -inf;
    QTest::newRow("double infinity") << std::numeric_limits<double>::infinity() << inf;
    QTest::newRow("below the smallest subnormal's half") << 1e-46 << 0.0f;
    QTest::newRow("subnormal") << 1e-45 << std::numeric_limits<float>::denorm_min();
}

void tst_ProgramImage::roundingToSingle()
{
    QFETCH(double, value);
    QFETCH(float, single);
    QCOMPARE(std::bit_cast<std::uint32_t>(compiler::roundToSingle(value)),
             std::bit_cast<std::uint32_t>(single));
}

void tst_ProgramImage::emptyImageHasNoFrame()
{
    const compiler::ProgramImage image;
    QVERIFY(!image.isCompiled());
    QVERIFY(image.frameBytes().isEmpty());
    QVERIFY(image.code().isEmpty());
    for (const std::uint8_t b : image.bytes())
        QCOMPARE(b, std::uint8_t(0));
}

QTEST_GUILESS_MAIN(tst_ProgramImage)
#include "tst_programimage.moc"
