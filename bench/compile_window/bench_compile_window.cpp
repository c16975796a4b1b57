// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Compile of a 32767-line source with 500 illegal lines through the results window (listing
// written, illegal lines red, caret placed, layout finished), timed against setting the same
// results text into a QTextEdit once, in the same run. The "ratio" counter is the figure
// to watch (target: at most 2).
#include "common/programfolder.h"
#include "compiler/ui/compilecontroller.h"
#include "compiler/ui/frmoutput.h"
#include "compiler/ui/mdioutputwindowprovider.h"
#include "tests/compiler/fakecompiledriver.h"
#include "tests/support/scriptedprompts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 32767;
constexpr int kIllegal = 500;

QString source()
{
    QString text;
    const int step = (kLines - 1) / kIllegal;
    for (int i = 1; i < kLines; ++i)
        text += i % step == 0 && i / step <= kIllegal ? QStringLiteral("BAD%1 2,5\n").arg(i)
                                                      : QStringLiteral("LOAD 1 ADD\n");
    text += QStringLiteral("STOP");
    return text;
}

// The box has laid its whole text out.
void finishLayout(QTextEdit *box)
{
    QCoreApplication::processEvents();
    box->document()->documentLayout()->documentSize();
}

struct Window
{
    Window()
    {
        main.resize(1000, 800);
        main.setCentralWidget(area);
        main.show();
        output.outputWindow()->parentWidget()->resize(900, 300);
        document->setObjectName(QStringLiteral("rtfText"));
        document->setPlainText(source());
        auto *holder = new QWidget;
        holder->setWindowTitle(QStringLiteral("New Document 1"));
        document->setParent(holder);
        area->addSubWindow(holder)->show();

        compiler::CompileController::Services services;
        services.area = area;
        services.output = &output;
        services.prompts = &prompts;
        services.programFolder = &folder;
        services.driver
            = [this](const QString &text, const QString &caption) { return fake(text, caption); };
        services.finishedFrame = [this] { return fake.frame; };
        compile = std::make_unique<compiler::CompileController>(services);
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    std::uint32_t colour = 255;
    compiler::MdiOutputWindowProvider output { area, &colour };
    QTextEdit *document = new QTextEdit;
    testsupport::ScriptedPrompts prompts;
    testsupport::FakeCompiler fake;
    QTemporaryDir dir;
    common::ProgramFolder folder = common::ProgramFolder::fixed(dir.path());
    std::unique_ptr<compiler::CompileController> compile;
};

void BM_CompileThroughWindow(benchmark::State &state)
{
    Window w;
    // the baseline box: the same size, in the same kind of window
    QTextEdit baseline;
    baseline.resize(w.output.outputWindow()->rtfText()->size());
    baseline.show();

    double compileSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w.compile->mnuPrgCompile_Click();
        finishLayout(w.output.outputWindow()->rtfText());
        const double c = double(t.nsecsElapsed()) / 1e9;

        const QString results = w.output.outputWindow()->rtfText()->toPlainText();
        t.restart();
        baseline.setPlainText(results);
        finishLayout(&baseline);
        const double b = double(t.nsecsElapsed()) / 1e9;

        state.SetIterationTime(c);
        compileSeconds += c;
        baselineSeconds += b;
    }
    if (w.compile->errors().size() != kIllegal)
        state.SkipWithError("the listing does not hold 500 illegal lines");
    state.counters["compile_ms"]
        = benchmark::Counter(compileSeconds * 1e3 / double(state.iterations()));
    state.counters["settext_ms"]
        = benchmark::Counter(baselineSeconds * 1e3 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(compileSeconds / baselineSeconds);
}
BENCHMARK(BM_CompileThroughWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
