// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The status bar's code budget on a 32767-line document in the desktop tool's main window:
//   BM_BudgetUpdate  the update the panel runs once the typing stops (the document's text read,
//                    the code counted, the panel set), against reading the text alone
//                    (toPlainText), in the same run. Target: update_ms at most 20.
//   BM_Keystroke     one typed character in that document with the panel following it, against
//                    the same character while the panel follows nothing (the results window
//                    active): the ratio is what the panel costs the typing (target: about 1).
#include "app/ui/codebudgetpanel.h"
#include "app/ui/frmmain.h"
#include "bench/benchmain.h"
#include "bench/benchwindow.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int kLines = 32767;

// Every line decoded and none writing code until the last: comments and words the list does
// not know, the longest walk the count can take; STOP on the last line.
QString longestWalk()
{
    QString text;
    for (int i = 1; i < kLines; ++i)
        text += i % 2 ? QStringLiteral("   % step %1 of the cycle\n").arg(i)
                      : QStringLiteral("LABEL%1 2,5X\n").arg(i);
    text += QStringLiteral("STOP");
    return text;
}

// A long program: the code passes the work area within a few hundred lines.
QString longProgram()
{
    QString text;
    for (int i = 1; i < kLines; ++i)
        text += QStringLiteral("LDR1 LDK 1 ADD STR1\n");
    text += QStringLiteral("STOP");
    return text;
}

// The desktop tool's main window with one document holding the text.
struct Window : qzbench::MainWindow
{
    explicit Window(const QString &text)
    {
        main->mnuFileNew_Click();
        main->activeTextBox()->setPlainText(text);
        QCoreApplication::processEvents();
    }
};

void BM_BudgetUpdate(benchmark::State &state)
{
    Window w(state.range(0) == 0 ? longestWalk() : longProgram());
    app::CodeBudgetPanel *panel = w.main->codeBudget();
    QTextEdit *box = w.main->activeTextBox();
    double updateSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        panel->recount();
        const double u = double(t.nsecsElapsed()) / 1e9;
        t.restart();
        const QString text = box->toPlainText();
        benchmark::DoNotOptimize(text.size());
        const double r = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(u);
        updateSeconds += u;
        readSeconds += r;
    }
    if (panel->bytes() <= 0)
        state.SkipWithError("nothing counted");
    state.SetLabel(panel->text().toStdString());
    qzbench::reportAgainstFloor(state, {"update", updateSeconds}, {"read", readSeconds});
}
BENCHMARK(BM_BudgetUpdate)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("long_program")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_Keystroke(benchmark::State &state)
{
    Window w(longestWalk());
    QTextEdit *box = w.main->activeTextBox();
    QMdiSubWindow *document = w.main->activeChild();
    QMdiArea *area = w.main->mdiArea();
    double panelSeconds = 0;
    double bareSeconds = 0;
    bool deferred = true;
    for (auto _ : state) {
        // the document active: the panel follows it
        area->setActiveSubWindow(document);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(box, Qt::Key_A);
        const double p = double(t.nsecsElapsed()) / 1e9;
        deferred = deferred && w.main->codeBudget()->isPending();
        // the results window active: the panel follows nothing, the same box takes the key
        area->setActiveSubWindow(w.main->outputSubWindow());
        t.restart();
        QTest::keyClick(box, Qt::Key_A);
        const double b = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(p);
        panelSeconds += p;
        bareSeconds += b;
    }
    if (!deferred)
        state.SkipWithError("the count was not put off while typing");
    qzbench::reportAgainstFloor(state, {"key", panelSeconds}, {"unwatched", bareSeconds});
}
BENCHMARK(BM_Keystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

QZBENCH_MAIN(QApplication, qzbench::Screen::DisplayWhenThere)
