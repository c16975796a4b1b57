// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// A source recovered from the device's frame compiles back to exactly that frame: for every
// sample program, the example program and generated images; and what no source can give is
// reported with its position.
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"
#include "compiler/core/sourcerecovery.h"
#include "tests/compiler/samplerows.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include <QFile>
#include <QTest>

using namespace compiler;

namespace {

const QString kTestList = QStringLiteral(QZ_TEST_DATA_DIR "/instrlists/test.txt");

InstructionTable loadTable(const QString &path)
{
    return InstructionTable::loadFile(path).table;
}

struct Compiled
{
    CompileResult result;
    ProgramImage image;
};

Compiled compileText(const QString &text, const InstructionTable &table)
{
    Compiled c;
    CompileInput in;
    in.caption = QStringLiteral("recovered");
    in.text = text;
    in.locale = QLocale::c();
    c.result = CompileFile(in, table, c.image);
    return c;
}

// The device's reply: the frame and whatever follows it, 265 bytes at least.
QByteArray reply(const ProgramImage &image)
{
    QByteArray bytes = image.frameBytes();
    bytes.append(std::max<qsizetype>(0, 265 - bytes.size()), '\x73');
    return bytes;
}

void checkRoundTrip(const ProgramImage &device, const InstructionTable &table)
{
    const RecoveredSource recovered = recoverSource(reply(device), table);
    QVERIFY2(recovered.ok(), qPrintable(recovered.problemText()));
    const Compiled again = compileText(recovered.text, table);
    QVERIFY2(again.result.finished, qPrintable(recovered.text));
    QCOMPARE(again.image.frameBytes().toHex(' '), device.frameBytes().toHex(' '));
}

float singleOf(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

} // namespace

class tst_SourceRecovery : public QObject
{
    Q_OBJECT
private slots:
    void samples_data();
    void samples();
    void generated();
    void numbers_data();
    void numbers();
    void shortestForm_data();
    void shortestForm();
    void problems_data();
    void problems();
    void afterStopSharesItsLine();
};

void tst_SourceRecovery::samples_data()
{
    testsamples::addSampleRows();
}

void tst_SourceRecovery::samples()
{
    QFETCH(QString, source);
    QFETCH(QString, instrlist);
    const InstructionTable table = loadTable(instrlist);
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Compiled c = compileText(common::decodeText(file.readAll()).text, table);
    if (!c.result.finished)
        QSKIP("not a finished program");
    const RecoveredSource recovered = recoverSource(reply(c.image), table);
    if (source.endsWith(u"infinities.qzs")) {
        // LDK 1E39 and LDK -1E39: infinities, which no source number gives
        QCOMPARE(recovered.problems.size(), std::size_t(2));
        QCOMPARE(recovered.problems.at(0).position, 6);
        QCOMPARE(recovered.problems.at(0).what, QStringLiteral("the number is an infinity"));
        QCOMPARE(recovered.problems.at(1).position, 12);
        QVERIFY(recovered.text.isEmpty());
        return;
    }
    checkRoundTrip(c.image, table);
}

void tst_SourceRecovery::generated()
{
    // random programs of every length: instructions of the table, numbers of any finite bit
    // pattern (0x6E and 0x73 among their bytes included), STOP somewhere, words after it
    const InstructionTable table = loadTable(kTestList);
    std::vector<std::uint8_t> codes;
    for (int row = 1; row <= table.count(); ++row) {
        if (const auto code = table.codeByte(row); code && *code != frame::kStopCode)
            codes.push_back(*code);
    }
    std::mt19937 random(20261225); // fixed: a failure repeats
    for (int round = 0; round < 400; ++round) {
        ProgramImage image;
        ImageBuilder builder(image);
        builder.start();
        const int target = 1 + static_cast<int>(random() % kMaxCodeLength);
        const int stopAt = static_cast<int>(random() % static_cast<unsigned>(target));
        bool stopped = false;
        while (true) {
            const int left = kMaxCodeLength - builder.codeLength();
            if (!stopped && (builder.codeLength() >= stopAt || left == 1)) {
                builder.appendCode(frame::kStopCode);
                stopped = true;
                continue;
            }
            if (stopped && (builder.codeLength() >= target || left < 1))
                break;
            if (left >= 5 + (stopped ? 0 : 1) && random() % 2 == 0) {
                float value = singleOf(static_cast<std::uint32_t>(random()));
                if (!std::isfinite(value))
                    value = singleOf(static_cast<std::uint32_t>(random()) & 0x007FFFFF);
                builder.appendNumber(value);
            } else {
                builder.appendCode(codes[random() % codes.size()]);
            }
        }
        builder.finish();
        checkRoundTrip(image, table);
        if (QTest::currentTestFailed()) {
            qWarning() << "round" << round;
            return;
        }
    }
}

void tst_SourceRecovery::numbers_data()
{
    QTest::addColumn<float>("value");
    const float max = std::numeric_limits<float>::max();
    QTest::newRow("zero") << 0.0f;
    QTest::newRow("negative zero") << -0.0f;
    QTest::newRow("one") << 1.0f;
    QTest::newRow("a tenth") << 0.1f;
    QTest::newRow("largest") << max;
    QTest::newRow("largest negative") << -max;
    QTest::newRow("smallest normal") << std::numeric_limits<float>::min();
    QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min();
    QTest::newRow("largest subnormal") << singleOf(0x007FFFFF);
    QTest::newRow("2^24 + 2") << 16777218.0f;
    QTest::newRow("bytes 6E and 73") << singleOf(0x736E6E73);
}

void tst_SourceRecovery::numbers()
{
    // one number and STOP, and every neighbour bit pattern of the value
    QFETCH(float, value);
    const InstructionTable table = loadTable(kTestList);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    for (std::uint32_t b = bits > 4 ? bits - 4 : 0; b <= bits + 4; ++b) {
        const float v = singleOf(b);
        if (!std::isfinite(v) || (b >> 31) != (bits >> 31))
            continue;
        ProgramImage image;
        ImageBuilder builder(image);
        builder.start();
        builder.appendNumber(v);
        builder.appendCode(frame::kStopCode);
        builder.finish();
        checkRoundTrip(image, table);
    }
}

void tst_SourceRecovery::shortestForm_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // the shortest digits std::to_chars gives for float, with a point made sure of
    QTest::newRow("whole") << 1.0f << QStringLiteral("1.0");
    QTest::newRow("negative zero") << -0.0f << QStringLiteral("-0.0");
    QTest::newRow("a tenth") << 0.1f << QStringLiteral("0.1");
    QTest::newRow("twelve and a half") << 12.5f << QStringLiteral("12.5");
    QTest::newRow("large") << 1e10f << QStringLiteral("1.0E+10");
    QTest::newRow("largest") << std::numeric_limits<float>::max()
                             << QStringLiteral("3.4028235E+38");
    QTest::newRow("smallest subnormal")
        << std::numeric_limits<float>::denorm_min() << QStringLiteral("1.0E-45");
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << QString();
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << QString();
}

void tst_SourceRecovery::shortestForm()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(formatSourceNumber(value), text);
}

void tst_SourceRecovery::problems_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("positions");
    // frames typed by hand; the test list has no code 0xEE, LDK is 11 (0x0B)
    QTest::newRow("unknown code") << QByteArray::fromHex("100202ff00ee73"
                                                         "0262"
                                                         "1003")
                                  << QList<int> {5};
    QTest::newRow("NaN") << QByteArray::fromHex("100206ff006e0000c07f73"
                                                "0325"
                                                "1003")
                         << QList<int> {5};
    QTest::newRow("no STOP") << QByteArray::fromHex("100201ff000b010b1003") << QList<int> {5};
    QTest::newRow("bad checksum") << QByteArray::fromHex("100201ff00730174"
                                                         "1003")
                                  << QList<int> {6};
    QTest::newRow("no program") << QByteArray::fromHex("100200ff000000001003") << QList<int> {2};
    QTest::newRow("number cut by the length") << QByteArray::fromHex("100203ff006e0000"
                                                                     "0170"
                                                                     "1003")
                                              << QList<int> {5};
    QTest::newRow("selector not a program's") << QByteArray::fromHex("100201ff01730174"
                                                                     "1003")
                                              << QList<int> {4};
}

void tst_SourceRecovery::problems()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, positions);
    const RecoveredSource recovered = recoverSource(frame, loadTable(kTestList));
    QList<int> got;
    for (const auto &p : recovered.problems)
        got.append(p.position);
    QVERIFY2(got == positions, qPrintable(recovered.problemText()));
    QVERIFY(recovered.text.isEmpty());
}

void tst_SourceRecovery::afterStopSharesItsLine()
{
    const InstructionTable table = loadTable(kTestList);
    const Compiled c = compileText(QStringLiteral("LDK 1\nSTOP LDK 2\n"), table);
    QVERIFY(c.result.finished);
    const RecoveredSource recovered = recoverSource(reply(c.image), table);
    QCOMPARE(recovered.text, QStringLiteral("LDK\r\n1.0\r\nSTOP LDK 2.0\r\n"));
}

QTEST_GUILESS_MAIN(tst_SourceRecovery)
#include "tst_sourcerecovery.moc"
