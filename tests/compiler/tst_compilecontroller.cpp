// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/ui/compilecontroller.h"
#include "compiler/ui/frmoutput.h"
#include "tests/compiler/testoutputwindow.h"
#include "tests/support/recordingstatus.h"
#include "tests/support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using common::Icon;
using common::MessageId;

namespace {

// One character per line of the document: R when the whole line is red, . when none of it is,
// ? when part of it is.
QString redLines(QTextDocument *doc)
{
    QString out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        int red = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                red += it.fragment().length();
        }
        out += red == 0 ? u'.' : red == b.length() - 1 ? u'R' : u'?';
    }
    return out;
}

// LOAD and LDK one code byte each, STOP, and OVER whose code is no byte.
compiler::InstructionTable smallTable()
{
    return compiler::InstructionTable::parse("LOAD,1\nLDK,11\nSTOP,115\nOVER,300\n",
                                             QStringLiteral("Instrlist.txt"))
        .table;
}

// The results text without its first line (the date and time of the compilation).
QString withoutStamp(const QString &text)
{
    return text.section(u'\n', 1);
}

// The transfer log of a finished STOP-only program: the frame 10 02 01 FF 00 73 01 73 10 03,
// one quoted line per byte.
const QByteArray kStopOnlyLog("\"10\"\r\n\"2\"\r\n\"1\"\r\n\"FF\"\r\n\"0\"\r\n"
                              "\"73\"\r\n\"1\"\r\n\"73\"\r\n\"10\"\r\n\"3\"\r\n");

} // namespace

// The Compile command through the results window, with the compiler core behind it.
class tst_CompileController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compileWritesTheResults();
    void illegalLinesAreRed();
    void onlyTheFirst500AreColoured();
    void refused_data();
    void refused();
    void resultsWindowIsRefusedOnceItHoldsAListing();
    void resultsWindowOnTopIsSentBack();
    void messagesAreCriticalBoxes();
    void stopOnlyProgramDumpsItsImage();
    void sizeLimit_data();
    void sizeLimit();
    void missingStopUndoesAnEarlierCompilation();
    void unfinishedImageLeavesTheLog();
    void logThatCannotBeWrittenGoesToTheStatusBar();
    void decoderStatusReachesTheStatusBar_data();
    void decoderStatusReachesTheStatusBar();
    void closedResultsWindowIsMadeAgain();

private:
    void wire(const QString &programDir);
    QTextEdit *addDocument(const QString &caption, const QString &text);
    compiler::frmOutput *output() { return m_output->outputWindow(); }
    QByteArray log() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    std::uint32_t m_colour = 0x0000FF00;
    std::unique_ptr<testsupport::TestOutputWindow> m_output;
    testsupport::ScriptedPrompts m_prompts;
    testsupport::RecordingStatus m_status;
    compiler::InstructionTable m_table = smallTable();
    compiler::ProgramImage m_image;
    common::ProgramFolder m_folder;
    std::unique_ptr<compiler::CompileController> m_compile;
};

void tst_CompileController::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_prompts = testsupport::ScriptedPrompts();
    m_status = testsupport::RecordingStatus();
    m_image = compiler::ProgramImage();
    m_main = std::make_unique<QMainWindow>();
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(900, 700);
    m_main->show();
    m_output = std::make_unique<testsupport::TestOutputWindow>(m_area, &m_colour);
    m_output->outputWindow();
    wire(m_dir->path());
}

void tst_CompileController::wire(const QString &programDir)
{
    m_folder = common::ProgramFolder::fixed(programDir);
    compiler::CompileController::Services services;
    services.area = m_area;
    services.activeTextBox = [this] { return testsupport::activeTextBox(m_area); };
    services.outputWindow = [this] { return m_output->outputWindow(); };
    services.sendOutputWindowBack = [this] { m_output->sendOutputWindowBack(); };
    services.prompts = &m_prompts;
    services.status = &m_status;
    services.programFolder = &m_folder;
    services.instructions = &m_table;
    services.image = &m_image;
    m_compile = std::make_unique<compiler::CompileController>(services);
}

void tst_CompileController::cleanup()
{
    m_compile.reset();
    m_output.reset();
    m_main.reset();
    m_dir.reset();
}

// A document window as the compiler sees one: a caption and a text box named rtfText.
QTextEdit *tst_CompileController::addDocument(const QString &caption, const QString &text)
{
    auto *window = new QWidget;
    window->setWindowTitle(caption);
    auto *box = new QTextEdit(window);
    box->setObjectName(QStringLiteral("rtfText"));
    box->setPlainText(text);
    QMdiSubWindow *sub = m_area->addSubWindow(window);
    sub->show();
    m_area->setActiveSubWindow(sub);
    return box;
}

QByteArray tst_CompileController::log() const
{
    QFile f(m_folder.writePath(QStringLiteral("QZ300VB.log")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_CompileController::compileWritesTheResults()
{
    addDocument(QStringLiteral("New Document 1"), QStringLiteral("load 1\nbad\nstop\nnever read"));
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(output()->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
    const QString results = output()->rtfText()->toPlainText();
    QVERIFY(results.section(u'\n', 0, 0).endsWith(QStringLiteral("  QZ300 compiler results")));
    QCOMPARE(withoutStamp(results),
             QStringLiteral("\n1:  LOAD 1.0E+00\n2:  BAD  Illegal statement\n3:  STOP\n\n"
                            "Memory  Usage:  7 bytes."));
    QVERIFY(m_image.isCompiled());
    QVERIFY(output()->rtfText()->isVisible());
    // a short text puts the caret at its end
    QCOMPARE(output()->rtfText()->textCursor().position(),
             output()->rtfText()->document()->characterCount() - 1);
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(m_compile->errors(), QStringList {QStringLiteral("2:  BAD  Illegal statement")});
}

void tst_CompileController::illegalLinesAreRed()
{
    QString source;
    for (int i = 1; i <= 100; ++i)
        source += (i % 7 == 0 ? QStringLiteral("BAD%1 1\n") : QStringLiteral("LOAD %1\n")).arg(i);
    source += QStringLiteral("STOP");
    addDocument(QStringLiteral("prog.qzs"), source);
    m_compile->mnuPrgCompile_Click();
    // header and empty line, 100 lines with every seventh red, STOP, empty line, memory usage
    QString expected = QStringLiteral("..");
    for (int i = 1; i <= 100; ++i)
        expected += i % 7 == 0 ? u'R' : u'.';
    expected += QStringLiteral("...");
    QCOMPARE(redLines(output()->rtfText()->document()), expected);
    // the caret sits at 1000 in a text that is longer
    QVERIFY(output()->rtfText()->document()->characterCount() > 1000);
    QCOMPARE(output()->rtfText()->textCursor().position(), 1000);
}

void tst_CompileController::onlyTheFirst500AreColoured()
{
    QString source;
    for (int i = 1; i <= 600; ++i)
        source += QStringLiteral("BAD%1\n").arg(i);
    source += QStringLiteral("STOP");
    addDocument(QStringLiteral("prog.qzs"), source);
    m_compile->mnuPrgCompile_Click();
    const QString lines = redLines(output()->rtfText()->document());
    // header and empty line, then 600 illegal lines: 500 red, 100 marked in the text only
    QCOMPARE(lines.mid(2, 500), QString(500, u'R'));
    QCOMPARE(lines.mid(502, 100), QString(100, u'.'));
    QCOMPARE(output()->rtfText()->toPlainText().count(QStringLiteral("Illegal statement")), 600);
    QCOMPARE(m_compile->errors().size(), 500);
}

void tst_CompileController::refused_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("results window caption")
        << QStringLiteral("Compiled list -> a.txt") << QStringLiteral("STOP")
        << QStringLiteral("Unable to compile this file");
    QTest::newRow("download list") << QStringLiteral("Download list") << QStringLiteral("1:  STOP")
                                   << QStringLiteral("Unable to compile this file");
    QTest::newRow("empty document")
        << QStringLiteral("New Document 1") << QString() << QStringLiteral("No files to compile");
}

void tst_CompileController::refused()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, message);
    addDocument(caption, text);
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_prompts.texts(), QStringList {message});
    QCOMPARE(m_prompts.shown.first().message.icon, Icon::Critical);
    QCOMPARE(output()->windowTitle(), QStringLiteral("Output"));
    QVERIFY(output()->rtfText()->toPlainText().isEmpty());
    QVERIFY(m_image.bytes() == compiler::ProgramImage().bytes());
}

void tst_CompileController::resultsWindowIsRefusedOnceItHoldsAListing()
{
    // with no document the results window is the active child: empty, it has nothing to compile
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_prompts.texts(), QStringList {QStringLiteral("No files to compile")});

    QTextEdit *doc = addDocument(QStringLiteral("New Document 1"), QStringLiteral("STOP"));
    m_compile->mnuPrgCompile_Click();
    doc->window()->close();
    m_area->subWindowList(QMdiArea::CreationOrder).last()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_prompts.texts().last(), QStringLiteral("Unable to compile this file"));
    QCOMPARE(m_prompts.shown.size(), 2);
}

void tst_CompileController::resultsWindowOnTopIsSentBack()
{
    addDocument(QStringLiteral("New Document 1"), QStringLiteral("STOP"));
    m_area->setActiveSubWindow(m_output->subWindow());
    m_compile->mnuPrgCompile_Click();
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(output()->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
}

void tst_CompileController::messagesAreCriticalBoxes()
{
    QString tooLarge;
    for (int i = 0; i < 242; ++i)
        tooLarge += QStringLiteral("LOAD\n");
    addDocument(QStringLiteral("big"), tooLarge + QStringLiteral("STOP"));
    m_compile->mnuPrgCompile_Click();
    addDocument(QStringLiteral("nostop"), QStringLiteral("LOAD"));
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_prompts.texts(),
             QStringList({QStringLiteral("The program is too large!"),
                          QStringLiteral("The program does not\ncontains the STOP instruction!")}));
    for (const auto &shown : m_prompts.shown) {
        QCOMPARE(shown.message.icon, Icon::Critical);
        QCOMPARE(shown.message.caption, QStringLiteral("QZ300"));
    }
    // the listing and the memory usage are shown all the same
    QVERIFY(
        output()->rtfText()->toPlainText().endsWith(QStringLiteral("Memory  Usage:  1 bytes.")));
    QVERIFY(!QFile::exists(m_folder.writePath(QStringLiteral("QZ300VB.log"))));
}

void tst_CompileController::stopOnlyProgramDumpsItsImage()
{
    addDocument(QStringLiteral("New Document 1"), QStringLiteral("stop"));
    m_compile->mnuPrgCompile_Click();
    QVERIFY(
        output()->rtfText()->toPlainText().endsWith(QStringLiteral("Memory  Usage:  1 bytes.")));
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(output()->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
    QCOMPARE(log(), kStopOnlyLog);
    // the instruction word cleared the status line
    QCOMPARE(m_status.texts, QStringList {QString()});
}

void tst_CompileController::sizeLimit_data()
{
    QTest::addColumn<int>("extraInstructions");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("usage");
    // 48 numbers of five bytes and STOP make 241 code bytes
    QTest::newRow("241 bytes fit") << 0 << true << 241;
    QTest::newRow("242 bytes are too many") << 1 << false << 242;
}

void tst_CompileController::sizeLimit()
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
    addDocument(QStringLiteral("prog.qzs"), source);
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_image.isCompiled(), finished);
    QVERIFY(output()->rtfText()->toPlainText().endsWith(
        QStringLiteral("Memory  Usage:  %1 bytes.").arg(usage)));
    if (finished) {
        QVERIFY(m_prompts.shown.isEmpty());
        QCOMPARE(m_image.codeLength(), 241);
        QCOMPARE(log().count("\r\n"), 250);
    } else {
        QCOMPARE(m_prompts.texts(), QStringList {QStringLiteral("The program is too large!")});
        QVERIFY(log().isEmpty());
    }
}

void tst_CompileController::missingStopUndoesAnEarlierCompilation()
{
    addDocument(QStringLiteral("prog.qzs"), QStringLiteral("1 stop"));
    m_compile->mnuPrgCompile_Click();
    QVERIFY(m_image.isCompiled());
    addDocument(QStringLiteral("prog.qzs"), QStringLiteral("1 ldk"));
    m_compile->mnuPrgCompile_Click();
    QVERIFY(!m_image.isCompiled());
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.id, MessageId::ProgramWithoutStop);
    QVERIFY(
        output()->rtfText()->toPlainText().endsWith(QStringLiteral("Memory  Usage:  6 bytes.")));
}

void tst_CompileController::unfinishedImageLeavesTheLog()
{
    const QString path = m_folder.writePath(QStringLiteral("QZ300VB.log"));
    QFile log(path);
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("\"AA\"\r\n");
    log.close();
    addDocument(QStringLiteral("nostop"), QStringLiteral("LOAD"));
    m_compile->mnuPrgCompile_Click();
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("\"AA\"\r\n"));
}

void tst_CompileController::logThatCannotBeWrittenGoesToTheStatusBar()
{
    // the program folder is not a folder at all
    const QString notAFolder = m_dir->filePath(QStringLiteral("file"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    wire(notAFolder);
    addDocument(QStringLiteral("New Document 1"), QStringLiteral("STOP"));
    m_compile->mnuPrgCompile_Click();
    // the decoder's text first, then the log's
    QCOMPARE(m_status.texts.size(), 2);
    QCOMPARE(m_status.texts.first(), QString());
    QVERIFY2(m_status.last().startsWith(QStringLiteral("QZ300VB.log: ")),
             qPrintable(m_status.last()));
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(output()->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
}

// source, the status texts the compilation sets: the one its last instruction word left, once
void tst_CompileController::decoderStatusReachesTheStatusBar_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("a fault last") << QStringLiteral("STOP OVER")
                                  << QStringList {QStringLiteral("Overflow")};
    QTest::newRow("a fault, then an instruction")
        << QStringLiteral("OVER\nSTOP") << QStringList {QString()};
    QTest::newRow("a fault, then a number")
        << QStringLiteral("OVER 1 STOP OVER 2") << QStringList {QStringLiteral("Overflow")};
    QTest::newRow("numbers only leave it alone") << QStringLiteral("1 2") << QStringList();
}

void tst_CompileController::decoderStatusReachesTheStatusBar()
{
    QFETCH(QString, source);
    QFETCH(QStringList, texts);
    addDocument(QStringLiteral("New Document 1"), source);
    m_compile->mnuPrgCompile_Click();
    QCOMPARE(m_status.texts, texts);
}

void tst_CompileController::closedResultsWindowIsMadeAgain()
{
    m_output->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_output->exists());
    m_colour = 0x00123456;
    addDocument(QStringLiteral("New Document 1"), QStringLiteral("BAD\nSTOP"));
    m_compile->mnuPrgCompile_Click();
    QVERIFY(m_output->exists());
    QCOMPARE(output()->backColor(), 0x00123456u);
    QCOMPARE(output()->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
    QCOMPARE(redLines(output()->rtfText()->document()).mid(2, 2), QStringLiteral("R."));
    // the document stays the active child
    QCOMPARE(m_area->currentSubWindow()->widget()->windowTitle(), QStringLiteral("New Document 1"));
}

QTEST_MAIN(tst_CompileController)
#include "tst_compilecontroller.moc"
