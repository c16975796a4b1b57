// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/ui/compilecontroller.h"
#include "compiler/ui/coredriver.h"
#include "compiler/ui/frmoutput.h"
#include "tests/compiler/testoutputwindow.h"
#include "tests/support/recordingstatus.h"
#include "tests/support/scriptedprompts.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using common::MessageId;

// The Compile command with the real compiler behind it.
class tst_CompileWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stopOnlyProgram();
    void sizeLimit_data();
    void sizeLimit();
    void missingStopUndoesAnEarlierCompilation();

private:
    void compile(const QString &text);
    QString resultsText() const { return m_output->outputWindow()->rtfText()->toPlainText(); }
    QByteArray log() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    std::uint32_t m_colour = 255;
    std::unique_ptr<testsupport::TestOutputWindow> m_output;
    testsupport::ScriptedPrompts m_prompts;
    testsupport::RecordingStatus m_status;
    compiler::InstructionTable m_table = compiler::InstructionTable::fromPairs(
        {{QStringLiteral("LDK"), 11}, {QStringLiteral("STOP"), 115}});
    compiler::ProgramImage m_image;
    common::ProgramFolder m_folder;
    std::unique_ptr<compiler::CompileController> m_compile;
};

void tst_CompileWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = testsupport::ScriptedPrompts();
    m_image = compiler::ProgramImage();
    m_main = std::make_unique<QMainWindow>();
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(900, 700);
    m_main->show();
    m_output = std::make_unique<testsupport::TestOutputWindow>(m_area, &m_colour);
    m_folder = common::ProgramFolder::fixed(m_dir->path());
    compiler::CompileController::Services services;
    services.area = m_area;
    services.outputWindow = [this] { return m_output->outputWindow(); };
    services.sendOutputWindowBack = [this] { m_output->sendOutputWindowBack(); };
    services.prompts = &m_prompts;
    services.status = &m_status;
    services.programFolder = &m_folder;
    services.driver = compiler::makeCoreCompileDriver(m_table, m_image, m_status);
    services.finishedFrame = [this] { return m_image.frameBytes(); };
    m_compile = std::make_unique<compiler::CompileController>(services);
}

void tst_CompileWindow::cleanup()
{
    m_compile.reset();
    m_output.reset();
    m_main.reset();
    m_dir.reset();
}

void tst_CompileWindow::compile(const QString &text)
{
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("prog.qzs"));
    auto *box = new QTextEdit(window);
    box->setObjectName(QStringLiteral("rtfText"));
    box->setPlainText(text);
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->show();
    m_area->setActiveSubWindow(sub);
    m_compile->mnuPrgCompile_Click();
}

QByteArray tst_CompileWindow::log() const
{
    QFile f(m_folder.writePath(QStringLiteral("QZ300VB.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_CompileWindow::stopOnlyProgram()
{
    compile(QStringLiteral("stop"));
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(resultsText().endsWith(QStringLiteral("1:  STOP\n\nMemory  Usage:  1 bytes.")));
    QCOMPARE(m_output->outputWindow()->windowTitle(), QStringLiteral("Compiled list -> prog.qzs"));
    // the frame 10 02 01 FF 00 73 01 73 10 03, one quoted line per byte
    QCOMPARE(log(),
             QByteArray("\"10\"\r\n\"2\"\r\n\"1\"\r\n\"FF\"\r\n\"0\"\r\n\"73\"\r\n\"1\"\r\n"
                        "\"73\"\r\n\"10\"\r\n\"3\"\r\n"));
}

void tst_CompileWindow::sizeLimit_data()
{
    QTest::addColumn<int>("extraInstructions");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("usage");
    // 48 numbers of five bytes and STOP make 241 code bytes
    QTest::newRow("241 bytes fit") << 0 << true << 241;
    QTest::newRow("242 bytes are too many") << 1 << false << 242;
}

void tst_CompileWindow::sizeLimit()
{
    QFETCH(int, extraInstructions);
    QFETCH(bool, finished);
    QFETCH(int, usage);
    QString source;
    for (int i = 0; i < 48; ++i)
        source += QStringLiteral("%1\n").arg(i + 1);
    for (int i = 0; i < extraInstructions; ++i)
        source += QStringLiteral("LDK\n");
    source += QStringLiteral("STOP\n");
    compile(source);
    QCOMPARE(m_image.isCompiled(), finished);
    QVERIFY(resultsText().endsWith(QStringLiteral("Memory  Usage:  %1 bytes.").arg(usage)));
    if (finished) {
        QVERIFY(m_prompts.shown.isEmpty());
        QCOMPARE(m_image.codeLength(), 241);
        QCOMPARE(log().count("\r\n"), 250);
    } else {
        QCOMPARE(m_prompts.texts(), QStringList {QStringLiteral("The program is too large!")});
        QVERIFY(log().isEmpty());
    }
}

void tst_CompileWindow::missingStopUndoesAnEarlierCompilation()
{
    compile(QStringLiteral("1 stop"));
    QVERIFY(m_image.isCompiled());
    compile(QStringLiteral("1 ldk"));
    QVERIFY(!m_image.isCompiled());
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.id, MessageId::ProgramWithoutStop);
    QCOMPARE(m_prompts.shown.first().message.icon, common::Icon::Critical);
    QVERIFY(resultsText().endsWith(QStringLiteral("Memory  Usage:  6 bytes.")));
}

QTEST_MAIN(tst_CompileWindow)
#include "tst_compilewindow.moc"
