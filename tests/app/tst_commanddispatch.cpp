// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The main window's menus, toolbar, font-size list and Window menu.
#include "mainwindowfixture.h"

#include <stdexcept>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>

using apptest::MainWindowFixture;

namespace {

// Every hook records its name when it runs.
QStringList *g_ran = nullptr;

void recordAll(app::frmMain &w, QStringList &ran)
{
    g_ran = &ran;
    app::CommandHooks &h = w.commands();
    const std::pair<app::CommandHooks::Hook *, const char *> hooks[] = {
        {&h.fileNew, "fileNew"},
        {&h.fileOpen, "fileOpen"},
        {&h.fileSave, "fileSave"},
        {&h.fileSaveAs, "fileSaveAs"},
        {&h.fileClose, "fileClose"},
        {&h.filePageSetup, "filePageSetup"},
        {&h.filePrint, "filePrint"},
        {&h.loadNewDoc, "loadNewDoc"},
        {&h.editUndo, "editUndo"},
        {&h.editCut, "editCut"},
        {&h.editCopy, "editCopy"},
        {&h.editPaste, "editPaste"},
        {&h.compile, "compile"},
        {&h.getFromDevice, "getFromDevice"},
        {&h.putOnDevice, "putOnDevice"},
        {&h.compare, "compare"},
        {&h.debug, "debug"},
        {&h.settings, "settings"},
        {&h.helpContents, "helpContents"},
        {&h.helpSearch, "helpSearch"},
        {&h.helpAbout, "helpAbout"},
        {&h.editRedo, "editRedo"},
        {&h.editSelectAll, "editSelectAll"},
        {&h.editFind, "editFind"},
        {&h.editFindNext, "editFindNext"},
        {&h.editFindPrevious, "editFindPrevious"},
        {&h.editReplace, "editReplace"},
        {&h.editGoToLine, "editGoToLine"},
        {&h.syntaxColouring, "syntaxColouring"},
        {&h.getSourceFromDevice, "getSourceFromDevice"},
    };
    for (const auto &[hook, name] : hooks) {
        const QString n = QString::fromLatin1(name);
        *hook = [n] { g_ran->append(n); };
    }
}

// The items beyond the fixed tree, each after the last fixed item of its menu and a separator:
// menu, name, caption, shortcut.
struct Addition
{
    const char *menu, *name, *caption, *shortcut;
};
constexpr Addition kAdditions[] = {
    {"mnuEdit", "mnuEditBar1", "-", ""},
    {"mnuEdit", "mnuEditRedo", "&Redo", "Ctrl+Y"},
    {"mnuEdit", "mnuEditSelectAll", "Select &All", "Ctrl+A"},
    {"mnuEdit", "mnuEditFind", "&Find...", "Ctrl+F"},
    {"mnuEdit", "mnuEditFindNext", "Find &Next", "F3"},
    {"mnuEdit", "mnuEditFindPrevious", "Find Pre&vious", "Shift+F3"},
    {"mnuEdit", "mnuEditReplace", "R&eplace...", "Ctrl+H"},
    {"mnuEdit", "mnuEditGoToLine", "&Go to Line...", "Ctrl+G"},
    {"mnuProgram", "mnuPrgBarTools", "-", ""},
    {"mnuProgram", "mnuPrgGetSource", "Get &source from QZ300", ""},
    {"mnuOptionS", "mnuOptionBar0", "-", ""},
    {"mnuOptionS", "mnuOptionSyntax", "S&yntax colouring", ""},
};

bool isAddition(const QString &name)
{
    return std::any_of(std::begin(kAdditions), std::end(kAdditions),
                       [&name](const Addition &a) { return name == QLatin1StringView(a.name); });
}

QStringList windowListTexts(const QMenu *menu, bool withChecks)
{
    QStringList out;
    bool afterArrange = false;
    for (const QAction *a : menu->actions()) {
        if (a->objectName() == u"mnuWindowArrangeIcons") {
            afterArrange = true;
            continue;
        }
        if (!afterArrange || a->isSeparator())
            continue;
        out.append(withChecks && a->isChecked() ? a->text() + QStringLiteral(" *") : a->text());
    }
    return out;
}

// Tiled windows, in order, lie in bands that fill the area: each spans the whole area across
// and starts where the one before it ended, from the top edge down (stacked Qt::Vertical) or
// from the left edge to the right (Qt::Horizontal).
void verifyBands(const QList<QRect> &rects, const QRect &area, Qt::Orientation stacked)
{
    const bool down = stacked == Qt::Vertical;
    int start = 0;
    for (const QRect &r : rects) {
        QCOMPARE(down ? r.left() : r.top(), 0);
        QCOMPARE(down ? r.width() : r.height(), down ? area.width() : area.height());
        QCOMPARE(down ? r.top() : r.left(), start);
        start = (down ? r.bottom() : r.right()) + 1;
    }
    QCOMPARE(start, down ? area.height() : area.width());
}

} // namespace

class tst_CommandDispatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuTree();
    void menuAdditions();
    void menuHandlers_data();
    void menuHandlers();
    void inactiveItemsCannotBeChosen();
    void shortcuts_data();
    void shortcuts();
    void toolbarPositions();
    void toolbarDispatch_data();
    void toolbarDispatch();
    void toolbarSendsResultsWindowBack();
    void toolbarIgnoresErrors();
    void fontSizeList();
    void fontSizeWithoutActiveChild();
    void windowListShowsChildrenAndActivates();
    void arrangements_data();
    void arrangements();
    void arrangeIcons();
    void statusTextStaysWhenMenuOpens();
    void exitClosesTheWindow();

private:
    std::unique_ptr<MainWindowFixture> f;
    QStringList ran;
    app::frmMain *w = nullptr;
};

void tst_CommandDispatch::init()
{
    f = std::make_unique<MainWindowFixture>();
    ran.clear();
    w = &f->start([this](app::frmMain &m) { recordAll(m, ran); });
}

void tst_CommandDispatch::cleanup()
{
    f.reset();
    g_ran = nullptr;
}

// The menu tree as the tool has always had it: menu, name, caption, shortcut, enabled.
void tst_CommandDispatch::menuTree()
{
    struct Row
    {
        const char *menu, *name, *caption, *shortcut;
        bool enabled;
    };
    const Row expected[] = {
        {"mnuFile", "mnuFileNew", "&New", "Ctrl+N", true},
        {"mnuFile", "mnuFileOpen", "&Open...", "Ctrl+O", true},
        {"mnuFile", "mnuFileSave", "&Save", "Ctrl+S", true},
        {"mnuFile", "mnuFileSaveAs", "Save&As", "", true},
        {"mnuFile", "mnuFileClose", "&Close", "", true},
        {"mnuFile", "mnuFileBar0", "-", "", true},
        {"mnuFile", "mnuFilePageSetup", "Page Se&tup", "", true},
        {"mnuFile", "mnuFilePrint", "&Print", "Ctrl+P", true},
        {"mnuFile", "mnuFileBar3", "-", "", true},
        {"mnuFile", "mnuFileExit", "&Exit", "", true},
        {"mnuEdit", "mnuEditUndo", "&Undo", "", true},
        {"mnuEdit", "mnuEditBar0", "-", "", true},
        {"mnuEdit", "mnuEditCut", "&Cut", "Ctrl+X", true},
        {"mnuEdit", "mnuEditCopy", "&Copy", "Ctrl+C", true},
        {"mnuEdit", "mnuEditPaste", "&Paste", "Ctrl+V", true},
        {"mnuProgram", "mnuPrgCompile", "&Compile", "", true},
        {"mnuProgram", "mnuPrgDownload", "&Get from QZ300", "", true},
        {"mnuProgram", "mnuPrgUpload", "&Put on QZ300", "", true},
        {"mnuProgram", "mnuPrgVerify", "C&ompare", "", true},
        {"mnuProgram", "mnuDebug", "&Debug", "", true},
        {"mnuOptionS", "mnuOptionCom1", "Com&1", "", false},
        {"mnuOptionS", "mnuOptionCom2", "Com&2", "", false},
        {"mnuOptionS", "mnuSettings", "&Settings", "", true},
        {"mnuWindow", "mnuWindowNewWindow", "&NewWindow", "", true},
        {"mnuWindow", "mnuWindowBar0", "-", "", true},
        {"mnuWindow", "mnuWindowCascade", "&Cascade", "", true},
        {"mnuWindow", "mnuWindowTileHorizontal", "Tile &Horizontal", "", true},
        {"mnuWindow", "mnuWindowTileVertical", "Tile &Vertical", "", true},
        {"mnuWindow", "mnuWindowArrangeIcons", "&Arrange Icons", "", false},
        {"mnuHelp", "mnuHelpContents", "&Contents", "", true},
        {"mnuHelp", "mnuHelpSearchForHelpOn", "&Search", "", false},
        {"mnuHelp", "mnuHelpBar0", "-", "", true},
        {"mnuHelp", "mnuHelpAbout", "&About", "", true},
    };
    const QStringList menus
        = {QStringLiteral("mnuFile|&File"),       QStringLiteral("mnuEdit|&Edit"),
           QStringLiteral("mnuProgram|&Program"), QStringLiteral("mnuOptionS|&Options"),
           QStringLiteral("mnuWindow|&Window"),   QStringLiteral("mnuHelp|&Help")};
    QStringList actualMenus;
    QStringList actual;
    for (const QAction *top : w->menuBar()->actions()) {
        const QMenu *menu = top->menu();
        QVERIFY(menu);
        actualMenus.append(menu->objectName() + u'|' + top->text());
        for (const QAction *a : menu->actions()) {
            if (a->objectName().startsWith(u"mnuWindowList"))
                continue; // the list of child windows
            if (isAddition(a->objectName()))
                continue; // pinned by menuAdditions
            actual.append(QStringLiteral("%1 %2 %3 %4 %5")
                              .arg(menu->objectName(), a->objectName(),
                                   a->isSeparator() ? QStringLiteral("-") : a->text(),
                                   a->shortcut().toString(), a->isEnabled() ? u"on" : u"off"));
        }
    }
    QStringList wanted;
    for (const Row &r : expected)
        wanted.append(QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(QLatin1StringView(r.menu), QLatin1StringView(r.name),
                               QLatin1StringView(r.caption), QLatin1StringView(r.shortcut),
                               r.enabled ? u"on" : u"off"));
    QCOMPARE(actualMenus, menus);
    QCOMPARE(actual, wanted);
    QVERIFY(w->menuItem(QStringLiteral("mnuOptionCom1"))->isCheckable());
    QVERIFY(w->menuItem(QStringLiteral("mnuOptionCom2"))->isCheckable());
}

// The additions follow the fixed items of their menu, in this order, and are all available.
void tst_CommandDispatch::menuAdditions()
{
    QStringList actual;
    for (const QAction *top : w->menuBar()->actions()) {
        const QList<QAction *> items = top->menu()->actions();
        bool tail = false;
        for (const QAction *a : items) {
            tail = tail || isAddition(a->objectName());
            if (!tail || a->objectName().startsWith(u"mnuWindowList"))
                continue;
            QVERIFY2(isAddition(a->objectName()), qPrintable(a->objectName()));
            QVERIFY(a->isEnabled());
            actual.append(QStringLiteral("%1 %2 %3 %4")
                              .arg(top->menu()->objectName(), a->objectName(),
                                   a->isSeparator() ? QStringLiteral("-") : a->text(),
                                   a->shortcut().toString()));
        }
    }
    QStringList wanted;
    for (const Addition &r : kAdditions)
        wanted.append(QStringLiteral("%1 %2 %3 %4")
                          .arg(QLatin1StringView(r.menu), QLatin1StringView(r.name),
                               QLatin1StringView(r.caption), QLatin1StringView(r.shortcut)));
    QCOMPARE(actual, wanted);
    QVERIFY(w->menuItem(QStringLiteral("mnuOptionSyntax"))->isCheckable());
}

void tst_CommandDispatch::menuHandlers_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("hook");
    const char *rows[][2] = {
        {"mnuFileNew", "fileNew"},
        {"mnuFileOpen", "fileOpen"},
        {"mnuFileSave", "fileSave"},
        {"mnuFileSaveAs", "fileSaveAs"},
        {"mnuFileClose", "fileClose"},
        {"mnuFilePageSetup", "filePageSetup"},
        {"mnuFilePrint", "filePrint"},
        {"mnuEditUndo", "editUndo"},
        {"mnuEditCut", "editCut"},
        {"mnuEditCopy", "editCopy"},
        {"mnuEditPaste", "editPaste"},
        {"mnuPrgCompile", "compile"},
        {"mnuPrgDownload", "getFromDevice"},
        {"mnuPrgUpload", "putOnDevice"},
        {"mnuPrgVerify", "compare"},
        {"mnuDebug", "debug"},
        {"mnuSettings", "settings"},
        {"mnuWindowNewWindow", "loadNewDoc"},
        {"mnuHelpContents", "helpContents"},
        {"mnuHelpAbout", "helpAbout"},
        {"mnuEditRedo", "editRedo"},
        {"mnuEditSelectAll", "editSelectAll"},
        {"mnuEditFind", "editFind"},
        {"mnuEditFindNext", "editFindNext"},
        {"mnuEditFindPrevious", "editFindPrevious"},
        {"mnuEditReplace", "editReplace"},
        {"mnuEditGoToLine", "editGoToLine"},
        {"mnuOptionSyntax", "syntaxColouring"},
        {"mnuPrgGetSource", "getSourceFromDevice"},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
}

void tst_CommandDispatch::menuHandlers()
{
    QFETCH(QString, item);
    QFETCH(QString, hook);
    // the handler carries the item's name
    QVERIFY(w->metaObject()->indexOfSlot(qPrintable(item + QStringLiteral("_Click()"))) >= 0);
    w->menuItem(item)->trigger();
    QCOMPARE(ran, QStringList({hook}));
}

void tst_CommandDispatch::inactiveItemsCannotBeChosen()
{
    for (const char *name :
         {"mnuOptionCom1", "mnuOptionCom2", "mnuWindowArrangeIcons", "mnuHelpSearchForHelpOn"}) {
        QAction *a = w->menuItem(QString::fromLatin1(name));
        QVERIFY2(!a->isEnabled(), name);
        QSignalSpy spy(a, &QAction::triggered);
        a->trigger();
        QCOMPARE(spy.count(), 0);
        QVERIFY2(w->metaObject()->indexOfSlot(
                     qPrintable(QString::fromLatin1(name) + QStringLiteral("_Click()")))
                     >= 0,
                 name);
    }
    QVERIFY(ran.isEmpty());
}

void tst_CommandDispatch::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("hook");
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << QStringLiteral("fileNew");
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << QStringLiteral("fileOpen");
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << QStringLiteral("fileSave");
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << QStringLiteral("filePrint");
    // the text box has its own bindings for these; the Edit menu's commands still get them
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << QStringLiteral("editCut");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << QStringLiteral("editCopy");
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << QStringLiteral("editPaste");
}

void tst_CommandDispatch::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, hook);
    QMdiSubWindow *doc = f->addDocument(QStringLiteral("New Document 1"));
    auto *edit = qobject_cast<QTextEdit *>(doc->widget());
    edit->setPlainText(QStringLiteral("STOP"));
    edit->selectAll();
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 2000);
    QTest::keyClick(edit, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(ran, QStringList({hook}));
    QCOMPARE(edit->toPlainText(), QStringLiteral("STOP")); // the text box did not act itself
    // Undo has no shortcut
    QVERIFY(w->menuItem(QStringLiteral("mnuEditUndo"))->shortcut().isEmpty());
}

void tst_CommandDispatch::toolbarPositions()
{
    struct Row
    {
        const char *key, *tip, *image;
    };
    const Row expected[] = {
        {"New", "New", "New"},
        {"Open", "Open", "Open"},
        {"Save", "Save", "Save"},
        {nullptr, nullptr, nullptr},
        {"Print", "Print", "Print"},
        {nullptr, nullptr, nullptr},
        {"Cut", "Cut", "Cut"},
        {"Copy", "Copy", "Copy"},
        {"Paste", "Paste", "Paste"},
        {nullptr, nullptr, nullptr},
        {"Compile", "File compile", "Checked"},
        {"Download", "Get file from QZ300", "Get from"},
        {"Upload", "Put file on QZ300", "Put on"},
        {"Verify", "Compare file with QZ300", "Question"},
        {nullptr, nullptr, nullptr},
    };
    QToolBar *bar = w->tbToolBar();
    QCOMPARE(bar->objectName(), QStringLiteral("tbToolBar"));
    const QList<QAction *> actions = bar->actions();
    QCOMPARE(actions.size(), 16); // the 15 positions and the font-size list after them
    for (int i = 0; i < 15; ++i) {
        const QAction *a = actions.at(i);
        const Row &r = expected[i];
        if (!r.key) {
            QVERIFY2(a->isSeparator(), qPrintable(QString::number(i + 1)));
            continue;
        }
        QCOMPARE(a->data().toString(), QString::fromLatin1(r.key));
        QCOMPARE(a->toolTip(), QString::fromLatin1(r.tip));
        QCOMPARE(a->property("imageKey").toString(), QString::fromLatin1(r.image));
        QVERIFY(!a->icon().isNull());
        QVERIFY(a->shortcut().isEmpty());
    }
    QCOMPARE(bar->widgetForAction(actions.at(15)), w->CharDim());
    QStringList items;
    for (int i = 0; i < w->CharDim()->count(); ++i)
        items.append(w->CharDim()->itemText(i));
    QCOMPARE(items,
             QStringList({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"),
                          QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                          QStringLiteral("20")}));
}

void tst_CommandDispatch::toolbarDispatch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hook");
    const char *rows[][2] = {
        {"New", "fileNew"},        {"Open", "fileOpen"},   {"Save", "fileSave"},
        {"Print", "filePrint"},    {"Cut", "editCut"},     {"Copy", "editCopy"},
        {"Paste", "editPaste"},    {"Compile", "compile"}, {"Download", "getFromDevice"},
        {"Upload", "putOnDevice"}, {"Verify", "compare"},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
}

void tst_CommandDispatch::toolbarDispatch()
{
    QFETCH(QString, key);
    QFETCH(QString, hook);
    QAction *button = w->findChild<QAction *>(QStringLiteral("tbToolBar_") + key);
    QVERIFY(button);
    // a click on the button, as the user makes it
    QWidget *widget = w->tbToolBar()->widgetForAction(button);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    QCOMPARE(ran, QStringList({hook}));
}

void tst_CommandDispatch::toolbarSendsResultsWindowBack()
{
    QMdiSubWindow *doc = f->addDocument(QStringLiteral("prog.txt"));
    w->mdiArea()->setActiveSubWindow(w->outputSubWindow());
    QMdiSubWindow *activeAtCompile = nullptr;
    w->commands().compile = [&] { activeAtCompile = w->activeChild(); };
    w->tbToolBar_ButtonClick(w->findChild<QAction *>(QStringLiteral("tbToolBar_Compile")));
    QCOMPARE(activeAtCompile, doc);

    // a key matching no row does nothing, but the results window still went back
    w->mdiArea()->setActiveSubWindow(w->outputSubWindow());
    QAction odd(QStringLiteral("odd"));
    odd.setData(QStringLiteral("compile")); // the comparison is case-sensitive
    w->tbToolBar_ButtonClick(&odd);
    QCOMPARE(w->activeChild(), doc);
    QVERIFY(ran.isEmpty());
}

void tst_CommandDispatch::toolbarIgnoresErrors()
{
    w->commands().compare = [] { throw std::runtime_error("Overflow"); };
    w->tbToolBar_ButtonClick(w->findChild<QAction *>(QStringLiteral("tbToolBar_Verify")));
    QVERIFY(f->prompts.shown.isEmpty());
}

void tst_CommandDispatch::fontSizeList()
{
    QMdiSubWindow *doc = f->addDocument(QStringLiteral("New Document 1"));
    auto *edit = qobject_cast<QTextEdit *>(doc->widget());
    edit->setHtml(QStringLiteral("<p><span style='font-size:9pt'>START</span> "
                                 "<span style='font-size:31pt'>AO1</span></p><p>STOP</p>"));
    QTextCursor c = edit->textCursor();
    c.setPosition(2);
    edit->setTextCursor(c);
    QComboBox *list = w->CharDim();
    list->setCurrentIndex(list->findText(QStringLiteral("20")));
    emit list->activated(list->currentIndex());
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().fontPointSize(), 20.0);
    }
    QCOMPARE(edit->textCursor().position(), 2); // the selection is not involved
    QCOMPARE(w->state().charDim, 20); // the size of the next new document
    // choosing the size shown again applies it to another child
    QMdiSubWindow *other = f->addDocument(QStringLiteral("New Document 1"));
    auto *otherEdit = qobject_cast<QTextEdit *>(other->widget());
    otherEdit->setPlainText(QStringLiteral("STOP"));
    emit list->activated(list->currentIndex());
    QCOMPARE(otherEdit->document()->begin().begin().fragment().charFormat().fontPointSize(), 20.0);
}

void tst_CommandDispatch::fontSizeWithoutActiveChild()
{
    w->outputSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w->activeChild());
    QComboBox *list = w->CharDim();
    list->setCurrentIndex(list->findText(QStringLiteral("14")));
    emit list->activated(list->currentIndex());
    QCOMPARE(list->currentText(), QStringLiteral("14"));
    QVERIFY(!w->outputSubWindow()); // nothing was made to take the size
}

void tst_CommandDispatch::windowListShowsChildrenAndActivates()
{
    QMenu *menu = w->findChild<QMenu *>(QStringLiteral("mnuWindow"));
    QVERIFY(menu);
    f->addDocument(QStringLiteral("New Document 1"));
    QMdiSubWindow *b = f->addDocument(QStringLiteral("C:\\SRC\\A&B.TXT"));
    emit menu->aboutToShow();
    QCOMPARE(windowListTexts(menu, true),
             QStringList({QStringLiteral("&1 Output"), QStringLiteral("&2 New Document 1"),
                          QStringLiteral("&3 C:\\SRC\\A&&B.TXT *")}));
    QCOMPARE(w->activeChild(), b);

    // choosing an entry activates its window and moves the check mark
    menu->findChild<QAction *>(QStringLiteral("mnuWindowList1"))->trigger();
    QCOMPARE(w->activeChild(), w->outputSubWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit menu->aboutToShow();
    QCOMPARE(windowListTexts(menu, true),
             QStringList({QStringLiteral("&1 Output *"), QStringLiteral("&2 New Document 1"),
                          QStringLiteral("&3 C:\\SRC\\A&&B.TXT")}));

    // a closed window leaves the list
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit menu->aboutToShow();
    QCOMPARE(windowListTexts(menu, false),
             QStringList({QStringLiteral("&1 Output"), QStringLiteral("&2 New Document 1")}));
}

void tst_CommandDispatch::arrangements_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("cascade") << QStringLiteral("mnuWindowCascade");
    QTest::newRow("tile horizontal") << QStringLiteral("mnuWindowTileHorizontal");
    QTest::newRow("tile vertical") << QStringLiteral("mnuWindowTileVertical");
}

void tst_CommandDispatch::arrangements()
{
    QFETCH(QString, item);
    QMdiSubWindow *a = f->addDocument(QStringLiteral("A"));
    QMdiSubWindow *b = f->addDocument(QStringLiteral("B"));
    b->showMaximized();
    w->menuItem(item)->trigger();
    const QRect area = w->mdiArea()->viewport()->rect();
    // the active window first, then the others from the most recently active
    const QList<QMdiSubWindow *> order = {b, a, w->outputSubWindow()};
    QList<QRect> rects;
    for (const QMdiSubWindow *s : order) {
        QVERIFY(!s->isMaximized());
        rects.append(s->geometry());
    }
    if (item == u"mnuWindowTileHorizontal") {
        verifyBands(rects, area, Qt::Vertical);
    } else if (item == u"mnuWindowTileVertical") {
        verifyBands(rects, area, Qt::Horizontal);
    } else {
        // each window a step right and down from the one before it
        QList<QMdiSubWindow *> stack = w->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = 1; i < stack.size(); ++i) {
            QVERIFY(stack.at(i)->x() > stack.at(i - 1)->x());
            QVERIFY(stack.at(i)->y() > stack.at(i - 1)->y());
        }
    }
}

void tst_CommandDispatch::arrangeIcons()
{
    QMdiSubWindow *a = f->addDocument(QStringLiteral("A"));
    QMdiSubWindow *b = f->addDocument(QStringLiteral("B"));
    a->showMinimized();
    b->showMinimized();
    a->move(100, 10);
    b->move(40, 60);
    w->Arrange(app::frmMain::Arrangement::ArrangeIcons);
    const int bottom = w->mdiArea()->viewport()->height();
    QCOMPARE(a->geometry().bottom() + 1, bottom);
    QCOMPARE(b->geometry().bottom() + 1, bottom);
    QCOMPARE(qMin(a->x(), b->x()), 0);
    QCOMPARE(qAbs(a->x() - b->x()), a->width());
}

void tst_CommandDispatch::statusTextStaysWhenMenuOpens()
{
    w->setStatusText(QStringLiteral("Verify OK"));
    QStatusTipEvent tip(QStringLiteral("menu hover text"));
    QCoreApplication::sendEvent(w, &tip);
    QStatusTipEvent empty {QString()};
    QCoreApplication::sendEvent(w, &empty);
    QCOMPARE(w->statusText(), QStringLiteral("Verify OK"));
    auto *panel = w->statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusBarText"));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(w->statusBar()->objectName(), QStringLiteral("sbStatusBar"));
    // the date and time panels are filled
    QVERIFY(
        !w->statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusBarDate"))->text().isEmpty());
    QVERIFY(
        !w->statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusBarTime"))->text().isEmpty());
}

void tst_CommandDispatch::exitClosesTheWindow()
{
    w->menuItem(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!f->readFile(u"Setup.cnf").isEmpty());
}

QTEST_MAIN(tst_CommandDispatch)
#include "tst_commanddispatch.moc"
