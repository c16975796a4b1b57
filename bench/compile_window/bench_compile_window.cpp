// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Compile of a 32767-line source with 500 illegal lines in the desktop tool's main window
// (Program, Compile with the real compiler: listing written, illegal lines red, caret placed,
// layout finished), timed against setting the same
// results text into a QTextEdit once, in the same run. The "ratio" counter is the figure
// to watch (target: at most 2).
#include "app/ui/frmmain.h"
#include "bench/benchmain.h"
#include "bench/benchwindow.h"
#include "compiler/ui/frmoutput.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QTextEdit>

namespace {

constexpr int kLines = 32767;
constexpr int kIllegal = 500;

// Legal lines of the example instruction list, every so often one with an unknown word. The
// code soon outgrows the image, so most lines also take the decoder's fault path, as a program
// this long does in the tool.
QString source()
{
    QString text;
    const int step = (kLines - 1) / kIllegal;
    for (int i = 1; i < kLines; ++i)
        text += i % step == 0 && i / step <= kIllegal ? QStringLiteral("BAD%1 2,5\n").arg(i)
                                                      : QStringLiteral("LDR1 LDK 1 ADD STR1\n");
    text += QStringLiteral("STOP");
    return text;
}

// The box has laid its whole text out.
void finishLayout(QTextEdit *box)
{
    QCoreApplication::processEvents();
    box->document()->documentLayout()->documentSize();
}

// The desktop tool's main window with one document holding the source.
struct Window : qzbench::MainWindow
{
    Window()
    {
        main->mnuFileNew_Click();
        main->activeTextBox()->setPlainText(source());
    }

    QTextEdit *results() { return main->outputWindow()->rtfText(); }
};

void BM_CompileThroughWindow(benchmark::State &state)
{
    Window w;
    // the baseline box: the same size, in the same kind of window
    QTextEdit baseline;
    baseline.resize(w.results()->size());
    baseline.show();

    double compileSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.main->mnuPrgCompile_Click();
        finishLayout(w.results());
        const double c = double(t.nsecsElapsed()) / 1e9;

        const QString results = w.results()->toPlainText();
        t.restart();
        baseline.setPlainText(results);
        finishLayout(&baseline);
        const double b = double(t.nsecsElapsed()) / 1e9;

        state.SetIterationTime(c);
        compileSeconds += c;
        baselineSeconds += b;
    }
    if (w.results()->toPlainText().count(QStringLiteral("Illegal statement")) != kIllegal)
        state.SkipWithError("the listing does not hold 500 illegal lines");
    qzbench::reportAgainstFloor(state, {"compile", compileSeconds}, {"settext", baselineSeconds});
}
BENCHMARK(BM_CompileThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::DisplayWhenThere)
