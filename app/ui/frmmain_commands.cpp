// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The main window's command dispatch: the menu tree, the toolbar, the font-size list and the
// Window menu.
#include "app/core/windowarrangement.h"
#include "app/ui/artwork.h"
#include "app/ui/frmmain.h"

#include <exception>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

namespace app {

namespace {

using Slot = void (frmMain::*)();

// One row per menu or item, in display order: level 0 opens a menu of the bar, level 1 is an
// item of the menu above it; the caption "-" is a separator line; & marks the access key.
struct MenuRow
{
    int level;
    const char16_t *name;
    const char16_t *caption;
    const char16_t *shortcut;
    bool enabled;
    bool checkable;
    Slot slot;
};

// name, caption, shortcut, enabled, checkable, handler
constexpr MenuRow kMenuTree[] = {
    {0, u"mnuFile", u"&File", u"", true, false, nullptr},
    {1, u"mnuFileNew", u"&New", u"Ctrl+N", true, false, &frmMain::mnuFileNew_Click},
    {1, u"mnuFileOpen", u"&Open...", u"Ctrl+O", true, false, &frmMain::mnuFileOpen_Click},
    {1, u"mnuFileSave", u"&Save", u"Ctrl+S", true, false, &frmMain::mnuFileSave_Click},
    {1, u"mnuFileSaveAs", u"Save&As", u"", true, false, &frmMain::mnuFileSaveAs_Click},
    {1, u"mnuFileClose", u"&Close", u"", true, false, &frmMain::mnuFileClose_Click},
    {1, u"mnuFileBar0", u"-", u"", true, false, nullptr},
    {1, u"mnuFilePageSetup", u"Page Se&tup", u"", true, false, &frmMain::mnuFilePageSetup_Click},
    {1, u"mnuFilePrint", u"&Print", u"Ctrl+P", true, false, &frmMain::mnuFilePrint_Click},
    {1, u"mnuFileBar3", u"-", u"", true, false, nullptr},
    {1, u"mnuFileExit", u"&Exit", u"", true, false, &frmMain::mnuFileExit_Click},
    {0, u"mnuEdit", u"&Edit", u"", true, false, nullptr},
    {1, u"mnuEditUndo", u"&Undo", u"", true, false, &frmMain::mnuEditUndo_Click},
    {1, u"mnuEditBar0", u"-", u"", true, false, nullptr},
    {1, u"mnuEditCut", u"&Cut", u"Ctrl+X", true, false, &frmMain::mnuEditCut_Click},
    {1, u"mnuEditCopy", u"&Copy", u"Ctrl+C", true, false, &frmMain::mnuEditCopy_Click},
    {1, u"mnuEditPaste", u"&Paste", u"Ctrl+V", true, false, &frmMain::mnuEditPaste_Click},
    // the editor's own commands, after the clipboard's
    {1, u"mnuEditBar1", u"-", u"", true, false, nullptr},
    {1, u"mnuEditRedo", u"&Redo", u"Ctrl+Y", true, false, &frmMain::mnuEditRedo_Click},
    {1, u"mnuEditSelectAll", u"Select &All", u"Ctrl+A", true, false,
     &frmMain::mnuEditSelectAll_Click},
    {1, u"mnuEditFind", u"&Find...", u"Ctrl+F", true, false, &frmMain::mnuEditFind_Click},
    {1, u"mnuEditFindNext", u"Find &Next", u"F3", true, false, &frmMain::mnuEditFindNext_Click},
    {1, u"mnuEditFindPrevious", u"Find Pre&vious", u"Shift+F3", true, false,
     &frmMain::mnuEditFindPrevious_Click},
    {1, u"mnuEditReplace", u"R&eplace...", u"Ctrl+H", true, false, &frmMain::mnuEditReplace_Click},
    {1, u"mnuEditGoToLine", u"&Go to Line...", u"Ctrl+G", true, false,
     &frmMain::mnuEditGoToLine_Click},
    {0, u"mnuProgram", u"&Program", u"", true, false, nullptr},
    {1, u"mnuPrgCompile", u"&Compile", u"", true, false, &frmMain::mnuPrgCompile_Click},
    {1, u"mnuPrgDownload", u"&Get from QZ300", u"", true, false, &frmMain::mnuPrgDownload_Click},
    {1, u"mnuPrgUpload", u"&Put on QZ300", u"", true, false, &frmMain::mnuPrgUpload_Click},
    {1, u"mnuPrgVerify", u"C&ompare", u"", true, false, &frmMain::mnuPrgVerify_Click},
    {1, u"mnuDebug", u"&Debug", u"", true, false, &frmMain::mnuDebug_Click},
    // (Program: the tool's own items, after the separator)
    {1, u"mnuPrgBarTools", u"-", u"", true, false, nullptr},
    {1, u"mnuPrgGetSource", u"Get &source from QZ300", u"", true, false,
     &frmMain::mnuPrgGetSource_Click},
    {0, u"mnuOptionS", u"&Options", u"", true, false, nullptr},
    // the port items only show the state kept in Setup.cnf; the port is chosen in Settings
    {1, u"mnuOptionCom1", u"Com&1", u"", false, true, &frmMain::mnuOptionCom1_Click},
    {1, u"mnuOptionCom2", u"Com&2", u"", false, true, &frmMain::mnuOptionCom2_Click},
    {1, u"mnuSettings", u"&Settings", u"", true, false, &frmMain::mnuSettings_Click},
    {1, u"mnuOptionBar0", u"-", u"", true, false, nullptr},
    {1, u"mnuOptionSyntax", u"S&yntax colouring", u"", true, true, &frmMain::mnuOptionSyntax_Click},
    {0, u"mnuWindow", u"&Window", u"", true, false, nullptr},
    {1, u"mnuWindowNewWindow", u"&NewWindow", u"", true, false, &frmMain::mnuWindowNewWindow_Click},
    {1, u"mnuWindowBar0", u"-", u"", true, false, nullptr},
    {1, u"mnuWindowCascade", u"&Cascade", u"", true, false, &frmMain::mnuWindowCascade_Click},
    {1, u"mnuWindowTileHorizontal", u"Tile &Horizontal", u"", true, false,
     &frmMain::mnuWindowTileHorizontal_Click},
    {1, u"mnuWindowTileVertical", u"Tile &Vertical", u"", true, false,
     &frmMain::mnuWindowTileVertical_Click},
    {1, u"mnuWindowArrangeIcons", u"&Arrange Icons", u"", false, false,
     &frmMain::mnuWindowArrangeIcons_Click},
    {0, u"mnuHelp", u"&Help", u"", true, false, nullptr},
    {1, u"mnuHelpContents", u"&Contents", u"", true, false, &frmMain::mnuHelpContents_Click},
    // no keyword search engine on this platform
    {1, u"mnuHelpSearchForHelpOn", u"&Search", u"", false, false,
     &frmMain::mnuHelpSearchForHelpOn_Click},
    {1, u"mnuHelpBar0", u"-", u"", true, false, nullptr},
    {1, u"mnuHelpAbout", u"&About", u"", true, false, &frmMain::mnuHelpAbout_Click},
};

// Toolbar positions left to right; a row without key is a separator.
struct ToolRow
{
    const char16_t *key;
    const char16_t *toolTip;
    const char16_t *image;
    Slot slot;
};

// key, tool tip, image key, the handler the button runs
constexpr ToolRow kToolBar[] = {
    {u"New", u"New", u"New", &frmMain::mnuFileNew_Click},
    {u"Open", u"Open", u"Open", &frmMain::mnuFileOpen_Click},
    {u"Save", u"Save", u"Save", &frmMain::mnuFileSave_Click},
    {nullptr, nullptr, nullptr, nullptr},
    {u"Print", u"Print", u"Print", &frmMain::mnuFilePrint_Click},
    {nullptr, nullptr, nullptr, nullptr},
    {u"Cut", u"Cut", u"Cut", &frmMain::mnuEditCut_Click},
    {u"Copy", u"Copy", u"Copy", &frmMain::mnuEditCopy_Click},
    {u"Paste", u"Paste", u"Paste", &frmMain::mnuEditPaste_Click},
    {nullptr, nullptr, nullptr, nullptr},
    {u"Compile", u"File compile", u"Checked", &frmMain::mnuPrgCompile_Click},
    {u"Download", u"Get file from QZ300", u"Get from", &frmMain::mnuPrgDownload_Click},
    {u"Upload", u"Put file on QZ300", u"Put on", &frmMain::mnuPrgUpload_Click},
    {u"Verify", u"Compare file with QZ300", u"Question", &frmMain::mnuPrgVerify_Click},
    {nullptr, nullptr, nullptr, nullptr},
};

constexpr const char16_t *kCharDimItems[] = {u"8", u"10", u"12", u"14", u"16", u"18", u"20"};

// Whether the event may be the start of text from outside reaching a text box: a drag, the
// paste key (Ctrl+V is a menu item's, Shift+Insert the box's own), the middle button that
// pastes the selection, a context menu with its Paste.
bool mayBringText(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::ContextMenu:
        return true;
    case QEvent::KeyPress:
        return static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Paste);
    case QEvent::MouseButtonPress:
        return static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The rich text box of a child window: the child itself or its text box named rtfText.
QTextEdit *textBoxOf(QMdiSubWindow *child)
{
    QWidget *w = child ? child->widget() : nullptr;
    if (!w)
        return nullptr;
    if (auto *edit = qobject_cast<QTextEdit *>(w); edit && edit->objectName() == u"rtfText")
        return edit;
    return w->findChild<QTextEdit *>(QStringLiteral("rtfText"));
}

} // namespace

void frmMain::createActions()
{
    QMenu *menu = nullptr;
    for (const MenuRow &row : kMenuTree) {
        if (row.level == 0) {
            menu = menuBar()->addMenu(text(row.caption));
            menu->setObjectName(text(row.name));
            if (text(row.name) == u"mnuWindow")
                m_windowMenu = menu;
            continue;
        }
        QAction *action = nullptr;
        if (text(row.caption) == u"-") {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(text(row.caption));
            if (row.shortcut[0] != 0) {
                action->setShortcut(QKeySequence(text(row.shortcut)));
                m_menuShortcuts.append(action->shortcut());
            }
            action->setCheckable(row.checkable);
            action->setEnabled(row.enabled);
            if (row.slot)
                connect(action, &QAction::triggered, this, row.slot);
        }
        action->setObjectName(text(row.name));
        m_items.insert(action->objectName(), action);
    }
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { updateWindowMenu(); });
}

void frmMain::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    const QHash<QString, QIcon> imlToolbarIcons = toolbarImageList();
    for (const ToolRow &row : kToolBar) {
        if (!row.key) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *button
            = m_toolBar->addAction(imlToolbarIcons.value(text(row.image)), text(row.key));
        button->setObjectName(QStringLiteral("tbToolBar_") + text(row.key));
        button->setData(text(row.key));
        button->setToolTip(text(row.toolTip));
        button->setProperty("imageKey", text(row.image));
    }
    connect(m_toolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);

    // the font-size list sits on the toolbar after its last separator
    m_charDim = new QComboBox(m_toolBar);
    m_charDim->setObjectName(QStringLiteral("CharDim"));
    m_charDim->setEditable(false);
    for (const char16_t *item : kCharDimItems)
        m_charDim->addItem(text(item));
    m_charDim->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_toolBar->addWidget(m_charDim);
    connect(m_charDim, &QComboBox::currentIndexChanged, this,
            [this] { m_state.charDim = m_charDim->currentText().toInt(); });
    // every choice applies, also the one already shown (another child may have another size)
    connect(m_charDim, &QComboBox::activated, this, &frmMain::CharDim_Click);
}

QTextEdit *frmMain::activeTextBox() const
{
    return textBoxOf(activeChild());
}

QAction *frmMain::menuItem(const QString &name) const
{
    return m_items.value(name);
}

// --- toolbar and font-size list -------------------------------------------------------------

void frmMain::tbToolBar_ButtonClick(QAction *button)
{
    if (!button || button->data().typeId() != QMetaType::QString)
        return;
    sendOutputWindowBack();
    // a command started from the toolbar runs with its run-time errors ignored
    try {
        const QString key = button->data().toString();
        for (const ToolRow &row : kToolBar) {
            if (row.key && key == QStringView(row.key)) {
                (this->*row.slot)();
                break;
            }
        }
    } catch (const std::exception &) {
        // what a command lets out (a failed allocation, a hook's own error) ends that command
    }
}

void frmMain::CharDim_Click()
{
    QTextEdit *box = activeTextBox();
    bool ok = false;
    const int size = m_charDim->currentText().toInt(&ok);
    if (!box || !ok || size <= 0)
        return;
    // the whole text takes the size; the user's selection stays as it is
    QTextCursor all(box->document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontPointSize(size);
    all.mergeCharFormat(format);
    QFont font = box->font();
    font.setPointSize(size);
    box->setFont(font);
    box->setFontPointSize(size);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (mayBringText(event))
        prepareEditorFont();
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (widget && widget->window() == this
            && m_menuShortcuts.contains(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- Window menu ----------------------------------------------------------------------------

void frmMain::updateWindowMenu()
{
    // the entries may be the sender of the activation that led here: delete them later
    for (QAction *action : std::as_const(m_windowListActions)) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();

    QList<QMdiSubWindow *> children;
    const QList<QMdiSubWindow *> all = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *child : all) {
        if (!child->isHidden())
            children.append(child);
    }
    if (children.isEmpty())
        return;
    QAction *bar = m_windowMenu->addSeparator();
    bar->setObjectName(QStringLiteral("mnuWindowListBar"));
    m_windowListActions.append(bar);
    const QMdiSubWindow *active = activeChild();
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow *child = children.at(i);
        QString caption = child->windowTitle();
        caption.replace(u'&', QStringLiteral("&&"));
        const QString label = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption)
                                    : QStringLiteral("%1 %2").arg(i + 1).arg(caption);
        QAction *entry = m_windowMenu->addAction(label);
        entry->setObjectName(QStringLiteral("mnuWindowList%1").arg(i + 1));
        entry->setCheckable(true);
        entry->setChecked(child == active);
        connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(child)] {
            if (target)
                m_mdiArea->setActiveSubWindow(target);
        });
        m_windowListActions.append(entry);
    }
}

void frmMain::Arrange(Arrangement arrangement)
{
    const QRect area = m_mdiArea->viewport()->rect();
    if (arrangement == Arrangement::Cascade) {
        cascade(area);
        return;
    }
    QList<QMdiSubWindow *> windows;
    QList<QMdiSubWindow *> icons;
    // the active window first, then the others from the most recently active on
    const QList<QMdiSubWindow *> history
        = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if ((*it)->isHidden())
            continue;
        ((*it)->isMinimized() ? icons : windows).append(*it);
    }
    if (arrangement == Arrangement::ArrangeIcons) {
        QList<QSize> sizes;
        for (const QMdiSubWindow *icon : std::as_const(icons))
            sizes.append(icon->size());
        const QList<QPoint> positions = iconPositions(sizes, area);
        for (qsizetype i = 0; i < icons.size(); ++i)
            icons.at(i)->move(positions.at(i));
        return;
    }
    QList<QSize> minimums;
    for (const QMdiSubWindow *w : std::as_const(windows))
        minimums.append(w->minimumSizeHint());
    const QList<QRect> tiles
        = tileRects(minimums, area, arrangement == Arrangement::TileHorizontal);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *w = windows.at(i);
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(tiles.at(i));
        // where the area is too small for all of them, windows overlap rather than shrink
        // below their text
        fitIntoArea(w, area);
    }
}

void frmMain::cascade(const QRect &area)
{
    // the frame gives each window the size it asks for; a window that asks for none (the
    // results window) keeps its own rather than shrinking to its title bar
    QHash<QMdiSubWindow *, QSize> before;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        if (!w->widget() || !w->widget()->sizeHint().isValid())
            before.insert(w, w->isMaximized() ? w->normalGeometry().size() : w->size());
    }
    m_mdiArea->cascadeSubWindows();
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        if (w->isHidden() || w->isMinimized())
            continue;
        if (before.contains(w))
            w->resize(before.value(w));
        fitIntoArea(w, area);
    }
}

void frmMain::fitIntoArea(QMdiSubWindow *w, const QRect &area)
{
    w->setGeometry(app::fitIntoArea(w->geometry(), w->minimumSizeHint(), area));
}

// --- handlers -------------------------------------------------------------------------------

void frmMain::mnuFileNew_Click()
{
    m_hooks.fileNew();
}
void frmMain::mnuFileOpen_Click()
{
    m_hooks.fileOpen();
}
void frmMain::mnuFileSave_Click()
{
    m_hooks.fileSave();
}
void frmMain::mnuFileSaveAs_Click()
{
    m_hooks.fileSaveAs();
}
void frmMain::mnuFileClose_Click()
{
    m_hooks.fileClose();
}
void frmMain::mnuFilePageSetup_Click()
{
    m_hooks.filePageSetup();
}
void frmMain::mnuFilePrint_Click()
{
    m_hooks.filePrint();
}
void frmMain::mnuFileExit_Click()
{
    close();
}
void frmMain::mnuEditUndo_Click()
{
    m_hooks.editUndo();
}
void frmMain::mnuEditCut_Click()
{
    m_hooks.editCut();
}
void frmMain::mnuEditCopy_Click()
{
    m_hooks.editCopy();
}
void frmMain::mnuEditPaste_Click()
{
    prepareEditorFont();
    m_hooks.editPaste();
}
void frmMain::mnuEditRedo_Click()
{
    m_hooks.editRedo();
}
void frmMain::mnuEditSelectAll_Click()
{
    m_hooks.editSelectAll();
}
void frmMain::mnuEditFind_Click()
{
    m_hooks.editFind();
}
void frmMain::mnuEditFindNext_Click()
{
    m_hooks.editFindNext();
}
void frmMain::mnuEditFindPrevious_Click()
{
    m_hooks.editFindPrevious();
}
void frmMain::mnuEditReplace_Click()
{
    m_hooks.editReplace();
}
void frmMain::mnuEditGoToLine_Click()
{
    m_hooks.editGoToLine();
}
void frmMain::mnuPrgCompile_Click()
{
    m_hooks.compile();
}
void frmMain::mnuPrgDownload_Click()
{
    m_hooks.getFromDevice();
}
void frmMain::mnuPrgUpload_Click()
{
    m_hooks.putOnDevice();
}
void frmMain::mnuPrgVerify_Click()
{
    m_hooks.compare();
}
void frmMain::mnuDebug_Click()
{
    m_hooks.debug();
}
void frmMain::mnuPrgGetSource_Click()
{
    m_hooks.getSourceFromDevice();
}
// the port items carry no command
void frmMain::mnuOptionCom1_Click() { }
void frmMain::mnuOptionCom2_Click() { }
void frmMain::mnuSettings_Click()
{
    m_hooks.settings();
}
void frmMain::mnuOptionSyntax_Click()
{
    m_hooks.syntaxColouring();
}
// unlike New, a new window does not count as a document made in this run
void frmMain::mnuWindowNewWindow_Click()
{
    m_hooks.loadNewDoc();
}
void frmMain::mnuWindowCascade_Click()
{
    Arrange(Arrangement::Cascade);
}
void frmMain::mnuWindowTileHorizontal_Click()
{
    Arrange(Arrangement::TileHorizontal);
}
void frmMain::mnuWindowTileVertical_Click()
{
    Arrange(Arrangement::TileVertical);
}
void frmMain::mnuWindowArrangeIcons_Click()
{
    Arrange(Arrangement::ArrangeIcons);
}
void frmMain::mnuHelpContents_Click()
{
    m_hooks.helpContents();
}
void frmMain::mnuHelpSearchForHelpOn_Click()
{
    m_hooks.helpSearch();
}
void frmMain::mnuHelpAbout_Click()
{
    m_hooks.helpAbout();
}

} // namespace app
