// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/ui/commandhooks.h"
#include "app/ui/legiblefont.h"
#include "common/commonfwd.h"
#include "common/programfolder.h"
#include "common/sessionstate.h"
#include "common/statussink.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/ui/compiledprogram.h"

#include <memory>

#include <QHash>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QRectF>

QT_BEGIN_NAMESPACE
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTextEdit;
class QTimer;
class QToolBar;
QT_END_NAMESPACE

namespace compiler {
class frmOutput;
}

namespace app {

class CodeBudgetPanel;
class FontCheck;
class FontService;

// The main window: a frame of child windows (the documents and the results window) with the
// menus, toolbar, font-size list and status bar from which every command starts. It holds the
// state of the run and hands it to the command groups (see CommandHooks).
class frmMain : public QMainWindow, public common::StatusSink
{
    Q_OBJECT
public:
    // What the window works with, worked out once by main() (or a test).
    struct Services
    {
        common::SettingsStore &settings;
        common::Prompts &prompts;
        common::ProgramFolder folder;
        FontService &fonts;
        QLocale locale = QLocale();
    };

    enum class Arrangement { Cascade, TileHorizontal, TileVertical, ArrangeIcons };

    explicit frmMain(Services services, QWidget *parent = nullptr);
    ~frmMain() override;

    // Loading: geometry and colour from the settings, fonts, the instruction list, Setup.cnf
    // and the results window. Runs once, before the window is first shown.
    void MDIForm_Load();

    CommandHooks &commands() { return m_hooks; }

    // For the command groups.
    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The active child window (the documents or the results window), or null.
    QMdiSubWindow *activeChild() const;
    // The rich text box rtfText of the active child window, or null.
    QTextEdit *activeTextBox() const;
    common::SessionState &state() { return m_state; }
    common::Prompts &prompts() const { return m_prompts; }
    common::StatusSink &statusSink() { return *this; }
    common::SettingsStore &settings() const { return m_settings; }
    const common::ProgramFolder &programFolder() const { return m_folder; }
    const compiler::InstructionTable &instructions() const { return m_instructions; }
    compiler::ProgramImage &image() { return m_image; }
    compiler::ProgramImage &receivedImage() { return m_receivedImage; }
    // Where the program in image() came from (its source map and document).
    compiler::CompiledProgram &compiledProgram() { return m_compiled; }
    QComboBox *CharDim() const { return m_charDim; }
    QToolBar *tbToolBar() const { return m_toolBar; }
    QAction *menuItem(const QString &name) const;
    // Puts the stand-in for a missing editor font in place, before a text box that may show
    // text in that font is made or takes text in (cheap once done).
    void prepareEditorFont() { m_editorFont.prepare(); }
    // The splash window, unloaded first when this window closes.
    void setSplash(QWidget *splash) { m_splash = splash; }

    // The status bar's code budget of the active document.
    CodeBudgetPanel *codeBudget() const { return m_codeBudget; }

    // A permanent panel of the status bar, left of the date.
    void addStatusPanel(QWidget *panel);

    // The status bar's text panel.
    void setStatusText(const QString &text) override;
    QString statusText() const;

    // The results window, made anew (with OutputBackColor and its layout) when it was closed.
    // The command groups get it, and the next two, as functions of their own.
    compiler::frmOutput *outputWindow();
    // Moves the results window behind every other child window, so that a document becomes
    // the active one.
    void sendOutputWindowBack();
    // Its frame in the child area, or null while it is closed.
    QMdiSubWindow *outputSubWindow() const;

    void Arrange(Arrangement arrangement);

public slots:
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileClose_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuEditUndo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditRedo_Click();
    void mnuEditSelectAll_Click();
    void mnuEditFind_Click();
    void mnuEditFindNext_Click();
    void mnuEditFindPrevious_Click();
    void mnuEditReplace_Click();
    void mnuEditGoToLine_Click();
    void mnuPrgCompile_Click();
    void mnuPrgDownload_Click();
    void mnuPrgUpload_Click();
    void mnuPrgVerify_Click();
    void mnuDebug_Click();
    void mnuPrgGetSource_Click();
    void mnuOptionCom1_Click();
    void mnuOptionCom2_Click();
    void mnuSettings_Click();
    void mnuOptionSyntax_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpAbout_Click();

    void tbToolBar_ButtonClick(QAction *button);
    void CharDim_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createToolBar();
    void createStatusBar();
    void updateWindowMenu();
    // Keeps a child window inside the visible part of the child area.
    void cascade(const QRect &area);
    static void fitIntoArea(QMdiSubWindow *w, const QRect &area);
    void updateClock();

    void correctForFrame();
    void layOutOutputAtStart();
    void MDIForm_Resize();
    void MDIForm_Unload();
    void readSetupFile();
    void loadInstructions();
    QStringList writeSetupFile();

    double twipsX(int pixels) const;
    double twipsY(int pixels) const;
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;

    common::SettingsStore &m_settings;
    common::Prompts &m_prompts;
    common::ProgramFolder m_folder;
    std::unique_ptr<FontCheck> m_fontCheck;
    EditorFontStandIn m_editorFont;

    common::SessionState m_state;
    compiler::InstructionTable m_instructions;
    compiler::ProgramImage m_image;
    compiler::ProgramImage m_receivedImage;
    compiler::CompiledProgram m_compiled;
    CommandHooks m_hooks;

    QMdiArea *m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_outputSub;
    QPointer<compiler::frmOutput> m_output;
    QPointer<QWidget> m_splash;
    QHash<QString, QAction *> m_items; // menu items by name
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListActions;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_charDim = nullptr;
    int m_extraStatusPanels = 0;
    QLabel *m_statusText = nullptr;
    CodeBudgetPanel *m_codeBudget = nullptr;
    QLabel *m_statusDate = nullptr;
    QLabel *m_statusTime = nullptr;
    QTimer *m_clock = nullptr;
    QList<QKeySequence> m_menuShortcuts;

    // the outer size the settings asked for, kept until the frame's margins are known
    QSize m_wantedOuterSize;
    // the stored measures and where they put the window: a measure the user did not change
    // is stored back as it was read, not as its rounding to pixels
    QRect m_loadedFrame;
    QRectF m_loadedTwips;
    bool m_loaded = false;
    bool m_unloaded = false;
};

} // namespace app
