// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The editor's own commands in the wired main window, driven by keys and menus as a user does.
#include "app/ui/documentwiring.h"
#include "app/ui/editorwiring.h"
#include "compiler/ui/frmoutput.h"
#include "compiler/ui/sourcehighlighter.h"
#include "documents/print/printdialogs.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "documents/ui/dlgfind.h"
#include "documents/ui/frmdocument.h"
#include "mainwindowfixture.h"
#include "tests/app/noprinting.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using apptest::MainWindowFixture;
using apptest::NoPrinting;

namespace {

void choose(app::frmMain &w, const char *item)
{
    QAction *action = w.menuItem(QString::fromLatin1(item));
    QVERIFY2(action, item);
    action->trigger();
}

QTextEdit *newDocument(app::frmMain &w, const QString &text)
{
    choose(w, "mnuFileNew");
    QTextEdit *box = w.activeTextBox();
    box->setPlainText(text);
    box->setFocus();
    return box;
}

// Whether any part of the block is drawn with a red wave.
bool waved(const QTextDocument *doc, int blockNumber)
{
    const QList<QTextLayout::FormatRange> ranges
        = doc->findBlockByNumber(blockNumber).layout()->formats();
    return std::any_of(ranges.begin(), ranges.end(), [](const QTextLayout::FormatRange &r) {
        return r.format.underlineStyle() == QTextCharFormat::WaveUnderline;
    });
}

bool coloured(QTextEdit *box)
{
    const auto *h = box->document()->findChild<compiler::SourceHighlighter *>();
    return h && h->isEnabled();
}

} // namespace

class tst_EditorCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void misspeltWordIsUnderlinedWhileTyping();
    void openedRichTextIsColoured();
    void colouringIsAViewOnly();
    void colouringOptionIsKept();
    void findReplaceAndGoToLineFromTheKeys();
    void redoAndSelectAll();
    void caretPanelFollowsTheCaret();
    void commandsWithoutADocumentDoNothing();
    void listingLeadsToTheSource();

private:
    app::frmMain &start();

    std::unique_ptr<MainWindowFixture> f;
    NoPrinting m_print;
    std::optional<int> m_lineAnswer;
    QList<std::pair<int, int>> m_lineAsked;
};

void tst_EditorCommands::init()
{
    f = std::make_unique<MainWindowFixture>();
    m_lineAnswer.reset();
    m_lineAsked.clear();
}

void tst_EditorCommands::cleanup()
{
    if (f->main && f->main->isVisible()) {
        for (int i = 0; i < 4; ++i)
            f->prompts.answers.enqueue(common::Button::Discard);
        f->close();
    }
    f.reset();
}

app::frmMain &tst_EditorCommands::start()
{
    return f->start([this](app::frmMain &m) {
        app::wireDocumentCommands(m, {&m_print, nullptr, nullptr, {}});
        app::wireEditorCommands(m, {[this](int current, int count) {
                                    m_lineAsked.append({current, count});
                                    return m_lineAnswer;
                                }});
    });
}

void tst_EditorCommands::misspeltWordIsUnderlinedWhileTyping()
{
    app::frmMain &w = start();
    QTextEdit *box = newDocument(w, QString());
    QTest::keyClicks(box, QStringLiteral("LDAI1 LDK 0,5 MUL"));
    QVERIFY(!waved(box->document(), 0));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("LDKK 1 STDO1"));
    QVERIFY(waved(box->document(), 1));
    // mended: the wave goes at once
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->document()->findBlockByNumber(1).text(), QStringLiteral("LDK 1 STDO1"));
    QVERIFY(!waved(box->document(), 1));
}

// Open reads rich text in one edit: the colouring still sees every line of it.
void tst_EditorCommands::openedRichTextIsColoured()
{
    app::frmMain &w = start();
    f->writeFile(u"mixed.rtf",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 LDK 1\\par "
                 "LDKK 1 STDO1\\par {\\b LDK} 2\\par MISTAKE}");
    f->prompts.files.enqueue(f->path(u"mixed.rtf"));
    choose(w, "mnuFileOpen");
    QTextEdit *box = w.activeTextBox();
    QVERIFY(box);
    QCOMPARE(box->toPlainText(), QStringLiteral("LDK 1\nLDKK 1 STDO1\nLDK 2\nMISTAKE"));
    QVERIFY(coloured(box));
    QVERIFY(!waved(box->document(), 0));
    QVERIFY(waved(box->document(), 1));
    QVERIFY(!waved(box->document(), 2));
    QVERIFY(waved(box->document(), 3));
}

void tst_EditorCommands::colouringIsAViewOnly()
{
    app::frmMain &w = start();
    QTextEdit *box = newDocument(w, QStringLiteral("LDK 1 JUNK % note\nSTOP"));
    QVERIFY(coloured(box));
    const QByteArray withColours = documents::writeRtf(box->document());
    choose(w, "mnuOptionSyntax"); // off
    QVERIFY(!coloured(box));
    QVERIFY(!waved(box->document(), 0));
    QCOMPARE(documents::writeRtf(box->document()), withColours);
}

void tst_EditorCommands::colouringOptionIsKept()
{
    app::frmMain &w = start();
    QAction *item = w.menuItem(QStringLiteral("mnuOptionSyntax"));
    QVERIFY(item->isChecked()); // on at a first start
    item->trigger();
    QCOMPARE(f->settings.value(QString::fromUtf16(app::kSyntaxColouring), QString()),
             QStringLiteral("0"));
    QTextEdit *box = newDocument(w, QStringLiteral("JUNK"));
    QVERIFY(!coloured(box));
    for (int i = 0; i < 4; ++i)
        f->prompts.answers.enqueue(common::Button::Discard);
    f->close();

    app::frmMain &again = start();
    QVERIFY(!again.menuItem(QStringLiteral("mnuOptionSyntax"))->isChecked());
    again.menuItem(QStringLiteral("mnuOptionSyntax"))->trigger();
    QVERIFY(coloured(newDocument(again, QStringLiteral("JUNK"))));
}

void tst_EditorCommands::findReplaceAndGoToLineFromTheKeys()
{
    app::frmMain &w = start();
    QTextEdit *box = newDocument(w, QStringLiteral("LDK 1\nldk 2\nADD\nLDK 3"));
    QTest::keyClick(box, Qt::Key_F, Qt::ControlModifier);
    auto *dialog = w.findChild<documents::dlgFind *>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QVERIFY(!dialog->buttReplaceAll()->isVisible());
    dialog->txtFind()->setText(QStringLiteral("ldk"));
    dialog->buttFindNext()->click();
    QCOMPARE(box->textCursor().selectionStart(), 0);
    // F3 and Shift+F3 in the document go on searching
    QTest::keyClick(box, Qt::Key_F3);
    QCOMPARE(box->textCursor().selectionStart(), 6);
    QTest::keyClick(box, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(box->textCursor().selectionStart(), 0);

    // Ctrl+H: replace all as one step of the text box's history
    QTest::keyClick(box, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(dialog->buttReplaceAll()->isVisible());
    QCOMPARE(dialog->txtFind()->text(), QStringLiteral("LDK")); // the selection, to start with
    dialog->txtFind()->setText(QStringLiteral("ldk"));
    dialog->chkMatchCase()->setChecked(true);
    dialog->txtReplace()->setText(QStringLiteral("LDK"));
    dialog->buttReplaceAll()->click();
    QCOMPARE(box->toPlainText(), QStringLiteral("LDK 1\nLDK 2\nADD\nLDK 3"));
    QCOMPARE(w.statusText(), QStringLiteral("Replaced 1 occurrence of \"ldk\""));
    dialog->chkMatchCase()->setChecked(false);
    dialog->txtReplace()->setText(QStringLiteral("LDA"));
    dialog->buttReplaceAll()->click();
    QCOMPARE(box->toPlainText(), QStringLiteral("LDA 1\nLDA 2\nADD\nLDA 3"));
    box->undo();
    QCOMPARE(box->toPlainText(), QStringLiteral("LDK 1\nLDK 2\nADD\nLDK 3"));

    // Ctrl+G asks where to go, with the caret's line and the number of lines
    box->setFocus();
    m_lineAnswer = 3;
    QTest::keyClick(box, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(m_lineAsked.size(), 1);
    QCOMPARE(m_lineAsked.first().second, 4);
    QCOMPARE(box->textCursor().block().text(), QStringLiteral("ADD"));
    m_lineAnswer.reset(); // Cancel leaves the caret
    QTest::keyClick(box, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(box->textCursor().block().text(), QStringLiteral("ADD"));
}

void tst_EditorCommands::redoAndSelectAll()
{
    app::frmMain &w = start();
    QTextEdit *box = newDocument(w, QString());
    QTest::keyClicks(box, QStringLiteral("LDK"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString());
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("LDK"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("LDK")); // the text box's own redo key
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("LDK"));
}

void tst_EditorCommands::caretPanelFollowsTheCaret()
{
    app::frmMain &w = start();
    auto *panel = w.statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusBarCaret"));
    QVERIFY(panel);
    QTextEdit *box = newDocument(w, QStringLiteral("LDK 1\nADD STAO1"));
    QTextCursor c(box->document());
    c.setPosition(10);
    box->setTextCursor(c);
    QCOMPARE(panel->text(), QStringLiteral("Ln 2, Col 5"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(panel->text(), QStringLiteral("Ln 1, Col 5"));
    // the results window is no document: the panel is empty
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    QCOMPARE(panel->text(), QString());
    QVERIFY(panel->isHidden());
}

void tst_EditorCommands::commandsWithoutADocumentDoNothing()
{
    app::frmMain &w = start();
    for (const char *item : {"mnuEditRedo", "mnuEditSelectAll", "mnuEditFind", "mnuEditFindNext",
                             "mnuEditFindPrevious", "mnuEditReplace", "mnuEditGoToLine"})
        choose(w, item);
    QVERIFY(!w.findChild<documents::dlgFind *>());
    QVERIFY(m_lineAsked.isEmpty());
    QVERIFY(f->prompts.shown.isEmpty());
}

// A double-click on a listing line, or Enter on it, takes the caret to that line of the
// document compiled; the results window keeps its text.
void tst_EditorCommands::listingLeadsToTheSource()
{
    app::frmMain &w = start();
    QTextEdit *box
        = newDocument(w, QStringLiteral("LDK 1\n% a comment\nLDKK 2 STDO1\n\nADD\nSTOP"));
    QMdiSubWindow *document = w.activeChild();
    choose(w, "mnuPrgCompile");
    QTextEdit *results = w.outputWindow()->rtfText();
    const QString listing = results->toPlainText();
    QTextBlock illegal = results->document()->begin();
    while (illegal.isValid() && !illegal.text().startsWith(u"3:"))
        illegal = illegal.next();
    QVERIFY2(illegal.isValid(), qPrintable(listing));

    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    QTextCursor at(illegal);
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    const QPoint point = results->cursorRect(at).center();
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(w.activeChild(), document);
    QCOMPARE(box->textCursor().block().text(), QStringLiteral("LDKK 2 STDO1"));

    // Enter on the line of source line 5
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    QTextCursor fifth(illegal.next().next());
    QVERIFY(fifth.block().text().startsWith(u"5:"));
    results->setTextCursor(fifth);
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(w.activeChild(), document);
    QCOMPARE(box->textCursor().block().text(), QStringLiteral("ADD"));
    QCOMPARE(results->toPlainText(), listing);

    // the header leads nowhere: Enter there is the box's own key
    w.mdiArea()->setActiveSubWindow(w.outputSubWindow());
    results->setTextCursor(QTextCursor(results->document()->begin()));
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(w.activeChild(), w.outputSubWindow());
}

QTEST_MAIN(tst_EditorCommands)
#include "tst_editorcommands.moc"
