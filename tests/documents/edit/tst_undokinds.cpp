// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/edit/editinterface.h"
#include "documents/ui/edit/undokinds.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using documents::EditInterface;
using documents::UndoKind;

using Edit = std::function<void(QTextEdit *, EditInterface &)>;
Q_DECLARE_METATYPE(Edit)

namespace {

constexpr int kind(UndoKind k)
{
    return int(k);
}

void select(QTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// A document window's text box and its editing interface.
struct Box
{
    Box()
    {
        edit->resize(300, 200);
        edit->show();
        edit->setFocus();
    }
    // "hello world" with "world" selected and "clip" on the clipboard, where each edit starts.
    void helloWorldWithClip()
    {
        edit->setPlainText(QStringLiteral("hello world"));
        select(edit.get(), 6, 11);
        QApplication::clipboard()->setText(QStringLiteral("clip"));
    }
    std::unique_ptr<QTextEdit> edit = std::make_unique<QTextEdit>();
    EditInterface interface {
        edit.get()
    };
};

} // namespace

class tst_UndoKinds : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void displayNames_data();
    void displayNames();
    void kindOfOneEdit_data();
    void kindOfOneEdit();
    void undoAndRedoWalkTheSteps();
    void ownUndoKeyAndContextMenuMoveTheSteps();
    void newEditAfterUndoDropsTheRedoSteps();
    void textSetAnewEmptiesTheHistory();
    void contextMenuEntriesCarryTheirKinds_data();
    void contextMenuEntriesCarryTheirKinds();
    void canFlags();
    void clearDeletesWithoutTouchingTheClipboard();
    void oneTrackerPerTextBox();
};

void tst_UndoKinds::init()
{
    QApplication::clipboard()->clear();
}

void tst_UndoKinds::displayNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QStringLiteral("Last Action");
    QTest::newRow("1") << 1 << QStringLiteral("Typing");
    QTest::newRow("2") << 2 << QStringLiteral("Delete");
    QTest::newRow("3") << 3 << QStringLiteral("Drag Drop");
    QTest::newRow("4") << 4 << QStringLiteral("Cut");
    QTest::newRow("5") << 5 << QStringLiteral("Paste");
    QTest::newRow("6 has none") << 6 << QString();
    QTest::newRow("negative has none") << -1 << QString();
}

void tst_UndoKinds::displayNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(documents::undoKindName(code), name);
}

void tst_UndoKinds::kindOfOneEdit_data()
{
    // Each edit runs on "hello world" with "world" selected and "clip" on the clipboard.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("expected");
    QTest::newRow("typing") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClicks(e, QStringLiteral("xyz"));
    }) << kind(UndoKind::Typing);
    QTest::newRow("enter") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_Return);
    }) << kind(UndoKind::Typing);
    QTest::newRow("backspace") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_Backspace);
    }) << kind(UndoKind::Delete);
    QTest::newRow("delete key") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_Delete);
    }) << kind(UndoKind::Delete);
    QTest::newRow("ctrl+backspace") << Edit([](QTextEdit *e, EditInterface &) {
        e->moveCursor(QTextCursor::End);
        QTest::keyClick(e, Qt::Key_Backspace, Qt::ControlModifier);
    }) << kind(UndoKind::Delete);
    QTest::newRow("own cut key") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    }) << kind(UndoKind::Cut);
    QTest::newRow("own paste key") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }) << kind(UndoKind::Paste);
    QTest::newRow("shift+delete cuts") << Edit([](QTextEdit *e, EditInterface &) {
        QTest::keyClick(e, Qt::Key_Delete, Qt::ShiftModifier);
    }) << kind(UndoKind::Cut);
    QTest::newRow("interface Cut")
        << Edit([](QTextEdit *, EditInterface &i) { i.Cut(); }) << kind(UndoKind::Cut);
    QTest::newRow("interface Paste")
        << Edit([](QTextEdit *, EditInterface &i) { i.Paste(); }) << kind(UndoKind::Paste);
    QTest::newRow("interface Clear")
        << Edit([](QTextEdit *, EditInterface &i) { i.Clear(); }) << kind(UndoKind::Delete);
    QTest::newRow("drop") << Edit([](QTextEdit *e, EditInterface &) {
        QMimeData mime;
        mime.setText(QStringLiteral("dropped"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e->viewport(), &drop);
    }) << kind(UndoKind::DragDrop);
    QTest::newRow("change made by the program") << Edit([](QTextEdit *e, EditInterface &) {
        e->textCursor().insertText(QStringLiteral("p"));
    }) << kind(UndoKind::LastAction);
    QTest::newRow("format change")
        << Edit([](QTextEdit *e, EditInterface &) { e->setFontWeight(QFont::Bold); })
        << kind(UndoKind::LastAction);
}

void tst_UndoKinds::kindOfOneEdit()
{
    QFETCH(Edit, edit);
    QFETCH(int, expected);
    Box box;
    box.helloWorldWithClip();
    QVERIFY(!box.interface.CanUndo());
    QCOMPARE(box.interface.UndoType(), 0);

    edit(box.edit.get(), box.interface);

    QVERIFY(box.interface.CanUndo());
    QCOMPARE(box.interface.UndoType(), expected);
    QCOMPARE(box.interface.RedoType(), 0);
    box.interface.Undo();
    QCOMPARE(box.edit->toPlainText(), QStringLiteral("hello world"));
    QCOMPARE(box.interface.RedoType(), expected);
}

void tst_UndoKinds::undoAndRedoWalkTheSteps()
{
    Box box;
    auto &i = box.interface;
    QMimeData *twoParagraphs = new QMimeData;
    twoParagraphs->setHtml(QStringLiteral("<p><b>one</b></p><p style='color:red'>two</p>"));
    QApplication::clipboard()->setMimeData(twoParagraphs);

    QTest::keyClicks(box.edit.get(), QStringLiteral("abc def")); // one typing step
    QTest::keyClick(box.edit.get(), Qt::Key_Backspace);
    QTest::keyClick(box.edit.get(), Qt::Key_Backspace); // one delete step
    i.Paste(); // several commands in one block, one step
    select(box.edit.get(), 0, 3);
    i.Cut();
    QCOMPARE(i.UndoType(), kind(UndoKind::Cut));

    const QList<std::pair<int, int>> walkBack {
        {kind(UndoKind::Paste), kind(UndoKind::Cut)},
        {kind(UndoKind::Delete), kind(UndoKind::Paste)},
        {kind(UndoKind::Typing), kind(UndoKind::Delete)},
        {0, kind(UndoKind::Typing)},
    };
    for (const auto &[undo, redo] : walkBack) {
        i.Undo();
        QCOMPARE(i.UndoType(), undo);
        QCOMPARE(i.RedoType(), redo);
    }
    QVERIFY(!i.CanUndo());
    QCOMPARE(box.edit->toPlainText(), QString());

    for (int step = 0; step < 4; ++step)
        i.Redo();
    QCOMPARE(i.UndoType(), kind(UndoKind::Cut));
    QCOMPARE(i.RedoType(), 0);
    QVERIFY(!i.CanRedo());
}

void tst_UndoKinds::ownUndoKeyAndContextMenuMoveTheSteps()
{
    // The text box's own undo and redo keys move along the same history.
    Box box;
    QTest::keyClicks(box.edit.get(), QStringLiteral("abc"));
    QTest::keyClick(box.edit.get(), Qt::Key_Backspace);
    QTest::keyClick(box.edit.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.edit->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(box.interface.UndoType(), kind(UndoKind::Typing));
    QCOMPARE(box.interface.RedoType(), kind(UndoKind::Delete));
    QTest::keyClick(box.edit.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box.interface.UndoType(), kind(UndoKind::Delete));
}

void tst_UndoKinds::newEditAfterUndoDropsTheRedoSteps()
{
    Box box;
    auto &i = box.interface;
    QTest::keyClicks(box.edit.get(), QStringLiteral("abc"));
    QTest::keyClick(box.edit.get(), Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    i.Paste();
    i.Undo();
    i.Undo();
    QCOMPARE(i.RedoType(), kind(UndoKind::Delete));
    i.Paste();
    QCOMPARE(i.UndoType(), kind(UndoKind::Paste));
    QCOMPARE(i.RedoType(), 0);
    QVERIFY(!i.CanRedo());
    i.Undo();
    QCOMPARE(i.UndoType(), kind(UndoKind::Typing));
    QCOMPARE(i.RedoType(), kind(UndoKind::Paste));
}

void tst_UndoKinds::textSetAnewEmptiesTheHistory()
{
    Box box;
    QTest::keyClicks(box.edit.get(), QStringLiteral("abc"));
    box.edit->setPlainText(QStringLiteral("loaded"));
    QVERIFY(!box.interface.CanUndo());
    QCOMPARE(box.interface.UndoType(), 0);
    box.edit->moveCursor(QTextCursor::End);
    QTest::keyClick(box.edit.get(), Qt::Key_Backspace);
    QCOMPARE(box.interface.UndoType(), kind(UndoKind::Delete));
    box.interface.Undo();
    QVERIFY(!box.interface.CanUndo());
    QCOMPARE(box.interface.RedoType(), kind(UndoKind::Delete));
}

void tst_UndoKinds::contextMenuEntriesCarryTheirKinds_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("cut") << QStringLiteral("edit-cut") << QStringLiteral("hello ")
                         << kind(UndoKind::Cut);
    QTest::newRow("paste") << QStringLiteral("edit-paste") << QStringLiteral("hello clip")
                           << kind(UndoKind::Paste);
    QTest::newRow("delete") << QStringLiteral("edit-delete") << QStringLiteral("hello ")
                            << kind(UndoKind::Delete);
}

void tst_UndoKinds::contextMenuEntriesCarryTheirKinds()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(int, expected);
    Box box;
    box.helloWorldWithClip();

    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box.edit->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box.edit->viewport(), &event);
    QMenu *menu = box.edit->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *action = menu->findChild<QAction *>(entry);
    QVERIFY(action);
    action->trigger();
    menu->close();

    QCOMPARE(box.edit->toPlainText(), text);
    QCOMPARE(box.interface.UndoType(), expected);
}

void tst_UndoKinds::canFlags()
{
    Box box;
    auto &i = box.interface;
    QVERIFY(!i.CanPaste());
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    QVERIFY(i.CanPaste());
    box.edit->setReadOnly(true);
    QVERIFY(!i.CanPaste());
    box.edit->setReadOnly(false);

    QVERIFY(!i.CanUndo());
    QVERIFY(!i.CanRedo());
    i.Paste();
    QVERIFY(i.CanUndo());
    QVERIFY(!i.CanRedo());
    i.Undo();
    QVERIFY(!i.CanUndo());
    QVERIFY(i.CanRedo());
}

void tst_UndoKinds::clearDeletesWithoutTouchingTheClipboard()
{
    Box box;
    box.edit->setPlainText(QStringLiteral("hello world"));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    select(box.edit.get(), 0, 6);
    box.interface.Clear();
    QCOMPARE(box.edit->toPlainText(), QStringLiteral("world"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));

    box.interface.Copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept")); // nothing selected now
    select(box.edit.get(), 0, 5);
    box.interface.Copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("world"));
    QCOMPARE(box.edit->toPlainText(), QStringLiteral("world"));
}

void tst_UndoKinds::oneTrackerPerTextBox()
{
    // A second interface on the same text box shares its tracker, so both know every step.
    Box box;
    EditInterface second(box.edit.get());
    QTest::keyClicks(box.edit.get(), QStringLiteral("ab"));
    QCOMPARE(second.UndoType(), kind(UndoKind::Typing));
    QCOMPARE(box.edit->findChildren<documents::UndoKinds *>().size(), 1);
}

QTEST_MAIN(tst_UndoKinds)
#include "tst_undokinds.moc"
