// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"

#include <QTest>

using namespace compiler;
using common::MessageId;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

InstructionTable sampleTable()
{
    return InstructionTable::fromPairs({{QStringLiteral("NOP"), 0},
                                        {QStringLiteral("LDK"), 11},
                                        {QStringLiteral("FF"), 255},
                                        {QStringLiteral("STOP"), 115}});
}

CompileInput input(const QString &text, const QString &caption = QStringLiteral("/src/prog.qzs"))
{
    CompileInput in;
    in.caption = caption;
    in.text = text;
    in.locale = QLocale::c();
    in.now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    return in;
}

// A compiled image of "LDK STOP", to see whether a compilation touches it.
ProgramImage compiledImage()
{
    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    builder.appendCode(11);
    builder.appendCode(115);
    builder.finish();
    return image;
}

QString repeated(const QString &line, int times)
{
    QString out;
    for (int i = 0; i < times; ++i)
        out += line + u'\n';
    return out;
}

} // namespace

class tst_Compiler : public QObject
{
    Q_OBJECT
private slots:
    void refusedBeforeStarting_data();
    void refusedBeforeStarting();
    void resultsTextLayout();
    void stopAloneIsATenByteImage();
    void sizeLimit_data();
    void sizeLimit();
    void withoutStopNoProgramIsLeft();
    void linesAfterStopAreNotRead();
    void illegalLinesStillFinish();
    void atMost500Errors();
    void lineEnds_data();
    void lineEnds();
    void everyWayOfWritingListsAlike_data();
    void everyWayOfWritingListsAlike();
    void fullWorkAreaEndsTooLarge();
    void highChecksumIsStoredWhole();
    void sourceLineLimit();
};

void tst_Compiler::refusedBeforeStarting_data()
{
    QTest::addColumn<std::optional<QString>>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MessageId>("message");
    QTest::newRow("no window") << std::optional<QString>() << QStringLiteral("STOP")
                               << MessageId::NoFilesToCompile;
    QTest::newRow("results window") << std::optional<QString>(QStringLiteral("Compiled list -> a"))
                                    << QStringLiteral("STOP") << MessageId::UnableToCompileThisFile;
    QTest::newRow("disassembly") << std::optional<QString>(QStringLiteral("Download list"))
                                 << QStringLiteral("STOP") << MessageId::UnableToCompileThisFile;
    QTest::newRow("first 13 characters count")
        << std::optional<QString>(QStringLiteral("Download listing.qzs")) << QStringLiteral("STOP")
        << MessageId::UnableToCompileThisFile;
    QTest::newRow("empty text") << std::optional<QString>(QStringLiteral("New Document 1"))
                                << QString() << MessageId::NoFilesToCompile;
}

void tst_Compiler::refusedBeforeStarting()
{
    QFETCH(std::optional<QString>, caption);
    QFETCH(QString, text);
    QFETCH(MessageId, message);
    CompileInput in = input(text);
    in.caption = caption;
    ProgramImage image = compiledImage();
    const auto before = image.bytes();
    const CompileResult r = CompileFile(in, sampleTable(), image);
    QCOMPARE(r.messages, std::vector<MessageId> {message});
    QVERIFY(!r.started);
    QVERIFY(r.resultsText.isEmpty());
    QVERIFY(image.bytes() == before);
}

void tst_Compiler::resultsTextLayout()
{
    ProgramImage image;
    const CompileResult r
        = CompileFile(input(QStringLiteral("ldk 1\nBAD\n\nSTOP\n")), sampleTable(), image);
    QCOMPARE(r.resultsCaption, QStringLiteral("Compiled list -> /src/prog.qzs"));
    QCOMPARE(r.resultsText,
             QStringLiteral("2 Jan 2026  03:04:05  QZ300 compiler results\r\n"
                            "\r\n"
                            "1:  LDK 1.0E+00\r\n"
                            "2:  BAD  Illegal statement\r\n"
                            "3: \r\n"
                            "4:  STOP\r\n"
                            "\r\n"
                            "Memory  Usage:  7 bytes."));
    QCOMPARE(r.listing.size(), std::size_t(4));
    QCOMPARE(r.text(r.listing[1].span), QStringLiteral("2:  BAD"));
    QVERIFY(r.listing[1].illegal);
    QVERIFY(!r.listing[0].illegal);
    QCOMPARE(r.listing[3].lineNumber, 4);
    QCOMPARE(r.errors, QStringList {QStringLiteral("2:  BAD  Illegal statement")});
    QVERIFY(r.messages.empty());
    QVERIFY(r.finished);
    QCOMPARE(r.memoryUsage, 7);
}

void tst_Compiler::stopAloneIsATenByteImage()
{
    ProgramImage image;
    const CompileResult r = CompileFile(input(QStringLiteral("STOP")), sampleTable(), image);
    QVERIFY(r.finished);
    QCOMPARE(r.memoryUsage, 1);
    QCOMPARE(image.frameBytes(),
             QByteArray::fromHex("100201ff00730173"
                                 "1003"));
}

void tst_Compiler::sizeLimit_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("memory");
    QTest::addColumn<bool>("finished");
    // 48 numbers are 240 bytes
    const QString numbers = repeated(QStringLiteral("1 2 3 4 5 6 7 8"), 6);
    QTest::newRow("241 bytes are accepted") << numbers + QStringLiteral("STOP") << 241 << true;
    QTest::newRow("242 bytes are too many") << numbers + QStringLiteral("NOP STOP") << 242 << false;
}

void tst_Compiler::sizeLimit()
{
    QFETCH(QString, source);
    QFETCH(int, memory);
    QFETCH(bool, finished);
    ProgramImage image = compiledImage();
    const CompileResult r = CompileFile(input(source), sampleTable(), image);
    QCOMPARE(r.memoryUsage, memory);
    QCOMPARE(r.finished, finished);
    QCOMPARE(image.isCompiled(), finished);
    QVERIFY(r.resultsText.endsWith(QStringLiteral("Memory  Usage:  %1 bytes.").arg(memory)));
    QCOMPARE(r.listing.size(), std::size_t(7)); // the listing is complete either way
    if (finished) {
        QVERIFY(r.messages.empty());
        QCOMPARE(image.frameBytes().size(), 250);
        QCOMPARE(image.at(249), frame::kEtx);
    } else {
        QCOMPARE(r.messages, std::vector<MessageId> {MessageId::ProgramTooLarge});
    }
}

void tst_Compiler::withoutStopNoProgramIsLeft()
{
    ProgramImage image = compiledImage();
    const CompileResult r = CompileFile(input(QStringLiteral("LDK 1\n")), sampleTable(), image);
    QCOMPARE(r.messages, std::vector<MessageId> {MessageId::ProgramWithoutStop});
    QVERIFY(!r.finished);
    QCOMPARE(image.codeLength(), 0);
    QCOMPARE(image.at(0), frame::kDle);
    QCOMPARE(r.memoryUsage, 6);
}

void tst_Compiler::linesAfterStopAreNotRead()
{
    ProgramImage image;
    const CompileResult r
        = CompileFile(input(QStringLiteral("LDK\nSTOP LDK 1\nBAD\nLDK\n")), sampleTable(), image);
    QCOMPARE(r.listing.size(), std::size_t(2));
    QCOMPARE(r.text(r.listing[1].span), QStringLiteral("2:  STOP LDK 1.0E+00"));
    QVERIFY(r.errors.isEmpty());
    QCOMPARE(image.code().toHex(), QByteArray("0b730b6e0000803f"));
}

void tst_Compiler::illegalLinesStillFinish()
{
    ProgramImage image;
    const CompileResult r = CompileFile(input(QStringLiteral("BAD 1\nSTOP")), sampleTable(), image);
    QVERIFY(r.finished);
    QCOMPARE(image.code().toHex(), QByteArray("6e0000803f73"));
}

// All illegal lines are marked in the text; the error list, and so the red colour, holds the
// first 500, each with where it stands in the text.
void tst_Compiler::atMost500Errors()
{
    ProgramImage image;
    const CompileResult r = CompileFile(
        input(repeated(QStringLiteral("BAD"), 600) + QStringLiteral("STOP")), sampleTable(), image);
    QVERIFY(r.finished);
    QCOMPARE(r.resultsText.count(QStringLiteral("Illegal statement")), 600);
    QCOMPARE(r.errors.size(), 500);
    QCOMPARE(r.errors.last(), QStringLiteral("500:  BAD  Illegal statement"));
    // each error is its listing line as the results text shows it
    for (int i = 0; i < 500; ++i)
        QCOMPARE(r.text(r.listing[std::size_t(i)].shownSpan()), r.errors.at(i));
}

void tst_Compiler::lineEnds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("CR LF") << QStringLiteral("LDK\r\n\r\nSTOP\r\n") << 3;
    QTest::newRow("LF") << QStringLiteral("LDK\n\nSTOP\n") << 3;
    QTest::newRow("CR") << QStringLiteral("LDK\r\rSTOP") << 3;
    QTest::newRow("mixed") << QStringLiteral("LDK\r\n\rSTOP\n") << 3;
}

void tst_Compiler::lineEnds()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    ProgramImage image;
    const CompileResult r = CompileFile(input(text), sampleTable(), image);
    QCOMPARE(int(r.listing.size()), lines);
    QCOMPARE(r.text(r.listing.back().span), QStringLiteral("3:  STOP"));
    QVERIFY(r.finished);

    // one line end alone is one empty line, and no STOP
    const CompileResult empty = CompileFile(input(QStringLiteral("\n")), sampleTable(), image);
    QCOMPARE(empty.listing.size(), std::size_t(1));
    QCOMPARE(empty.messages, std::vector<MessageId> {MessageId::ProgramWithoutStop});
}

// The lines of a text are read where they stand when it is all ASCII without CR, line by line
// otherwise, and a line with other characters goes through the full case mapping: each way
// gives the listing and the image the prepared lines give.
void tst_Compiler::everyWayOfWritingListsAlike_data()
{
    const QString longWord(70, u'w'); // longer than a word the decoder upper-cases in place
    const QString program = QStringLiteral("ldk 2,5 nop %% half\n\n  FF &hff\t1e3 %1\n"
                                           "%2 ldk\nLDK %3 .5\nstop ldk 1\nNOP\n")
                                .arg(QString(64, u'x'), QString(65, u'y'), longWord);
    QTest::addColumn<QString>("text");
    QTest::newRow("LF") << program;
    QTest::newRow("CR LF") << QString(program).replace(u'\n', QStringLiteral("\r\n"));
    QTest::newRow("CR") << QString(program).replace(u'\n', u'\r');
    QTest::newRow("other characters in a comment")
        << QString(program).replace(QStringLiteral("% half"), QStringLiteral("% h\u00e4lfte"));
    QTest::newRow("other characters on the long word's line")
        << QString(program).replace(longWord + u' ', longWord + QStringLiteral(" % \u00e4 "));
    QTest::newRow("upper case") << program.toUpper();
}

void tst_Compiler::everyWayOfWritingListsAlike()
{
    QFETCH(QString, text);
    const InstructionTable table = sampleTable();
    ProgramImage expectedImage;
    ImageBuilder builder(expectedImage);
    builder.start();
    DecodeState state;
    QStringList expected;
    for (const QStringView raw : common::splitLines(text)) {
        if (state.stop)
            break;
        state.illegal = false;
        expected << DecodeLine(table, prepareLine(raw), state, builder, QLocale::c());
    }

    ProgramImage image;
    const CompileResult r = CompileFile(input(text), table, image);
    QStringList listed;
    for (const ListingLine &line : r.listing)
        listed << r.text(line.span).toString();
    QCOMPARE(listed, expected);
    QCOMPARE(r.memoryUsage, builder.codeLength());
    QCOMPARE(QByteArrayView(image.bytes()).sliced(kCodeStart, builder.codeLength()),
             QByteArrayView(expectedImage.bytes()).sliced(kCodeStart, builder.codeLength()));
    QVERIFY(r.finished);
}

// A program far beyond the limit fills the work area: the numbers that no longer fit are
// faults on the status line, STOP still fits at 510, and the size check refuses the image.
void tst_Compiler::fullWorkAreaEndsTooLarge()
{
    ProgramImage image;
    const CompileResult r = CompileFile(
        input(repeated(QStringLiteral("1"), 102) + QStringLiteral("STOP")), sampleTable(), image);
    QCOMPARE(r.text(r.listing[101].span), QStringLiteral("102:  0.0E+00"));
    // the number of line 102
    QCOMPARE(r.faults, (std::vector<FaultRun> {{DecodeFault::OutOfRange, 1, 102}}));
    // STOP, written after them, cleared the status line
    QCOMPARE(r.statusText, std::optional<QString>(QString()));
    QCOMPARE(image.at(510), std::uint8_t(115));
    QCOMPARE(r.memoryUsage, 506);
    QCOMPARE(r.messages, std::vector<MessageId> {MessageId::ProgramTooLarge});
    QVERIFY(!image.isCompiled());
}

// 240 bytes of 255 and STOP: 61811 = 0xF173, beyond a signed 16-bit sum.
void tst_Compiler::highChecksumIsStoredWhole()
{
    ProgramImage image;
    const CompileResult r = CompileFile(
        input(repeated(QStringLiteral("FF FF FF FF FF FF"), 40) + QStringLiteral("STOP")),
        sampleTable(), image);
    QVERIFY(r.finished);
    QCOMPARE(image.at(246), std::uint8_t(0xF1));
    QCOMPARE(image.at(247), std::uint8_t(0x73));
}

// Line numbers end at 32767: a program that would need line 32768 is refused and left
// uncompiled; one whose STOP stands on line 32767 compiles.
void tst_Compiler::sourceLineLimit()
{
    ProgramImage image = compiledImage();
    const QString blank = repeated(QString(), kMaxSourceLines - 1);
    const CompileResult tooLong
        = CompileFile(input(blank + QStringLiteral("\nSTOP")), sampleTable(), image);
    QCOMPARE(tooLong.messages, std::vector<MessageId> {MessageId::SourceTooLong});
    QVERIFY(!tooLong.finished);
    QVERIFY(!image.isCompiled());
    QCOMPARE(tooLong.listing.size(), std::size_t(kMaxSourceLines));

    const CompileResult atLimit
        = CompileFile(input(blank + QStringLiteral("STOP\nLDK\nLDK")), sampleTable(), image);
    QVERIFY(atLimit.messages.empty());
    QVERIFY(atLimit.finished);
    QCOMPARE(atLimit.text(atLimit.listing.back().span), QStringLiteral("32767:  STOP"));
}

QTEST_GUILESS_MAIN(tst_Compiler)
#include "tst_compiler.moc"
