// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// File, Open of a 1.1 MB rich-text file in the desktop tool's main window, wired as main()
// wires it, until the shown document window has laid the whole text out; against unrtf --text
// on the same file, the two in turn in every iteration. The figure to watch is "ratio" (target
// at most 1).
#include "app/ui/frmmain.h"
#include "bench/benchmain.h"
#include "bench/benchwindow.h"
#include "bench/documents/unrtf.h"
#include "compiler/ui/sourcehighlighter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// The desktop tool's main window, opening the file.
struct Window : qzbench::MainWindow
{
    // File, Open as the user picks the file, until the window has laid its text out.
    QTextEdit *open()
    {
        prompts.files.enqueue(QStringLiteral(QZ_BENCH_RTF_FILE));
        main->menuItem(QStringLiteral("mnuFileOpen"))->trigger();
        QTextEdit *box = main->activeTextBox();
        QCoreApplication::processEvents();
        if (box)
            box->document()->documentLayout()->documentSize();
        return box;
    }
};

// Whether the colouring has formatted some line of the box.
bool coloured(const QTextEdit *box)
{
    if (!box->document()->findChild<compiler::SourceHighlighter *>())
        return false;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        if (!b.layout()->formats().isEmpty())
            return true;
    }
    return false;
}

void BM_OpenThroughWindow(benchmark::State &state)
{
    const std::string unrtfPath = qzbench::findUnrtf(state);
    if (unrtfPath.empty())
        return;
    Window w;
    double openSeconds = 0;
    double unrtfSeconds = 0;
    bool allColoured = true;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QTextEdit *box = w.open();
        const double o = double(t.nsecsElapsed()) / 1e9;
        if (!box || box->document()->characterCount() < 1000) {
            state.SkipWithError("the file was not opened");
            return;
        }
        allColoured = allColoured && coloured(box);

        t.restart();
        if (!qzbench::runUnrtf(unrtfPath)) {
            state.SkipWithError("unrtf failed");
            return;
        }
        const double u = double(t.nsecsElapsed()) / 1e9;

        state.SetIterationTime(o);
        openSeconds += o;
        unrtfSeconds += u;
        state.PauseTiming();
        w.main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (!allColoured)
        state.SkipWithError("the opened text was not coloured");
    qzbench::reportAgainstFloor(state, {"open", openSeconds}, {"unrtf", unrtfSeconds});
}
BENCHMARK(BM_OpenThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::DisplayWhenThere)
