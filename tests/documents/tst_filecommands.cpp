// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/sessionstate.h"
#include "compiler/ui/frmoutput.h"
#include "documents/print/printdialogs.h"
#include "documents/textdocument/richtextformat.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/ui/filecommands.h"
#include "documents/ui/frmdocument.h"
#include "documents/ui/printingmodule.h"
#include "tests/compiler/testoutputwindow.h"
#include "tests/documents/smalldisk.h"
#include "tests/support/filecontent.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/specialfiles.h"
#include "tests/support/toolprocess.h"

#include <cerrno>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using testsupport::contentOf;
using testsupport::put;

using common::Button;
using common::Buttons;
using common::Icon;
using documents::FileResult;
using documents::frmDocument;

Q_DECLARE_METATYPE(common::Button)

namespace {

// The print dialogs answered in code: the printer writes a PDF file, and what the dialog would
// have started with (the selection, when offered) is what the user takes.
class PdfPrintDialogs final : public documents::PrintDialogs
{
public:
    bool choosePrinter(QPrinter &printer, const QString &title, bool offerSelection) override
    {
        titles.append(title);
        offered.append(offerSelection);
        printers.append(&printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPrintRange(offerSelection && !userChoosesAll ? QPrinter::Selection
                                                                : QPrinter::AllPages);
        return accept;
    }
    bool pageSetup(QPrinter &printer, const QString &title) override
    {
        titles.append(title);
        printers.append(&printer);
        return accept;
    }
    QString pdfPath;
    bool accept = true;
    bool userChoosesAll = false;
    QStringList titles;
    QList<bool> offered;
    QList<QPrinter *> printers;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class tst_FileCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newTwice();
    void newWindowDoesNotCount();
    void openCancelled();
    void openFileInFolder();
    void openKeepsEncodingAndLineEnds_data();
    void openKeepsEncodingAndLineEnds();
    void openRichText();
    void openRichTextAsReadAlone_data();
    void openRichTextAsReadAlone();
    void plainTextLineCap_data();
    void plainTextLineCap();
    void openFailure_data();
    void openFailure();
    void saveAsWritesPlainText();
    void saveRefusesNewName();
    void cancelledDialogsAreSilent();
    void noFileToSaveOrPrint();
    void errorTrap_data();
    void errorTrap();
    void fullDiskKeepsOldFile();
    void closeWithOnlyResultsWindowLeft();
    void printSelection();
    void printWholeText();
    void pageSetupSharesThePrinter();
    void printWithoutTheModule();
    void unsavedQuestion_data();
    void unsavedQuestion();
    void failedSaveKeepsWindowOpen();
    void noQuestion_data();
    void noQuestion();
    void exitAsksOnceThenClosesQuietly();
    void exitStopsAtCancel();

private:
    // Wires the commands up, with the results window or without one.
    void wire(bool withResultsWindow);
    QString path(const QString &name) const { return m_dir->filePath(name); }
    frmDocument *activeDocument() const;
    QList<frmDocument *> documents() const;
    frmDocument *openFile(const QString &name, const QByteArray &bytes);
    // n new documents, each with a change that is not saved.
    void newEditedDocuments(int n);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    common::SessionState m_state;
    testsupport::ScriptedPrompts m_prompts;
    PdfPrintDialogs m_print;
    // printing through the module the build put beside the programs, unless a test moves it
    QString m_printModuleFolder;
    std::unique_ptr<documents::PrintingModule> m_printing;
    std::unique_ptr<testsupport::TestOutputWindow> m_output;
    std::unique_ptr<documents::FileCommands> m_files;
    // what the file writer answers next (empty: the real writer)
    QList<FileResult> m_writeAnswers;
    QStringList m_writes;
};

void tst_FileCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = common::SessionState();
    m_state.outputBackColor = 0x00FFEEDD;
    m_prompts = testsupport::ScriptedPrompts();
    m_print = PdfPrintDialogs();
    m_print.pdfPath = path(QStringLiteral("out.pdf"));
    m_printModuleFolder = QStringLiteral(QZ_PROGRAM_DIR);
    m_writeAnswers.clear();
    m_writes.clear();
    wire(true);
}

void tst_FileCommands::wire(bool withResultsWindow)
{
    m_files.reset();
    m_output.reset();
    m_main = std::make_unique<QMainWindow>();
    m_area = new QMdiArea;
    m_main->setCentralWidget(m_area);
    m_main->resize(800, 600);
    m_main->show();
    documents::FileCommands::Services services;
    services.area = m_area;
    services.activeTextBox = [this] { return testsupport::activeTextBox(m_area); };
    services.state = &m_state;
    services.prompts = &m_prompts;
    m_printing = std::make_unique<documents::PrintingModule>(m_printModuleFolder, &m_print,
                                                             m_main.get(), m_prompts);
    services.printing = m_printing.get();
    services.writeFile = [this](const QString &p, QByteArrayView bytes) {
        m_writes.append(p);
        if (!m_writeAnswers.isEmpty()) {
            const FileResult r = m_writeAnswers.takeFirst();
            if (!r.ok)
                return r;
        }
        return documents::writeFileReplacing(p, bytes);
    };
    if (withResultsWindow) {
        m_output
            = std::make_unique<testsupport::TestOutputWindow>(m_area, &m_state.outputBackColor);
        m_output->outputWindow();
        services.sendOutputWindowBack = [this] { m_output->sendOutputWindowBack(); };
    }
    m_files = std::make_unique<documents::FileCommands>(services);
}

void tst_FileCommands::cleanup()
{
    m_files.reset();
    m_output.reset();
    m_main.reset();
    m_dir.reset();
}

frmDocument *tst_FileCommands::activeDocument() const
{
    QMdiSubWindow *sub = m_area->currentSubWindow();
    return sub ? qobject_cast<frmDocument *>(sub->widget()) : nullptr;
}

QList<frmDocument *> tst_FileCommands::documents() const
{
    QList<frmDocument *> out;
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *doc = qobject_cast<frmDocument *>(sub->widget()); doc && sub->isVisible())
            out.append(doc);
    }
    return out;
}

frmDocument *tst_FileCommands::openFile(const QString &name, const QByteArray &bytes)
{
    put(path(name), bytes);
    m_prompts.files.enqueue(path(name));
    m_files->open();
    return activeDocument();
}

void tst_FileCommands::newEditedDocuments(int n)
{
    for (int i = 0; i < n; ++i) {
        m_files->newDocument();
        activeDocument()->rtfText()->insertPlainText(QStringLiteral("STOP"));
    }
}

void tst_FileCommands::newTwice()
{
    m_state.charDim = 16;
    m_files->newDocument();
    m_files->newDocument();
    const QList<frmDocument *> docs = documents();
    QCOMPARE(docs.size(), 2);
    for (frmDocument *doc : docs) {
        QCOMPARE(doc->windowTitle(), QStringLiteral("New Document 1"));
        QCOMPARE(doc->rtfText()->font().pointSize(), 16);
    }
    QCOMPARE(m_state.docCount, 2);
    QCOMPARE(activeDocument(), docs.last());
    // a new window takes three quarters of the frame's client area where nothing else is in
    // its way
    m_output->subWindow()->showMinimized();
    m_files->newDocument();
    const QSize client = m_area->viewport()->size();
    QCOMPARE(m_area->currentSubWindow()->size(),
             QSize(client.width() * 3 / 4, client.height() * 3 / 4));
}

void tst_FileCommands::newWindowDoesNotCount()
{
    // the Window menu's New Window: a window, but no document of this run
    m_files->LoadNewDoc();
    m_files->LoadNewDoc()->rtfText()->setPlainText(QStringLiteral("STOP"));
    QCOMPARE(m_state.docCount, 0);
    m_files->saveAs();
    m_files->save();
    m_files->close();
    QVERIFY(m_prompts.fileDialogs.isEmpty());
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(documents().size(), 2);
}

void tst_FileCommands::openCancelled()
{
    m_state.lastDir = QStringLiteral("/work/src/");
    m_files->open();
    QCOMPARE(m_prompts.fileDialogs.size(), 1);
    const common::FileDialogRequest request = m_prompts.fileDialogs.first();
    QCOMPARE(request.title, QStringLiteral("Apri"));
    QCOMPARE(request.folder, QStringLiteral("/work/src/"));
    QCOMPARE(request.proposedName, QString());
    QCOMPARE(request.filter, QStringLiteral("Tutti i file (*.*)"));
    QVERIFY(!request.mustExist);
    QVERIFY(documents().isEmpty());
    QCOMPARE(m_state.docCount, 0);
    QCOMPARE(m_state.lastDir, QStringLiteral("/work/src/"));
    QVERIFY(m_prompts.shown.isEmpty());
}

void tst_FileCommands::openFileInFolder()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("SRC")));
    frmDocument *doc = openFile(QStringLiteral("SRC/PROG1.TXT"), "LOAD 1\nSTOP\n");
    const QString full = path(QStringLiteral("SRC/PROG1.TXT"));
    QVERIFY(doc);
    QCOMPARE(doc->windowTitle(), full);
    QCOMPARE(doc->rtfText()->toPlainText(), QStringLiteral("LOAD 1\nSTOP\n"));
    QCOMPARE(m_state.lastFileName, full);
    QCOMPARE(m_state.lastDir, path(QStringLiteral("SRC")) + u'/');
    QCOMPARE(m_state.docCount, 1);
    QVERIFY(!doc->hasUnsavedChanges());
    QVERIFY(!doc->rtfText()->document()->isUndoAvailable());

    // a later Save proposes that file in that folder
    m_files->save();
    const common::FileDialogRequest request = m_prompts.fileDialogs.last();
    QCOMPARE(request.title, QStringLiteral("Salva"));
    QCOMPARE(request.folder, path(QStringLiteral("SRC")) + u'/');
    QCOMPARE(request.proposedName, full);
    QCOMPARE(request.filter, QStringLiteral("Tutti i file (*.*)"));
    QVERIFY(request.mustExist);
    QVERIFY(request.confirmOverwrite);
}

void tst_FileCommands::openKeepsEncodingAndLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("UTF-8 with LF")
        << QByteArray("A \xc3\xa8\nB\n") << QStringLiteral("A \u00e8\nB\n")
        << QByteArray("A \xc3\xa8\nB\nSTOP");
    QTest::newRow("Windows-1252 with CR LF")
        << QByteArray("A \xe8\r\nB\r\n") << QStringLiteral("A \u00e8\nB\n")
        << QByteArray("A \xe8\r\nB\r\nSTOP");
    QTest::newRow("CR alone") << QByteArray("A\rB\r") << QStringLiteral("A\nB\n")
                              << QByteArray("A\rB\rSTOP");
}

void tst_FileCommands::openKeepsEncodingAndLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, saved);
    frmDocument *doc = openFile(QStringLiteral("p.txt"), bytes);
    QCOMPARE(doc->rtfText()->toPlainText(), text);
    QTextCursor end(doc->rtfText()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("STOP"));
    m_prompts.files.enqueue(path(QStringLiteral("p.txt")));
    m_files->save();
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(contentOf(path(QStringLiteral("p.txt"))), saved);
    QVERIFY(!doc->hasUnsavedChanges());
}

void tst_FileCommands::openRichText()
{
    frmDocument *doc
        = openFile(QStringLiteral("p.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 hello}");
    QVERIFY(doc);
    QVERIFY(doc->rtfText()->toPlainText().contains(QStringLiteral("hello")));
    QCOMPARE(doc->windowTitle(), path(QStringLiteral("p.rtf")));
    QVERIFY(!doc->hasUnsavedChanges());
    QVERIFY(!doc->rtfText()->document()->isUndoAvailable());
}

// A rich-text file opened in a window holds what the reader makes of it into a document of its
// own (the same text, in the same runs of the same formats), laid out at the window's line width
// as a text set afresh would be, with the caret at its end, the view at its top, and nothing to
// undo or save. The long program fills the box, so that its scroll bar comes up while it loads.
void tst_FileCommands::openRichTextAsReadAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fillsTheBox");
    const QDir fixtures(QStringLiteral(QZ_TEST_DATA_DIR "/rtf"));
    for (const QString &file :
         fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file)) << contentOf(fixtures.filePath(file)) << false;
    QByteArray program = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fmodern Liberation Mono;}}"
                         "{\\colortbl;\\red0\\green128\\blue0;\\red192\\green0\\blue0;}\\f0\\fs20 ";
    for (int line = 0; line < 400; ++line)
        program += "{\\b LDK " + QByteArray::number(line) + " MUL} {\\cf1\\i % halve it} {\\cf2 L"
            + QByteArray::number(line) + "}\\par ";
    QTest::newRow("long program") << program + "STOP}" << true;
}

void tst_FileCommands::openRichTextAsReadAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fillsTheBox);
    frmDocument *doc = openFile(QStringLiteral("p.rtf"), bytes);
    QVERIFY(doc);
    QVERIFY(m_prompts.shown.isEmpty());
    QTextEdit *box = doc->rtfText();
    if (fillsTheBox)
        QVERIFY(box->verticalScrollBar()->isVisible());
    QTextDocument *text = box->document();

    QTextDocument alone;
    alone.setDefaultFont(text->defaultFont());
    QVERIFY(!documents::readRtf(bytes, &alone).damaged);
    const documents::RichText runs = documents::documentRuns(*text);
    const documents::RichText aloneRuns = documents::documentRuns(alone);
    QCOMPARE(runs.size(), aloneRuns.size());
    for (qsizetype i = 0; i < runs.size(); ++i)
        QVERIFY2(runs.at(i) == aloneRuns.at(i), qPrintable(u"run %1"_qs.arg(i)));

    QCOMPARE(text->textWidth(), qreal(box->lineWrapColumnOrWidth()));
    const QSizeF size = text->documentLayout()->documentSize();
    QList<int> lines;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        QVERIFY(block.layout()->lineCount() > 0);
        lines.append(block.layout()->lineCount());
    }
    text->setPageSize(text->pageSize()); // a fresh layout of the same text
    QCOMPARE(text->documentLayout()->documentSize(), size);
    QList<int> fresh;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        fresh.append(block.layout()->lineCount());
    QCOMPARE(fresh, lines);

    QCOMPARE(box->textCursor().position(), text->characterCount() - 1);
    QVERIFY(!box->textCursor().hasSelection());
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    QVERIFY(!text->isModified());
    QVERIFY(!text->isUndoAvailable());
    QVERIFY(text->isUndoRedoEnabled());
}

void tst_FileCommands::plainTextLineCap_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("cut");
    QTest::newRow("100000 lines, the last ended") << 100000 << QByteArray("\n") << false;
    QTest::newRow("100001 lines") << 100001 << QByteArray("\n") << true;
    QTest::newRow("a million lines ended by CR LF") << 1000000 << QByteArray("\r\n") << true;
}

// Plain text stops at the line count rich text stops at, with the same message.
void tst_FileCommands::plainTextLineCap()
{
    QFETCH(int, lines);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, cut);
    const QByteArray line = "LDK 1" + lineEnd;
    frmDocument *doc = openFile(QStringLiteral("long.txt"), line.repeated(lines));
    QVERIFY(doc);
    const QString text = doc->rtfText()->toPlainText();
    if (!cut) {
        QVERIFY(m_prompts.shown.isEmpty());
        QCOMPARE(text.count(u'\n'), lines);
        QCOMPARE(doc->filePath(), path(QStringLiteral("long.txt")));
        return;
    }
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.text,
             QStringLiteral("Error the text has more than 100000 lines; only the first 100000 "
                            "were read"));
    QCOMPARE(doc->rtfText()->document()->blockCount(), 100000);
    QVERIFY(text.endsWith(u"LDK 1"));
    // no save writes the part over the whole file
    QVERIFY(doc->filePath().isEmpty());
    QVERIFY(!doc->hasUnsavedChanges());
}

void tst_FileCommands::openFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringLiteral("missing.txt")
                                  << QStringLiteral("Error No such file or directory");
    // no regular file: refused at once, the box naming it and what it is
    for (const QString &kind : testsupport::specialFileKinds())
        QTest::newRow(qPrintable(kind))
            << kind << QStringLiteral("Error @ is ") + testsupport::specialFileProblem(kind);
}

void tst_FileCommands::openFailure()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    if (testsupport::specialFileKinds().contains(name))
        QVERIFY(testsupport::makeSpecialFile(path(name), name));
    message.replace(u'@', path(name));
    m_prompts.files.enqueue(path(name));
    m_files->open();
    QCOMPARE(m_prompts.shown.size(), 1);
    const auto shown = m_prompts.shown.first();
    QCOMPARE(shown.message.text, message);
    QCOMPARE(shown.message.icon, Icon::None);
    QCOMPARE(shown.message.caption, QStringLiteral("QZ300"));
    QCOMPARE(shown.buttons, Buttons(Button::Ok));
    // the window made for the file stays, empty and untitled
    QCOMPARE(documents().size(), 1);
    QCOMPARE(activeDocument()->windowTitle(), QStringLiteral("New Document 1"));
    QVERIFY(activeDocument()->filePath().isEmpty());
    QCOMPARE(m_state.docCount, 1);
    QCOMPARE(m_state.lastFileName, path(name));
}

void tst_FileCommands::saveAsWritesPlainText()
{
    m_state.lastFileName = QStringLiteral("/old/last.txt");
    m_state.lastDir = QStringLiteral("/old/");
    m_files->newDocument();
    frmDocument *doc = activeDocument();
    doc->rtfText()->setHtml(
        QStringLiteral("<p><span style='color:#00ff00'>LOAD</span> <b>1</b></p><p>STOP</p>"));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("out")));
    const QString target = path(QStringLiteral("out/prog.qzs"));
    m_prompts.files.enqueue(target);
    m_files->saveAs();

    const common::FileDialogRequest request = m_prompts.fileDialogs.last();
    QCOMPARE(request.title, QStringLiteral("Salva con nome"));
    QCOMPARE(request.folder, QStringLiteral("/old/"));
    QCOMPARE(request.proposedName, QString());
    QVERIFY(!request.mustExist);
    QVERIFY(request.pathMustExist);
    QVERIFY(request.confirmOverwrite);
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(contentOf(target), QByteArray("LOAD 1\nSTOP"));
    QCOMPARE(doc->windowTitle(), target);
    QCOMPARE(m_state.lastDir, path(QStringLiteral("out")) + u'/');
    QCOMPARE(m_state.lastFileName, QStringLiteral("/old/last.txt"));
    QVERIFY(!doc->hasUnsavedChanges());
}

void tst_FileCommands::saveRefusesNewName()
{
    m_files->newDocument();
    activeDocument()->rtfText()->setPlainText(QStringLiteral("STOP"));
    m_prompts.files.enqueue(path(QStringLiteral("new.txt")));
    m_files->save();
    QVERIFY(!QFile::exists(path(QStringLiteral("new.txt"))));
    QCOMPARE(m_prompts.texts(),
             QStringList {QStringLiteral("Unexpected error n.  53: No such file or directory")});
    QCOMPARE(activeDocument()->windowTitle(), QStringLiteral("New Document 1"));
}

void tst_FileCommands::cancelledDialogsAreSilent()
{
    m_files->newDocument();
    m_files->save();
    m_files->saveAs();
    m_print.accept = false;
    m_files->print();
    m_files->pageSetup();
    QCOMPARE(m_prompts.fileDialogs.size(), 2);
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(!QFile::exists(m_print.pdfPath));
}

void tst_FileCommands::noFileToSaveOrPrint()
{
    wire(false); // no results window either: no child window at all
    m_state.docCount = 1;
    m_files->save();
    m_files->saveAs();
    m_files->print();
    m_files->close(); // nothing to close: nothing happens
    QCOMPARE(m_prompts.texts(),
             QStringList({QStringLiteral("No file to save!"), QStringLiteral("No file to save!"),
                          QStringLiteral("No file to print!")}));
    for (const auto &shown : m_prompts.shown)
        QCOMPARE(shown.message.icon, Icon::Critical);
    QVERIFY(m_prompts.fileDialogs.isEmpty());
}

void tst_FileCommands::errorTrap_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<bool>("written");
    const QString notReady = QStringLiteral("Memory device not ready!");
    QTest::newRow("not ready, OK retries")
        << ENOMEDIUM << QStringLiteral("No medium found") << QList<Button> {Button::Ok} << notReady
        << Icon::Exclamation << 2 << true;
    QTest::newRow("not ready, Cancel gives up")
        << ENOMEDIUM << QStringLiteral("No medium found") << QList<Button> {Button::Cancel}
        << notReady << Icon::Exclamation << 1 << false;
    QTest::newRow("device unavailable")
        << ENXIO << QStringLiteral("No such device or address") << QList<Button>()
        << QStringLiteral("Memory device not available!") << Icon::Exclamation << 1 << false;
    QTest::newRow("file not found: two blanks before 53")
        << ENOENT << QStringLiteral("No such file or directory") << QList<Button>()
        << QStringLiteral("Unexpected error n.  53: No such file or directory") << Icon::Critical
        << 1 << false;
    QTest::newRow("permission denied")
        << EACCES << QStringLiteral("Permission denied") << QList<Button>()
        << QStringLiteral("Unexpected error n.  70: Permission denied") << Icon::Critical << 1
        << false;
    QTest::newRow("read-only file system")
        << EROFS << QStringLiteral("Read-only file system") << QList<Button>()
        << QStringLiteral("Unexpected error n.  75: Read-only file system") << Icon::Critical << 1
        << false;
}

void tst_FileCommands::errorTrap()
{
    QFETCH(int, errnoValue);
    QFETCH(QString, description);
    QFETCH(QList<Button>, answers);
    QFETCH(QString, message);
    QFETCH(Icon, icon);
    QFETCH(int, attempts);
    QFETCH(bool, written);
    m_files->newDocument();
    activeDocument()->rtfText()->insertPlainText(QStringLiteral("STOP"));
    const QString target = path(QStringLiteral("prog.txt"));
    put(target, "old");
    m_writeAnswers = {FileResult {false, errnoValue, description}};
    for (Button b : answers)
        m_prompts.answers.enqueue(b);
    m_prompts.files.enqueue(target);
    m_files->save();
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().message.text, message);
    QCOMPARE(m_prompts.shown.first().message.icon, icon);
    QCOMPARE(m_prompts.shown.first().message.caption, QStringLiteral("QZ300"));
    if (errnoValue == ENOMEDIUM)
        QCOMPARE(m_prompts.shown.first().buttons, Button::Ok | Button::Cancel);
    QCOMPARE(m_writes.size(), attempts);
    QCOMPARE(contentOf(target), written ? QByteArray("STOP") : QByteArray("old"));
    QCOMPARE(activeDocument()->hasUnsavedChanges(), !written);
}

void tst_FileCommands::fullDiskKeepsOldFile()
{
    const QString disk = path(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk));
    testsupport::SmallDisk small(disk);
    const QString target = QDir(disk).filePath(QStringLiteral("prog.txt"));
    frmDocument *doc = openFile(QStringLiteral("disk/prog.txt"), "STOP\n");
    QVERIFY(doc);
    const auto kind = small.fill(1024);
    if (kind == testsupport::SmallDisk::Kind::None)
        QSKIP("neither a tmpfs nor a file size limit can be had here");
    doc->rtfText()->insertPlainText(QString(4000, u'A'));
    m_prompts.files.enqueue(target);
    m_files->save();
    QCOMPARE(contentOf(target), QByteArray("STOP\n"));
    QCOMPARE(m_prompts.texts(),
             QStringList {kind == testsupport::SmallDisk::Kind::FullTmpfs
                              ? QStringLiteral("Unexpected error n.  61: No space left on device")
                              : QStringLiteral("Unexpected error n.  75: File too large")});
    QVERIFY(doc->hasUnsavedChanges());
}

void tst_FileCommands::closeWithOnlyResultsWindowLeft()
{
    m_files->newDocument();
    QCOMPARE(m_area->subWindowList().size(), 2);
    m_files->close();
    settle();
    QVERIFY(documents().isEmpty());
    QVERIFY(m_output->exists());
    // the results window is the only child left, and the one that closes
    m_files->close();
    settle();
    QVERIFY(!m_output->exists());
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(m_prompts.shown.isEmpty());
    // that every later user finds it again is the main window's to keep (its tests check it)
}

void tst_FileCommands::printSelection()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    m_files->newDocument();
    QTextEdit *box = activeDocument()->rtfText();
    box->setPlainText(QStringLiteral("PRINTED LINE\nSECRET LINE"));
    QTextCursor c(box->document());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    m_files->print();
    QCOMPARE(m_print.titles, QStringList {QStringLiteral("Stampa")});
    QCOMPARE(m_print.offered, QList<bool> {true});
    const QString text = testsupport::runTool(pdftotext, {m_print.pdfPath, QStringLiteral("-")},
                                              {.timeoutMs = 10000})
                             .out;
    QVERIFY2(text.contains(QStringLiteral("PRINTED LINE")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("SECRET")), qPrintable(text));
    QVERIFY2(!text.split(u'\n').contains(QStringLiteral("1")), qPrintable(text));
}

void tst_FileCommands::printWholeText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    m_files->newDocument();
    activeDocument()->rtfText()->setPlainText(QStringLiteral("FIRST LINE\nSECOND LINE"));
    // the results window on top is sent back first: the document is printed
    m_area->setActiveSubWindow(m_output->subWindow());
    m_files->print();
    QCOMPARE(m_print.offered, QList<bool> {false});
    const QString text = testsupport::runTool(pdftotext, {m_print.pdfPath, QStringLiteral("-")},
                                              {.timeoutMs = 10000})
                             .out;
    QVERIFY2(text.contains(QStringLiteral("FIRST LINE"))
                 && text.contains(QStringLiteral("SECOND LINE")),
             qPrintable(text));
    // no footer: the page carries no page number
    const QStringList lines = text.split(u'\n');
    QVERIFY2(!lines.contains(QStringLiteral("1")), qPrintable(text));
}

void tst_FileCommands::pageSetupSharesThePrinter()
{
    m_files->newDocument();
    m_files->pageSetup();
    m_print.accept = false;
    m_files->print();
    QCOMPARE(m_print.titles,
             QStringList({QStringLiteral("Imposta pagina"), QStringLiteral("Stampa")}));
    QCOMPARE(m_print.printers.size(), 2);
    QCOMPARE(m_print.printers.at(0), m_print.printers.at(1));
}

// Without the printing module, Page Setup and Print each say which file could not be loaded,
// and nothing is printed.
void tst_FileCommands::printWithoutTheModule()
{
    m_printModuleFolder = m_dir->path();
    wire(true);
    m_files->newDocument();
    m_files->pageSetup();
    m_files->print();
    QCOMPARE(m_printing->path(), path(QStringLiteral("modules/qz300-print.so")));
    QCOMPARE(m_prompts.shown.size(), 2);
    for (const auto &shown : m_prompts.shown) {
        QCOMPARE(shown.message.id, common::MessageId::PrintingModuleMissing);
        QVERIFY2(shown.message.text.startsWith(QStringLiteral("Printing is not available: ")
                                               + m_printing->path()
                                               + QStringLiteral(" cannot be loaded.\n")),
                 qPrintable(shown.message.text));
    }
    QVERIFY(m_print.titles.isEmpty());
    QVERIFY(!QFile::exists(m_print.pdfPath));
}

void tst_FileCommands::unsavedQuestion_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<Button>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("fileAfter");
    for (const QString &how :
         {QStringLiteral("close command"), QStringLiteral("close box"), QStringLiteral("exit")}) {
        const QByteArray h = how.toUtf8();
        QTest::newRow(h + ", file, Save")
            << how << true << Button::Save << true << QByteArray("STOP\nEDITED");
        QTest::newRow(h + ", file, Discard")
            << how << true << Button::Discard << true << QByteArray("STOP\n");
        QTest::newRow(h + ", file, Cancel")
            << how << true << Button::Cancel << false << QByteArray("STOP\n");
        QTest::newRow(h + ", new, Save")
            << how << false << Button::Save << true << QByteArray("EDITED");
        QTest::newRow(h + ", new, Cancel")
            << how << false << Button::Cancel << false << QByteArray();
    }
}

void tst_FileCommands::unsavedQuestion()
{
    QFETCH(QString, how);
    QFETCH(bool, fromFile);
    QFETCH(Button, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, fileAfter);
    const QString file = path(QStringLiteral("prog.txt"));
    frmDocument *doc = nullptr;
    if (fromFile) {
        doc = openFile(QStringLiteral("prog.txt"), "STOP\n");
    } else {
        m_files->newDocument();
        doc = activeDocument();
        m_prompts.files.enqueue(file); // the Save As that Save runs for a new document
    }
    QTextCursor end(doc->rtfText()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("EDITED"));
    const QString caption = doc->windowTitle();
    m_prompts.answers.enqueue(answer);

    bool exitGoesOn = true;
    if (how == QStringLiteral("close command")) {
        m_files->close();
    } else if (how == QStringLiteral("close box")) {
        m_area->subWindowList(QMdiArea::CreationOrder).last()->close();
    } else {
        exitGoesOn = m_files->queryExit();
        if (exitGoesOn)
            m_area->closeAllSubWindows();
    }
    settle();

    QCOMPARE(m_prompts.shown.size(), 1);
    const auto &shown = m_prompts.shown.first();
    QCOMPARE(shown.message.text, QStringLiteral("Save changes to ") + caption + u'?');
    QCOMPARE(shown.message.icon, Icon::Exclamation);
    QCOMPARE(shown.message.caption, QStringLiteral("QZ300"));
    QCOMPARE(shown.buttons, Button::Save | Button::Discard | Button::Cancel);
    QCOMPARE(documents().isEmpty(), closed);
    if (how == QStringLiteral("exit"))
        QCOMPARE(exitGoesOn, closed);
    if (!fromFile && answer == Button::Save)
        QCOMPARE(m_prompts.fileDialogs.last().title, QStringLiteral("Salva con nome"));
    if (fileAfter.isEmpty())
        QVERIFY(!QFile::exists(file));
    else
        QCOMPARE(contentOf(file), fileAfter);
}

void tst_FileCommands::failedSaveKeepsWindowOpen()
{
    frmDocument *doc = openFile(QStringLiteral("prog.txt"), "STOP\n");
    doc->rtfText()->insertPlainText(QStringLiteral("X"));
    m_writeAnswers = {FileResult {false, EIO, QStringLiteral("Input/output error")}};
    m_prompts.answers.enqueue(Button::Save);
    QVERIFY(!m_files->queryExit());
    QCOMPARE(m_prompts.texts().last(),
             QStringLiteral("Unexpected error n.  57: Input/output error"));
    QCOMPARE(documents().size(), 1);
    QCOMPARE(contentOf(path(QStringLiteral("prog.txt"))), QByteArray("STOP\n"));
}

void tst_FileCommands::noQuestion_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("untouched new document") << QStringLiteral("new");
    QTest::newRow("emptied new document") << QStringLiteral("emptied");
    QTest::newRow("download list") << QStringLiteral("download");
    QTest::newRow("saved document") << QStringLiteral("saved");
}

void tst_FileCommands::noQuestion()
{
    QFETCH(QString, kind);
    m_files->newDocument();
    frmDocument *doc = activeDocument();
    if (kind == QStringLiteral("emptied")) {
        doc->rtfText()->insertPlainText(QStringLiteral("X"));
        doc->rtfText()->selectAll();
        doc->rtfText()->textCursor().removeSelectedText();
        QVERIFY(doc->rtfText()->document()->isEmpty());
    } else if (kind == QStringLiteral("download")) {
        doc->setWindowTitle(QStringLiteral("Download list"));
        doc->rtfText()->insertPlainText(QStringLiteral("1: STOP"));
    } else if (kind == QStringLiteral("saved")) {
        doc->rtfText()->insertPlainText(QStringLiteral("STOP"));
        m_prompts.files.enqueue(path(QStringLiteral("a.txt")));
        m_files->saveAs();
    }
    QVERIFY(m_files->queryExit());
    m_files->close();
    m_files->close(); // and the results window
    settle();
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(m_area->subWindowList().isEmpty());
}

void tst_FileCommands::exitAsksOnceThenClosesQuietly()
{
    newEditedDocuments(2);
    m_prompts.answers.enqueue(Button::Discard);
    m_prompts.answers.enqueue(Button::Discard);
    QVERIFY(m_files->queryExit());
    QCOMPARE(m_prompts.shown.size(), 2);
    m_area->closeAllSubWindows();
    settle();
    QCOMPARE(m_prompts.shown.size(), 2);
    QVERIFY(m_area->subWindowList().isEmpty());
}

void tst_FileCommands::exitStopsAtCancel()
{
    newEditedDocuments(2);
    m_prompts.answers.enqueue(Button::Discard);
    m_prompts.answers.enqueue(Button::Cancel);
    QVERIFY(!m_files->queryExit());
    QCOMPARE(documents().size(), 2);
    // the first answer counted for that exit only: closing the window later asks again
    m_prompts.answers.enqueue(Button::Cancel);
    m_area->subWindowList(QMdiArea::CreationOrder).at(1)->close();
    QCOMPARE(m_prompts.shown.size(), 3);
    QCOMPARE(documents().size(), 2);
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
