// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The main window with its document, edit, compile, settings, help and About commands wired in,
// driven through its menus, toolbar and keys as a user drives it.
#include "app/dialogs/programlauncher.h"
#include "app/ui/devicecommands.h"
#include "app/ui/documentwiring.h"
#include "app/ui/legiblefont.h"
#include "compiler/ui/frmoutput.h"
#include "documents/core/rtfwriter.h"
#include "documents/print/printdialogs.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "documents/ui/edit/undokinds.h"
#include "documents/ui/filecommands.h"
#include "documents/ui/frmdocument.h"
#include "mainwindowfixture.h"
#include "tests/app/freshsubstitutes.h"
#include "tests/app/noprinting.h"
#include "tests/support/specialfiles.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolBar>

using apptest::MainWindowFixture;
using namespace Qt::StringLiterals;
using apptest::NoPrinting;
using common::Button;

namespace {

// A help viewer that is never started: it records what it was asked to start.
class RecordingLauncher final : public app::ProgramLauncher
{
public:
    app::StartOutcome startDetached(const QString &program, const QStringList &arguments) override
    {
        programs.append(program);
        argumentLists.append(arguments);
        return {};
    }
    QStringList programs;
    QList<QStringList> argumentLists;
};

void choose(app::frmMain &w, const char *item)
{
    QAction *action = w.menuItem(QString::fromLatin1(item));
    QVERIFY2(action, item);
    action->trigger();
}

void clickToolbar(app::frmMain &w, const QString &key)
{
    const QList<QAction *> buttons = w.tbToolBar()->actions();
    for (QAction *button : buttons) {
        if (button->data().toString() == key) {
            button->trigger();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no toolbar button ") + key));
}

// Runs f on the modal dialog once it is shown (its exec() is running), then closes it if f left
// it open. Bounded: a dialog that never comes fails the test rather than hanging it.
void onModalDialog(const std::function<void(QDialog *)> &f)
{
    auto *poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, f] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 200)
            return;
        poll->stop();
        poll->deleteLater();
        if (!dialog)
            return;
        f(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
}

QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

// The foreground colour of the text of the block that holds the text.
QColor colourOfLine(const QTextDocument *document, const QString &text)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text)) {
            const QTextCharFormat format = block.begin().fragment().charFormat();
            return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                    : QColor();
        }
    }
    return {};
}

int resultsWindows(app::frmMain &w)
{
    int n = 0;
    const QList<QMdiSubWindow *> children = w.mdiArea()->subWindowList();
    for (QMdiSubWindow *child : children)
        n += qobject_cast<compiler::frmOutput *>(child->widget()) && !child->isHidden() ? 1 : 0;
    return n;
}

documents::frmDocument *activeDocument(app::frmMain &w)
{
    return w.activeChild() ? qobject_cast<documents::frmDocument *>(w.activeChild()->widget())
                           : nullptr;
}

// A document in which a program can be read: a few lines of a few words each show.
bool readable(const documents::frmDocument *doc)
{
    const QFontMetrics metrics(doc->rtfText()->font());
    const QSize shown = doc->rtfText()->viewport()->size();
    return doc->isVisible() && shown.height() >= 3 * metrics.lineSpacing()
        && shown.width() >= 16 * metrics.horizontalAdvance(u'0');
}

QList<documents::frmDocument *> documentsOf(app::frmMain &w)
{
    QList<documents::frmDocument *> out;
    const QList<QMdiSubWindow *> children = w.mdiArea()->subWindowList();
    for (QMdiSubWindow *child : children) {
        if (auto *doc = qobject_cast<documents::frmDocument *>(child->widget());
            doc && !child->isHidden())
            out.append(doc);
    }
    return out;
}

void typeLines(QTextEdit *box, const QStringList &lines)
{
    box->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines.at(i));
    }
}

} // namespace

class tst_WiredMain : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typeAndCompileShowsTheListing();
    void openRichTextFromAWordProcessorAndCompile();
    void saveCloseAndReopen();
    void openWhatIsNoProgramKeepsEveryDocument_data();
    void openWhatIsNoProgramKeepsEveryDocument();
    void filesNamedOnTheCommandLineOpen();
    void newDocumentTakesTheChosenSize();
    void firstDocumentFindsTheEditorFontStandIn_data();
    void firstDocumentFindsTheEditorFontStandIn();
    void arrangementsKeepDocumentsReadable_data();
    void arrangementsKeepDocumentsReadable();
    void newWindowsStayInTheVisibleArea_data();
    void newWindowsStayInTheVisibleArea();
    void exitWithUnsavedDocument_data();
    void exitWithUnsavedDocument();
    void ctrlCInADocumentPutsRtfSourceOnTheClipboard();
    void copyPasteKeepsColourAndUndoRestores();
    void closedResultsWindowIsFoundAgain();
    void settingsSwitchPortAndColour();
    void helpContentsStartsTheViewer();
    void aboutShowsItsLines();
    void closingUnloadsAnOpenDialog_data();
    void closingUnloadsAnOpenDialog();

private:
    app::frmMain &start();
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<MainWindowFixture> f;
    NoPrinting m_print;
    RecordingLauncher m_launcher;
};

void tst_WiredMain::init()
{
    QApplication::clipboard()->clear();
    f = std::make_unique<MainWindowFixture>();
    m_launcher = RecordingLauncher();
}

void tst_WiredMain::cleanup()
{
    if (f->main && f->main->isVisible()) {
        // whatever a test left unsaved is not asked about
        f->prompts.answers.enqueue(Button::Discard);
        f->prompts.answers.enqueue(Button::Discard);
        f->close();
    }
    f.reset();
}

app::frmMain &tst_WiredMain::start()
{
    return f->start([this](app::frmMain &m) {
        app::wireDocumentCommands(m, {&m_print, nullptr, &m_launcher, {}});
    });
}

void tst_WiredMain::typeAndCompileShowsTheListing()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    QCOMPARE(w.activeChild()->windowTitle(), QStringLiteral("New Document 1"));
    typeLines(w.activeTextBox(),
              {QStringLiteral("LDK 1"), QStringLiteral("FOO 2"), QStringLiteral("STOP")});
    // the results window on top is sent back: the document is compiled
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    choose(w, "mnuPrgCompile");

    QVERIFY(f->prompts.shown.isEmpty());
    compiler::frmOutput *output = w.outputWindow();
    QCOMPARE(output->windowTitle(), QStringLiteral("Compiled list -> New Document 1"));
    const QString listing = output->rtfText()->toPlainText();
    QVERIFY2(listing.endsWith(QStringLiteral("\n\n1:  LDK 1.0E+00\n2:  FOO 2.0E+00  Illegal "
                                             "statement\n3:  STOP\n\nMemory  Usage:  12 bytes.")),
             qPrintable(listing));
    const QTextDocument *results = output->rtfText()->document();
    QCOMPARE(colourOfLine(results, QStringLiteral("FOO")), QColor(255, 0, 0));
    QCOMPARE(colourOfLine(results, QStringLiteral("STOP")), QColor());
    // the finished image went to the transfer log beside the program
    QVERIFY(!f->readFile(u"QZ300VB.log").isEmpty());
    QCOMPARE(w.image().frameBytes().at(2), char(12));
    QCOMPARE(activeDocument(w)->windowTitle(), QStringLiteral("New Document 1"));

    // the toolbar's Compile runs the same command
    f->prompts.shown.clear();
    output->rtfText()->clear();
    clickToolbar(w, QStringLiteral("Compile"));
    const QString again = output->rtfText()->toPlainText();
    QCOMPARE(again.mid(again.indexOf(u'\n')), listing.mid(listing.indexOf(u'\n')));
}

void tst_WiredMain::openRichTextFromAWordProcessorAndCompile()
{
    app::frmMain &w = start();
    const QString rtf = QStringLiteral(QZ_TEST_DATA_DIR "/rtf/libreoffice-program.rtf");
    f->prompts.files.enqueue(rtf);
    choose(w, "mnuFileOpen");
    QCOMPARE(w.activeChild()->windowTitle(), rtf);
    QCOMPARE(w.state().docCount, std::int16_t(1));
    choose(w, "mnuPrgCompile");
    QCOMPARE(f->prompts.texts(), QStringList());
    const QString listing = w.outputWindow()->rtfText()->toPlainText();
    QVERIFY2(listing.contains(QStringLiteral(":  STOP\n")), qPrintable(listing));
    QVERIFY2(!listing.contains(QStringLiteral("Illegal")), qPrintable(listing));
    QVERIFY(listing.contains(QStringLiteral("Memory  Usage:  ")));
    QVERIFY(w.image().frameBytes().at(2) != 0);
}

void tst_WiredMain::saveCloseAndReopen()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    typeLines(w.activeTextBox(), {QStringLiteral("LDK 1"), QStringLiteral("STOP")});
    const QString path = f->path(u"prog.qzs");
    f->prompts.files.enqueue(path);
    choose(w, "mnuFileSaveAs");
    QCOMPARE(f->prompts.fileDialogs.last().title, QStringLiteral("Salva con nome"));
    QCOMPARE(f->readFile(u"prog.qzs"), QByteArray("LDK 1\nSTOP"));
    QCOMPARE(w.activeChild()->windowTitle(), path);

    // a saved document closes without a question, and the results window is left
    choose(w, "mnuFileClose");
    settle();
    QVERIFY(f->prompts.shown.isEmpty());
    QVERIFY(!activeDocument(w));

    f->prompts.files.enqueue(path);
    choose(w, "mnuFileOpen");
    QCOMPARE(f->prompts.fileDialogs.last().folder, f->dir.path() + u'/');
    QCOMPARE(w.activeTextBox()->toPlainText(), QStringLiteral("LDK 1\nSTOP"));
    QCOMPARE(w.activeChild()->windowTitle(), path);
    QCOMPARE(w.state().docCount, std::int16_t(2));
    // the folder goes to Setup.cnf at exit
    f->close();
    QCOMPARE(f->readFile(u"Setup.cnf"),
             "#FALSE#\r\n\"" + (f->dir.path() + u'/').toUtf8() + "\"\r\n");
}

// File, Open and the toolbar's Open of a FIFO, /dev/zero, a folder or a file larger than any
// program: the error box at once, naming the file; the documents open before stay as they were
void tst_WiredMain::openWhatIsNoProgramKeepsEveryDocument_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<QString>("kind");
    for (const bool toolbar : {false, true}) {
        for (const QString &kind : testsupport::specialFileKinds() + QStringList {u"large"_s})
            QTest::addRow("%s, %s", toolbar ? "toolbar" : "menu", qPrintable(kind))
                << toolbar << kind;
    }
}

void tst_WiredMain::openWhatIsNoProgramKeepsEveryDocument()
{
    QFETCH(bool, toolbar);
    QFETCH(QString, kind);
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    typeLines(w.activeTextBox(), {u"LDK 1"_s, u"STOP"_s});
    documents::frmDocument *kept = activeDocument(w);

    const QString path = f->path(kind);
    if (kind == u"large"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(64 * 1024 * 1024 + 1)); // sparse: no disk is filled
    } else {
        QVERIFY(testsupport::makeSpecialFile(path, kind));
    }
    f->prompts.files.enqueue(path);
    if (toolbar)
        clickToolbar(w, u"Open"_s);
    else
        choose(w, "mnuFileOpen");

    const QString what = kind == u"large"_s ? u"larger than 64 MiB, more than a program can be"_s
                                            : testsupport::specialFileProblem(kind);
    QCOMPARE(f->prompts.texts(), QStringList {u"Error %1 is %2"_s.arg(path, what)});
    const QList<documents::frmDocument *> open = documentsOf(w);
    QVERIFY(open.contains(kept));
    QCOMPARE(kept->rtfText()->toPlainText(), u"LDK 1\nSTOP"_s);
    // the window made for the file stays, empty, as after every failed Open
    QCOMPARE(open.size(), 2);
    QVERIFY(activeDocument(w) != kept);
    QCOMPARE(activeDocument(w)->windowTitle(), u"New Document 1"_s);
    QVERIFY(activeDocument(w)->rtfText()->toPlainText().isEmpty());
}

void tst_WiredMain::filesNamedOnTheCommandLineOpen()
{
    app::frmMain &w = start();
    for (const char *name : {"a.qzs", "b.qzs"}) {
        QFile file(f->path(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name) + "\nSTOP\n");
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f->dir.path()));
    // one name as the shell passes it, relative to the working folder, one in full
    app::openNamedFiles(w, {QStringLiteral("a.qzs"), f->path(u"b.qzs")});
    QDir::setCurrent(before);

    QVERIFY(f->prompts.fileDialogs.isEmpty());
    QVERIFY(f->prompts.shown.isEmpty());
    QCOMPARE(w.state().docCount, std::int16_t(2));
    QCOMPARE(w.activeChild()->windowTitle(), f->path(u"b.qzs"));
    QCOMPARE(w.activeTextBox()->toPlainText(), QStringLiteral("b.qzs\nSTOP\n"));
    QStringList titles;
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        if (qobject_cast<documents::frmDocument *>(sub->widget()))
            titles.append(sub->widget()->windowTitle());
    }
    QCOMPARE(titles, QStringList({f->path(u"a.qzs"), f->path(u"b.qzs")}));
    // a later File, Open starts in their folder
    QCOMPARE(w.state().lastDir, f->dir.path() + u'/');
}

void tst_WiredMain::newDocumentTakesTheChosenSize()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    QCOMPARE(w.activeTextBox()->font().pointSize(), 10);
    w.CharDim()->setCurrentIndex(w.CharDim()->findText(QStringLiteral("20")));
    w.CharDim_Click();
    QCOMPARE(w.activeTextBox()->font().pointSize(), 20);
    // New Window makes one too, without counting it as a document of this run
    choose(w, "mnuWindowNewWindow");
    QCOMPARE(w.activeTextBox()->font().pointSize(), 20);
    QCOMPARE(w.activeChild()->windowTitle(), QStringLiteral("New Document 1"));
    QCOMPARE(w.state().docCount, std::int16_t(1));
}

void tst_WiredMain::firstDocumentFindsTheEditorFontStandIn_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("File, New") << u"mnuFileNew"_s;
    QTest::newRow("File, Open") << u"mnuFileOpen"_s;
}

// Where Lucida Console is missing its stand-in is chosen when the first document window is
// made, before that window's text box takes its font: the box names the stand-in right after
// Lucida Console, and text read into it is shown in the stand-in.
void tst_WiredMain::firstDocumentFindsTheEditorFontStandIn()
{
    QFETCH(QString, item);
    const QString lucida = QStringLiteral("Lucida Console");
    const apptest::FreshSubstitutes fresh(lucida);
    f->fonts.installed.clear();
    app::frmMain &w = start();
    QCOMPARE(QFont::substitutes(lucida), QStringList());
    f->prompts.files.enqueue(QStringLiteral(QZ_TEST_DATA_DIR "/rtf/libreoffice-program.rtf"));
    choose(w, item.toLatin1().constData());
    const QString legible
        = app::mostLegibleFamily(app::editorFontCandidates(), 10, QStringLiteral("FreeMono"));
    // (the substitutions are kept in lower case)
    QCOMPARE(QFont::substitutes(lucida).value(0), legible.toLower());
    const QStringList families = w.activeTextBox()->font().families();
    QCOMPARE(families.value(0), lucida);
    QCOMPARE(families.value(1).toLower(), legible.toLower());
    QVERIFY(families.contains(QStringLiteral("FreeMono"), Qt::CaseInsensitive));
}

void tst_WiredMain::arrangementsKeepDocumentsReadable_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("documents");
    for (const char *item :
         {"mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowTileVertical"}) {
        // a few fit side by side; many more than the frame holds must overlap, not shrink
        for (int n : {2, 8})
            QTest::addRow("%s, %d documents", item + 9, n) << QString::fromLatin1(item) << n;
    }
}

void tst_WiredMain::arrangementsKeepDocumentsReadable()
{
    QFETCH(QString, item);
    QFETCH(int, documents);
    app::frmMain &w = start();
    for (int i = 0; i < documents; ++i)
        choose(w, "mnuFileNew");
    const QSize resultsSize = w.outputSubWindow()->size();
    w.menuItem(item)->trigger();

    const QRect area = w.mdiArea()->viewport()->rect();
    const QList<documents::frmDocument *> docs = documentsOf(w);
    QCOMPARE(docs.size(), documents);
    for (const documents::frmDocument *doc : docs) {
        const QWidget *frame = doc->parentWidget();
        QVERIFY2(area.contains(frame->geometry()), qPrintable(doc->windowTitle()));
        QVERIFY2(readable(doc),
                 qPrintable(QStringLiteral("text box %1 x %2")
                                .arg(doc->rtfText()->viewport()->width())
                                .arg(doc->rtfText()->viewport()->height())));
    }
    QVERIFY(area.contains(w.outputSubWindow()->geometry()));
    // the results window asks for no size: the cascade leaves it its own
    if (item == u"mnuWindowCascade")
        QCOMPARE(w.outputSubWindow()->height(), resultsSize.height());
}

void tst_WiredMain::newWindowsStayInTheVisibleArea_data()
{
    QTest::addColumn<QSize>("mainSize");
    QTest::newRow("first start") << QSize();
    QTest::newRow("wide and low") << QSize(900, 380);
    QTest::newRow("small") << QSize(320, 300);
    QTest::newRow("no room above the results window") << QSize(300, 215);
}

void tst_WiredMain::newWindowsStayInTheVisibleArea()
{
    QFETCH(QSize, mainSize);
    app::frmMain &w = start();
    if (mainSize.isValid())
        w.resize(mainSize);
    app::DeviceCommands &device = app::wireTransfers(w);
    const QRect area = w.mdiArea()->viewport()->rect();
    const QRect results = w.outputSubWindow()->geometry();

    QList<QRect> placed;
    for (int i = 0; i < 9; ++i) {
        choose(w, "mnuFileNew");
        placed.append(w.activeChild()->geometry());
    }
    // a program read from the device opens the same way
    device.Disassemble(QByteArray(265, '\0'));
    QCOMPARE(w.activeChild()->windowTitle(), QStringLiteral("Download list"));
    placed.append(w.activeChild()->geometry());

    const QSize least = w.activeChild()->minimumSizeHint();
    // where the room above the results window holds a usable window, nothing covers it
    const bool roomAbove = results.top() >= least.height();
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRect &r = placed.at(i);
        QVERIFY2(area.contains(r), qPrintable(QStringLiteral("window %1").arg(i)));
        if (roomAbove)
            QVERIFY2(!r.intersects(results), qPrintable(QStringLiteral("window %1").arg(i)));
        // each a step on from the one before, unless the cascade starts over
        if (i > 0)
            QVERIFY(r.topLeft() != placed.at(i - 1).topLeft()
                    || r.topLeft() == placed.first().topLeft());
    }
    for (const documents::frmDocument *doc : documentsOf(w))
        QVERIFY(readable(doc));
    if (!mainSize.isValid())
        QVERIFY(roomAbove);
}

void tst_WiredMain::exitWithUnsavedDocument_data()
{
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("exits");
    QTest::newRow("Cancel keeps the program running")
        << QList<Button> {Button::Cancel} << false << false;
    QTest::newRow("Discard exits") << QList<Button> {Button::Discard} << false << true;
    QTest::newRow("Save with its dialog cancelled stays")
        << QList<Button> {Button::Save} << true << false;
    QTest::newRow("Save writes the file and exits")
        << QList<Button> {Button::Save} << false << true;
}

void tst_WiredMain::exitWithUnsavedDocument()
{
    QFETCH(QList<Button>, answers);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, exits);
    app::frmMain &w = start();
    // shared: the hook outlives this function when the exit is stopped (cleanup closes the
    // window later)
    const auto unloaded = std::make_shared<int>(0);
    w.commands().unloadDebug = [unloaded] { ++*unloaded; };
    choose(w, "mnuFileNew");
    QTest::keyClicks(w.activeTextBox(), QStringLiteral("STOP"));
    for (const Button b : answers)
        f->prompts.answers.enqueue(b);
    f->prompts.files.enqueue(saveDialogCancelled ? std::optional<QString>()
                                                 : std::optional<QString>(f->path(u"kept.qzs")));
    choose(w, "mnuFileExit");
    settle();

    QCOMPARE(f->prompts.texts().first(), QStringLiteral("Save changes to New Document 1?"));
    QCOMPARE(f->prompts.shown.first().buttons, Button::Save | Button::Discard | Button::Cancel);
    QCOMPARE(w.isVisible(), !exits);
    // a stopped exit unloads nothing and writes nothing
    QCOMPARE(*unloaded, exits ? 1 : 0);
    QCOMPARE(QFile::exists(f->path(u"Setup.cnf")), exits);
    if (!exits) {
        QVERIFY(activeDocument(w));
        QCOMPARE(w.activeTextBox()->toPlainText(), QStringLiteral("STOP"));
        QCOMPARE(resultsWindows(w), 1);
    }
    QCOMPARE(QFile::exists(f->path(u"kept.qzs")), answers.first() == Button::Save && exits);
}

void tst_WiredMain::ctrlCInADocumentPutsRtfSourceOnTheClipboard()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    QTextEdit *box = w.activeTextBox();
    QTextCursor cursor(box->document());
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("LDK 1"), red);
    box->selectAll();
    box->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 2000);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    // the Edit menu's Copy: the rich-text source as plain text, nothing else
    QCOMPARE(mime->formats(), QStringList {QStringLiteral("text/plain")});
    QVERIFY2(mime->text().startsWith(QStringLiteral("{\\rtf")), qPrintable(mime->text()));
    QCOMPARE(mime->text(), QString::fromLatin1(documents::writeRtf(box->textCursor().selection())));

    // a text box in a window of its own keeps its own copy
    QTextEdit other;
    other.setPlainText(QStringLiteral("elsewhere"));
    other.selectAll();
    other.show();
    other.activateWindow();
    other.setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(other.hasFocus(), 2000);
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->mimeData()->hasHtml());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("elsewhere"));
}

void tst_WiredMain::copyPasteKeepsColourAndUndoRestores()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    documents::frmDocument *a = activeDocument(w);
    QTextCursor cursor(a->rtfText()->document());
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("LDK 1"), red);
    a->rtfText()->selectAll();
    choose(w, "mnuEditCopy");

    choose(w, "mnuFileNew");
    documents::frmDocument *b = activeDocument(w);
    QVERIFY(b != a);
    typeLines(b->rtfText(), {QStringLiteral("STOP ")});
    QCOMPARE(b->UndoType(), int(documents::UndoKind::Typing));
    choose(w, "mnuEditPaste");
    QCOMPARE(b->rtfText()->toPlainText(), QStringLiteral("STOP LDK 1"));
    QCOMPARE(colourOfLine(b->rtfText()->document(), QStringLiteral("LDK")), QColor());
    // the pasted words keep their colour
    QTextCursor pasted(b->rtfText()->document());
    pasted.setPosition(7);
    QCOMPARE(pasted.charFormat().foreground().color(), QColor(255, 0, 0));
    QCOMPARE(b->UndoType(), int(documents::UndoKind::Paste));
    QVERIFY(QFile::exists(f->path(u"rtf.txt")));

    // the menu's Undo loads the snapshot taken before the paste
    choose(w, "mnuEditUndo");
    QCOMPARE(b->rtfText()->toPlainText(), QStringLiteral("STOP "));
    // and the text box's own undo takes that back
    QVERIFY(b->CanUndo());
    b->Undo();
    QCOMPARE(b->rtfText()->toPlainText(), QStringLiteral("STOP LDK 1"));
    QCOMPARE(b->RedoType(), int(documents::UndoKind::LastAction));
}

void tst_WiredMain::closedResultsWindowIsFoundAgain()
{
    app::frmMain &w = start();
    choose(w, "mnuFileNew");
    QTest::keyClicks(w.activeTextBox(), QStringLiteral("STOP"));
    documents::frmDocument *doc = activeDocument(w);
    doc->markSaved();
    // Close twice: the document, then the results window, the only child left
    choose(w, "mnuFileClose");
    settle();
    choose(w, "mnuFileClose");
    settle();
    QCOMPARE(resultsWindows(w), 0);

    // the toolbar sends it back, and so makes it again, in its colour and laid out
    w.state().outputBackColor = 0x00FF0000;
    clickToolbar(w, QStringLiteral("Copy"));
    QCOMPARE(resultsWindows(w), 1);
    QCOMPARE(w.outputWindow()->backColor(), 0x00FF0000u);
    QVERIFY(w.outputSubWindow()->height() > 0);

    // Compile, the Edit commands and the settings dialog each find the one window
    const auto closeIt = [&] {
        w.outputSubWindow()->close();
        settle();
        QCOMPARE(resultsWindows(w), 0);
    };
    closeIt();
    choose(w, "mnuWindowNewWindow");
    w.activeTextBox()->setPlainText(QStringLiteral("STOP"));
    choose(w, "mnuPrgCompile");
    QCOMPARE(resultsWindows(w), 1);
    QVERIFY(w.outputWindow()->rtfText()->toPlainText().contains(QStringLiteral("1:  STOP")));
    QCOMPARE(w.activeChild()->windowTitle(), QStringLiteral("New Document 1"));

    closeIt();
    choose(w, "mnuEditPaste");
    QCOMPARE(resultsWindows(w), 1);

    closeIt();
    f->prompts.colours.enqueue(0x0000FF00);
    onModalDialog([](QDialog *d) {
        button(d, "ButtBackColor")->click();
        button(d, "OKButton")->click();
    });
    choose(w, "mnuSettings");
    QCOMPARE(resultsWindows(w), 1);
    QCOMPARE(w.outputWindow()->backColor(), 0x0000FF00u);

    // Exit with it closed unloads as usual
    closeIt();
    f->prompts.answers.enqueue(Button::Discard);
    f->close();
    QVERIFY(!w.isVisible());
    QCOMPARE(f->settings.values.value(QStringLiteral("OutputBackground")), QStringLiteral("65280"));
}

void tst_WiredMain::settingsSwitchPortAndColour()
{
    app::frmMain &w = start();
    QCOMPARE(w.state().comPort, 1);
    f->prompts.colours.enqueue(0x00FF0000); // blue
    bool com1Checked = false;
    onModalDialog([&com1Checked](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Settings"));
        com1Checked = d->findChild<QCheckBox *>(QStringLiteral("chkCom1"))->isChecked();
        d->findChild<QCheckBox *>(QStringLiteral("chkCom2"))->click();
        button(d, "ButtBackColor")->click();
        button(d, "OKButton")->click();
    });
    choose(w, "mnuSettings");
    QVERIFY(com1Checked);
    QCOMPARE(w.state().comPort, 2);
    QCOMPARE(f->prompts.colourDialogs, QList<quint32> {0});
    QCOMPARE(w.outputWindow()->rtfText()->palette().color(QPalette::Base), QColor(0, 0, 255));

    // Cancel after a pick: the port stays as clicked, the colour is kept for the next start
    // only
    f->prompts.colours.enqueue(0x0000FF00);
    onModalDialog([](QDialog *d) {
        QVERIFY(d->findChild<QCheckBox *>(QStringLiteral("chkCom2"))->isChecked());
        d->findChild<QCheckBox *>(QStringLiteral("chkCom1"))->click();
        button(d, "ButtBackColor")->click();
        button(d, "CancelButton")->click();
    });
    choose(w, "mnuSettings");
    QCOMPARE(w.state().comPort, 1);
    QCOMPARE(w.outputWindow()->backColor(), 0x00FF0000u);
    f->close();
    QCOMPARE(f->settings.values.value(QStringLiteral("OutputBackground")), QStringLiteral("65280"));
}

void tst_WiredMain::helpContentsStartsTheViewer()
{
    // a program folder whose path holds a blank
    const QString folder = f->path(u"QZ300 tool");
    QVERIFY(QDir().mkpath(folder));
    QFile::copy(f->path(u"Instrlist.txt"), folder + QStringLiteral("/Instrlist.txt"));
    f->setProgramDir(folder);
    app::frmMain &w = start();

    // no help file yet: the tool says so rather than starting a viewer on nothing
    choose(w, "mnuHelpContents");
    QCOMPARE(f->prompts.texts(), QStringList {QStringLiteral("Unable to open Help File")});
    QVERIFY(m_launcher.programs.isEmpty());

    QFile help(folder + QStringLiteral("/Helpqz300win.chm"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.close();
    choose(w, "mnuHelpContents");
    QCOMPARE(m_launcher.programs, QStringList {QStringLiteral("xchm")});
    QCOMPARE(m_launcher.argumentLists,
             QList<QStringList> {{folder + QStringLiteral("/Helpqz300win.chm")}});
    // Search cannot be chosen
    QVERIFY(!w.menuItem(QStringLiteral("mnuHelpSearchForHelpOn"))->isEnabled());
}

void tst_WiredMain::aboutShowsItsLines()
{
    app::frmMain &w = start();
    for (int round = 0; round < 2; ++round) {
        QStringList lines;
        bool modal = false;
        onModalDialog([&](QDialog *d) {
            modal = d->isModal();
            lines << d->windowTitle();
            for (const char *name : {"lblTitle", "lblVersion", "lblCopyr"})
                lines << d->findChild<QLabel *>(QString::fromLatin1(name))->text();
            button(d, "cmdOK")->click();
        });
        choose(w, "mnuHelpAbout");
        QVERIFY(modal);
        QCOMPARE(
            lines.mid(0, 3),
            (QStringList {QStringLiteral("About QZ300"), QStringLiteral("QZ300 programming tool"),
                          QStringLiteral("Version 1.0.4")}));
        QVERIFY(lines.at(3).startsWith(QStringLiteral("Copyright")));
    }
}

void tst_WiredMain::closingUnloadsAnOpenDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("settings dialog") << QStringLiteral("mnuSettings");
    QTest::newRow("About box") << QStringLiteral("mnuHelpAbout");
}

void tst_WiredMain::closingUnloadsAnOpenDialog()
{
    QFETCH(QString, item);
    app::frmMain &w = start();
    QPointer<QDialog> seen;
    bool shown = false;
    // the main window is closed (as the session's end closes it) while the dialog is open
    onModalDialog([&](QDialog *d) {
        seen = d;
        shown = true;
        w.close();
        QVERIFY(!d->isVisible());
    });
    choose(w, item.toLatin1().constData());
    QVERIFY(shown);
    QVERIFY(seen.isNull()); // the dialog lived only as long as its command
    QVERIFY(!w.isVisible());
    QVERIFY(QFile::exists(f->path(u"Setup.cnf")));
}

QTEST_MAIN(tst_WiredMain)
#include "tst_wiredmain.moc"
