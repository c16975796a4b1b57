// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/dlgfind.h"
#include "documents/ui/findcommands.h"
#include "documents/ui/sourcelines.h"
#include "tests/support/recordingstatus.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using namespace documents;

namespace {

struct Fixture
{
    QTextEdit box;
    QTextEdit *active = &box;
    testsupport::RecordingStatus status;
    FindCommands commands {[this] { return active; }, status};

    explicit Fixture(const QString &text) { box.setPlainText(text); }
    QString selected() const { return box.textCursor().selectedText(); }
    int selectionStart() const { return box.textCursor().selectionStart(); }
};

} // namespace

class tst_FindCommands : public QObject
{
    Q_OBJECT
private slots:
    void findsWithTheOptions_data();
    void findsWithTheOptions();
    void wrapsAroundOrStops();
    void replaceAllIsOneUndoStep();
    void replaceReplacesOnlyAnOccurrence();
    void goToLineCountsLikeTheListing();
    void noActiveDocumentDoesNothing();
    void dialogDrivesTheCommands();
};

void tst_FindCommands::findsWithTheOptions_data()
{
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QList<int>>("starts");
    // text: "LDK STAO1 ldk STAO LDKK" — starts of "ldk"/"STAO" matches found one after another
    QTest::newRow("any case, any part") << false << false << QList<int> {0, 10, 19, 0};
    QTest::newRow("match case") << true << false << QList<int> {10, 10};
    QTest::newRow("whole word") << false << true << QList<int> {0, 10, 0};
}

void tst_FindCommands::findsWithTheOptions()
{
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QList<int>, starts);
    Fixture f(QStringLiteral("LDK STAO1 ldk STAO LDKK"));
    f.commands.setFindText(QStringLiteral("ldk"));
    f.commands.setOptions({matchCase, wholeWord, true});
    for (int start : starts) {
        QVERIFY(f.commands.findNext());
        QCOMPARE(f.selectionStart(), start);
    }
}

void tst_FindCommands::wrapsAroundOrStops()
{
    Fixture f(QStringLiteral("ADD\nLDK\nADD"));
    QTextCursor end(f.box.document());
    end.movePosition(QTextCursor::End);
    f.box.setTextCursor(end);
    f.commands.setFindText(QStringLiteral("add"));
    f.commands.setOptions({false, false, false});
    QVERIFY(!f.commands.findNext());
    QCOMPARE(f.status.last(), QStringLiteral("Cannot find \"add\""));
    QVERIFY(f.commands.findPrevious());
    QCOMPARE(f.selectionStart(), 8);

    f.commands.setOptions({false, false, true});
    QVERIFY(f.commands.findNext());
    QCOMPARE(f.selectionStart(), 0);
    QCOMPARE(f.status.last(), QStringLiteral("Passed the end of the document"));
    QVERIFY(f.commands.findPrevious());
    QCOMPARE(f.selectionStart(), 8);
    QCOMPARE(f.status.last(), QStringLiteral("Passed the start of the document"));
}

void tst_FindCommands::replaceAllIsOneUndoStep()
{
    Fixture f(QStringLiteral("LDK 1 STAO1\nldk 2 STAO1\nLDKK"));
    f.box.document()->clearUndoRedoStacks();
    f.commands.setFindText(QStringLiteral("ldk"));
    f.commands.setReplaceText(QStringLiteral("LDK LDK")); // holds what it replaces
    f.commands.setOptions({false, true, true});
    QSignalSpy steps(f.box.document(), &QTextDocument::undoCommandAdded);
    QCOMPARE(f.commands.replaceAll(), 2);
    QCOMPARE(f.box.toPlainText(), QStringLiteral("LDK LDK 1 STAO1\nLDK LDK 2 STAO1\nLDKK"));
    QCOMPARE(f.status.last(), QStringLiteral("Replaced 2 occurrences of \"ldk\""));
    QCOMPARE(steps.size(), 1);
    f.box.undo();
    QCOMPARE(f.box.toPlainText(), QStringLiteral("LDK 1 STAO1\nldk 2 STAO1\nLDKK"));
    QVERIFY(!f.box.document()->isUndoAvailable());

    f.commands.setFindText(QStringLiteral("MUL"));
    QCOMPARE(f.commands.replaceAll(), 0);
    QCOMPARE(f.status.last(), QStringLiteral("Cannot find \"MUL\""));
    QCOMPARE(steps.size(), 1);
}

void tst_FindCommands::replaceReplacesOnlyAnOccurrence()
{
    Fixture f(QStringLiteral("ADD LDK ADD"));
    f.commands.setFindText(QStringLiteral("ADD"));
    f.commands.setReplaceText(QStringLiteral("MUL"));
    // the selection "LDK" is no occurrence: Replace only finds the next one
    QTextCursor c(f.box.document());
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    f.box.setTextCursor(c);
    QVERIFY(f.commands.replace());
    QCOMPARE(f.box.toPlainText(), QStringLiteral("ADD LDK ADD"));
    QCOMPARE(f.selectionStart(), 8);
    QVERIFY(f.commands.replace());
    QCOMPARE(f.box.toPlainText(), QStringLiteral("ADD LDK MUL"));
    QCOMPARE(f.selectionStart(), 0); // wrapped to the first one
}

void tst_FindCommands::goToLineCountsLikeTheListing()
{
    // a line break inside a paragraph starts a new source line, as the compiler reads it
    Fixture f {QString()};
    QTextCursor c(f.box.document());
    c.insertText(QStringLiteral("LDK 1"));
    c.insertBlock();
    c.insertText(QStringLiteral("ADD") + QChar(QChar::LineSeparator) + QStringLiteral("MUL"));
    c.insertBlock();
    c.insertText(QStringLiteral("STOP"));
    QCOMPARE(f.commands.lineCount(), 4);
    QVERIFY(f.commands.goToLine(3));
    QCOMPARE(f.box.textCursor().position(), 10);
    QCOMPARE(f.commands.currentLine(), 3);
    QVERIFY(f.commands.goToLine(4));
    QCOMPARE(f.box.textCursor().block().text(), QStringLiteral("STOP"));
    QVERIFY(!f.commands.goToLine(5));
    QCOMPARE(f.status.last(), QStringLiteral("There is no line 5"));
    QVERIFY(!f.commands.goToLine(0));

    SourceLineIndex lines;
    const SourceLineIndex::Place place = lines.placeOf(f.box.document(), 12);
    QCOMPARE(place.line, 3);
    QCOMPARE(place.column, 3);
    QCOMPARE(lines.placeOf(f.box.document(), 0).column, 1);
}

void tst_FindCommands::noActiveDocumentDoesNothing()
{
    Fixture f(QStringLiteral("ADD"));
    f.active = nullptr;
    f.commands.setFindText(QStringLiteral("ADD"));
    QVERIFY(!f.commands.findNext());
    QCOMPARE(f.commands.replaceAll(), 0);
    QVERIFY(!f.commands.goToLine(1));
    QVERIFY(f.status.texts.isEmpty());
}

void tst_FindCommands::dialogDrivesTheCommands()
{
    Fixture f(QStringLiteral("add ADD add"));
    dlgFind dialog(f.commands, nullptr);
    dialog.showFor(false, QStringLiteral("add"));
    QVERIFY(!dialog.buttReplaceAll()->isVisible());
    dialog.chkMatchCase()->setChecked(true);
    dialog.buttFindNext()->click();
    QCOMPARE(f.selectionStart(), 0);
    dialog.buttFindNext()->click();
    QCOMPARE(f.selectionStart(), 8);

    dialog.showFor(true, QString());
    QVERIFY(dialog.buttReplaceAll()->isVisible());
    QCOMPARE(dialog.txtFind()->text(), QStringLiteral("add"));
    dialog.txtReplace()->setText(QStringLiteral("LDK"));
    dialog.buttReplaceAll()->click();
    QCOMPARE(f.box.toPlainText(), QStringLiteral("LDK ADD LDK"));
}

QTEST_MAIN(tst_FindCommands)
#include "tst_findcommands.moc"
