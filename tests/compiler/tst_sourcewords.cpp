// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagebuilder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/core/sourceline.h"
#include "compiler/core/sourcewords.h"
#include "tests/compiler/sampletable.h"

#include <QTest>

using namespace compiler;

namespace {

InstructionTable sampleTable()
{
    return testsamples::sampleTable({{QStringLiteral("STRASSE"), 30}});
}

// The spans as a short text: kind letter, start and length ("M0+3 N4+3").
QString spansText(const std::vector<WordSpan> &spans)
{
    QStringList parts;
    for (const WordSpan &s : spans) {
        const char *kind = "MNCUS";
        parts << QStringLiteral("%1%2+%3")
                     .arg(QChar::fromLatin1(kind[static_cast<int>(s.kind)]))
                     .arg(s.start)
                     .arg(s.length);
    }
    return parts.join(u' ');
}

} // namespace

class tst_SourceWords : public QObject
{
    Q_OBJECT
private slots:
    void spans_data();
    void spans();
    void agreesWithTheCompiler_data();
    void agreesWithTheCompiler();
};

void tst_SourceWords::spans_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("stops");
    // M mnemonic, N number, C comment, U unknown, S stop; start+length in the text as written
    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("blanks only") << QStringLiteral(" \t  ") << QString() << false;
    QTest::newRow("mnemonic and number")
        << QStringLiteral("LDK 2,5") << QStringLiteral("M0+3 N4+3") << false;
    QTest::newRow("lower case and tabs")
        << QStringLiteral("\tldk\t\t.5e3  add") << QStringLiteral("M1+3 N6+4 M12+3") << false;
    QTest::newRow("comment to the end")
        << QStringLiteral("ADD % LDK junk") << QStringLiteral("M0+3 C4+10") << false;
    QTest::newRow("percent glued to a word is unknown")
        << QStringLiteral("ADD%") << QStringLiteral("U0+4") << false;
    QTest::newRow("unknown and hex")
        << QStringLiteral("LDKK &HFF") << QStringLiteral("U0+4 N5+4") << false;
    QTest::newRow("words after stop are still read")
        << QStringLiteral("stop ADD") << QStringLiteral("S0+4 M5+3") << true;
    QTest::newRow("digits then letters are no number")
        << QStringLiteral("12AB") << QStringLiteral("U0+4") << false;
    QTest::newRow("full case mapping")
        << QStringLiteral("straße") << QStringLiteral("M0+6") << false;
    QTest::newRow("no-break space is part of a word")
        << QStringLiteral("ADD\u00a0LDK") << QStringLiteral("U0+7") << false;
}

void tst_SourceWords::spans()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QFETCH(bool, stops);
    const InstructionTable table = sampleTable();
    std::vector<WordSpan> found;
    QCOMPARE(classifySourceLine(table, line, found), stops);
    QCOMPARE(spansText(found), expected);
}

void tst_SourceWords::agreesWithTheCompiler_data()
{
    QTest::addColumn<QString>("line");
    const char *lines[]
        = {"LDK 1", "ldk 1,5 add", "LDKK 1",         "1E",           "&H",   "&O17 STOP x",
           "%",     "a % b",       " LDK\t 1.000,5", "-.5 +1D3 ADD", "stop", "Straße ADD"};
    for (const char *line : lines)
        QTest::newRow(line) << QString::fromUtf8(line);
}

// The underline the editor draws and the red line the listing shows must never disagree.
void tst_SourceWords::agreesWithTheCompiler()
{
    QFETCH(QString, line);
    const InstructionTable table = sampleTable();
    std::vector<WordSpan> spans;
    const bool stops = classifySourceLine(table, line, spans);
    const bool unknown = std::any_of(spans.begin(), spans.end(),
                                     [](const WordSpan &s) { return s.kind == WordKind::Unknown; });

    ProgramImage image;
    ImageBuilder builder(image);
    builder.start();
    DecodeState state;
    DecodeLine(table, prepareLine(line), state, builder, QLocale::c());
    QCOMPARE(unknown, state.illegal);
    QCOMPARE(stops, state.stop);
}

QTEST_GUILESS_MAIN(tst_SourceWords)
#include "tst_sourcewords.moc"
