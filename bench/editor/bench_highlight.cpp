// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Typing into a 32767-line program shown in a document window with the syntax colouring on:
// one character typed into a line in the middle (the box's own edit, its layout, and the
// colouring of that line), against the same keystroke in the same window with the colouring
// off, in the same run. Counters: "colour_line_us", the colouring's own work for the edited
// line (target: at most 1000 µs); "rehighlight_us", that line coloured afresh outside an edit,
// which makes the text box lay its text out again; "typed_us" and "plain_us", a whole keystroke
// with and without the colouring; "ratio", their quotient; "load_ms" and "load_plain_ms", the whole
// text put into the window with and without the colouring; "toggle_ms", the colouring switched on
// or off.
#include "bench/benchmain.h"
#include "compiler/core/instructiontable.h"
#include "compiler/ui/sourcehighlighter.h"
#include "documents/ui/frmdocument.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const int kLines = qEnvironmentVariableIntValue("QZ_BENCH_LINES") > 0
    ? qEnvironmentVariableIntValue("QZ_BENCH_LINES")
    : 32767;

// The line typed into: in the middle, one with a mnemonic, numbers, an unknown word's
// neighbours and a comment ("LDAI1 LDK 0,5 MUL STAO1 % scaled").
const int kEdited = (kLines / 2) / 5 * 5 + 4;

// Lines of every kind the colouring tells apart: mnemonics, numbers of every form, comments,
// an unknown word now and then; STOP at the end.
QString source()
{
    const QString lines[] = {
        QStringLiteral("LDAI1 LDK 0,5 MUL STAO1 % scaled"),
        QStringLiteral("ldk 1.5E3 add str1"),
        QStringLiteral("LDK &HFF STDO1"),
        QStringLiteral("WAIT .5 LDKK 1"),
        QStringLiteral("% a comment line"),
    };
    QString text;
    text.reserve(kLines * 24);
    for (int i = 1; i < kLines; ++i) {
        text += lines[i % 5];
        text += u'\n';
    }
    text += QStringLiteral("STOP");
    return text;
}

struct Document
{
    explicit Document(bool colouring)
    {
        window.resize(900, 700);
        window.show();
        // as the tool does it: the highlighter comes with the window, before the text
        if (colouring)
            highlighter = std::make_unique<compiler::SourceHighlighter>(
                window.rtfText()->document(),
                compiler::InstructionTable::loadFile(
                    QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"))
                    .table);
        QElapsedTimer t;
        t.start();
        window.rtfText()->setPlainText(source());
        QCoreApplication::processEvents();
        window.rtfText()->document()->documentLayout()->documentSize();
        loadSeconds = double(t.nsecsElapsed()) / 1e9;
        QTextCursor middle(window.rtfText()->document()->findBlockByNumber(kEdited));
        middle.movePosition(QTextCursor::EndOfBlock);
        window.rtfText()->setTextCursor(middle);
    }
    // One character typed at the caret, then taken away again, as the box does it.
    double keystroke()
    {
        QElapsedTimer t;
        t.start();
        window.rtfText()->textCursor().insertText(QStringLiteral("X"));
        QCoreApplication::processEvents();
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        window.rtfText()->textCursor().deletePreviousChar();
        QCoreApplication::processEvents();
        return seconds;
    }

    documents::frmDocument window;
    std::unique_ptr<compiler::SourceHighlighter> highlighter;
    double loadSeconds = 0;
};

void BM_TypeWithColouring(benchmark::State &state)
{
    Document coloured(true);
    Document plain(false);
    double typed = 0;
    double floor = 0;
    double rehighlight = 0;
    for (auto _ : state) {
        const double t = coloured.keystroke();
        floor += plain.keystroke();
        QElapsedTimer r;
        r.start();
        coloured.highlighter->rehighlightBlock(
            coloured.window.rtfText()->document()->findBlockByNumber(kEdited));
        rehighlight += double(r.nsecsElapsed()) / 1e9;
        typed += t;
        state.SetIterationTime(t);
    }
    const double n = double(state.iterations());
    // the colouring's own work for the edited line: its words classified as the compiler reads
    // them (the formats then set are a handful of ranges)
    const compiler::InstructionTable table
        = compiler::InstructionTable::loadFile(
              QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"))
              .table;
    const QString line = coloured.window.rtfText()->document()->findBlockByNumber(kEdited).text();
    std::vector<compiler::WordSpan> spans;
    QElapsedTimer c;
    c.start();
    constexpr int kClassified = 10000;
    for (int i = 0; i < kClassified; ++i) {
        spans.clear();
        benchmark::DoNotOptimize(compiler::classifySourceLine(table, line, spans));
    }
    state.counters["colour_line_us"]
        = benchmark::Counter(double(c.nsecsElapsed()) / 1e3 / kClassified);
    state.counters["rehighlight_us"] = benchmark::Counter(rehighlight * 1e6 / n);
    state.counters["typed_us"] = benchmark::Counter(typed * 1e6 / n);
    state.counters["plain_us"] = benchmark::Counter(floor * 1e6 / n);
    state.counters["ratio"] = benchmark::Counter(typed / floor);
    // the whole text put into the window, coloured as it comes, against the same uncoloured
    state.counters["load_ms"] = benchmark::Counter(coloured.loadSeconds * 1e3);
    state.counters["load_plain_ms"] = benchmark::Counter(plain.loadSeconds * 1e3);
    // Options, Syntax colouring switched off and on again with the text open
    QElapsedTimer toggle;
    toggle.start();
    coloured.highlighter->setEnabled(false);
    coloured.highlighter->setEnabled(true);
    coloured.window.rtfText()->document()->documentLayout()->documentSize();
    state.counters["toggle_ms"] = benchmark::Counter(double(toggle.nsecsElapsed()) / 1e6 / 2);
}
BENCHMARK(BM_TypeWithColouring)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::DisplayWhenThere)
