// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/frmmain.h"

#include "app/core/fontcheck.h"
#include "app/core/mainsettings.h"
#include "app/core/outputlayout.h"
#include "app/core/setupfile.h"
#include "app/ui/artwork.h"
#include "app/ui/codebudgetpanel.h"
#include "common/messages.h"
#include "common/programfolder.h"
#include "common/prompts.h"
#include "common/regularfile.h"
#include "common/settingsstore.h"
#include "common/textfile.h"
#include "common/twips.h"
#include "compiler/ui/frmoutput.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

namespace app {

namespace {

constexpr auto kSetupFile = u"Setup.cnf";
constexpr auto kFontLog = u"QZ300.log";
// Setup.cnf holds two short lines; anything much larger is not one
constexpr qint64 kMaxSetupBytes = 64 * 1024;

QString fileName(const char16_t *name)
{
    return QString::fromUtf16(name);
}

bool onSomeScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return screens.isEmpty();
}

} // namespace

frmMain::frmMain(Services services, QWidget *parent)
    : QMainWindow(parent), m_settings(services.settings), m_prompts(services.prompts),
      m_folder(std::move(services.folder)),
      m_fontCheck(std::make_unique<FontCheck>(services.fonts, services.prompts,
                                              m_folder.writePath(fileName(kFontLog)),
                                              services.locale))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("QZ300"));
    setWindowIcon(applicationIcon());
    setLocale(services.locale);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);

    createActions();
    createToolBar();
    // the status bar measures the first text
    services.fonts.waitUntilReady();
    createStatusBar();
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { updateWindowMenu(); });

    // the menu items' shortcuts reach their commands even from a text box that has its own
    // binding for the key (Ctrl+C, Ctrl+V …)
    qApp->installEventFilter(this);
}

frmMain::~frmMain()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // the child windows go after this object's members: nothing may reach back into them
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // the code budget reads the instruction table, one of those members
    delete m_codeBudget;
    if (m_windowMenu)
        disconnect(m_windowMenu, nullptr, this, nullptr);
}

// --- twips at the widget boundary ---------------------------------------------------------

double frmMain::twipsX(int pixels) const
{
    return common::pixelsToTwips(pixels, logicalDpiX());
}

double frmMain::twipsY(int pixels) const
{
    return common::pixelsToTwips(pixels, logicalDpiY());
}

int frmMain::pixelsX(double twips) const
{
    return common::twipsToPixels(twips, logicalDpiX());
}

int frmMain::pixelsY(double twips) const
{
    return common::twipsToPixels(twips, logicalDpiY());
}

// --- loading --------------------------------------------------------------------------------

void frmMain::MDIForm_Load()
{
    if (m_loaded)
        return;
    MainSettings stored = readMainSettings(m_settings);

    // the outer measures, left, top, width, height
    QRect outer(pixelsX(stored.geometry.left), pixelsY(stored.geometry.top),
                pixelsX(stored.geometry.width), pixelsY(stored.geometry.height));
    // a window stored on a screen that is gone comes back where a first start puts it
    if (!onSomeScreen(outer)) {
        const MainGeometry defaults;
        stored.geometry.left = defaults.left;
        stored.geometry.top = defaults.top;
        outer.moveTopLeft(QPoint(pixelsX(defaults.left), pixelsY(defaults.top)));
    }
    move(outer.topLeft());
    m_wantedOuterSize = outer.size();
    m_loadedFrame = outer;
    m_loadedTwips = QRectF(stored.geometry.left, stored.geometry.top, stored.geometry.width,
                           stored.geometry.height);
    resize(outer.size() - (frameGeometry().size() - size()));

    // the results window's colour, as its text box takes it
    outputWindow()->setBackColor(stored.outputBackground);
    m_state.outputBackColor = m_output->backColor();

    m_state.docCount = 0;

    // size "10", applied to the active child if there is one
    m_charDim->setCurrentIndex(1);
    CharDim_Click();

    // the editor fonts; where Lucida Console is missing, its stand-in is chosen when a text
    // box first needs it (no text box at start names it)
    if (!checkEditorFonts(*m_fontCheck))
        m_editorFont.require();

    loadInstructions();
    readSetupFile();
    // the results window along the bottom, shown
    layOutOutputAtStart();
    m_outputSub->show();

    // every start talks on port 1
    m_state.comPort = 1;
    m_loaded = true;
}

void frmMain::loadInstructions()
{
    compiler::InstructionTable::LoadResult result = compiler::InstructionTable::loadFile(
        m_folder.readPath(common::kInstructionFile.toString()));
    m_instructions = std::move(result.table);
    if (!result.problems.isEmpty())
        m_prompts.showMessage(common::message(common::MessageId::InstructionListProblem,
                                              {result.problems.join(u'\n')}));
}

void frmMain::readSetupFile()
{
    const QString path = m_folder.readPath(fileName(kSetupFile));
    const common::RegularFileRead read = common::readRegularFile(path, kMaxSetupBytes);
    if (!read.ok && !read.exists)
        return;
    if (!read.ok) {
        setStatusText(QStringLiteral("%1 could not be read: %2").arg(path, read.problem));
        return;
    }
    const SetupFile setup = parseSetupFile(common::decodeText(read.bytes).text);
    if (setup.com1Checked) {
        m_items.value(QStringLiteral("mnuOptionCom1"))->setChecked(*setup.com1Checked);
        m_items.value(QStringLiteral("mnuOptionCom2"))->setChecked(!*setup.com1Checked);
    } else {
        setStatusText(QStringLiteral("%1: the first line is not #TRUE# or #FALSE#; the port items "
                                     "keep no check mark.")
                          .arg(path));
    }
    m_state.lastDir = setup.lastDir;
}

// --- the results window ---------------------------------------------------------------------

compiler::frmOutput *frmMain::outputWindow()
{
    // a window the user has just closed (hidden, its deletion still pending) counts as gone
    if (m_outputSub && m_output && !(m_loaded && m_outputSub->isHidden()))
        return m_output;
    auto *output = new compiler::frmOutput;
    output->setBackColor(m_state.outputBackColor);
    // a title bar without system menu or buttons: it cannot be closed, minimised or maximised
    m_outputSub = m_mdiArea->addSubWindow(
        output, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_outputSub->setObjectName(QStringLiteral("frmOutputFrame"));
    m_outputSub->setAttribute(Qt::WA_DeleteOnClose);
    m_outputSub->setSystemMenu(nullptr);
    m_output = output;
    if (m_loaded) {
        layOutOutputAtStart();
        m_outputSub->show();
    }
    return m_output;
}

void frmMain::layOutOutputAtStart()
{
    const QSize outer = frameGeometry().size();
    const OutputLayout l = startupOutputLayout(twipsX(outer.width()), twipsY(outer.height()));
    m_outputSub->setGeometry(m_outputSub->x(), pixelsY(l.windowTop),
                             qMax(0, pixelsX(l.windowWidth)), qMax(0, pixelsY(l.windowHeight)));
    m_output->rtfText()->resize(qMax(0, pixelsX(l.textWidth)), qMax(0, pixelsY(l.textHeight)));
}

void frmMain::MDIForm_Resize()
{
    if (!m_outputSub || !m_output || isMinimized())
        return;
    const QSize outer = frameGeometry().size();
    const OutputLayout l = resizedOutputLayout(twipsX(outer.width()), twipsY(outer.height()),
                                               twipsY(m_outputSub->height()));
    m_outputSub->move(m_outputSub->x(), pixelsY(l.windowTop));
    m_outputSub->resize(qMax(0, pixelsX(l.windowWidth)), qMax(0, pixelsY(l.windowHeight)));
    // the text box: the window's width less 100 twips by its full height, measured inside
    // the window's frame so that its last lines are never hidden below it; resizing the
    // window has the results window's own resize rule do exactly that
    if (m_outputSub->isHidden())
        m_output->rtfText()->resize(qMax(0, pixelsX(l.textWidth)), qMax(0, pixelsY(l.textHeight)));
}

void frmMain::sendOutputWindowBack()
{
    // sending it back is a use of it too: a closed results window is made again, behind the
    // documents (but not while the frame closes down)
    if (m_unloaded && !m_outputSub)
        return;
    outputWindow();
    if (m_mdiArea->currentSubWindow() == m_outputSub) {
        // the topmost other child takes its place as the active one
        const QList<QMdiSubWindow *> stack = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
            if (*it != m_outputSub && !(*it)->isHidden()) {
                m_mdiArea->setActiveSubWindow(*it);
                break;
            }
        }
    }
    m_outputSub->lower();
}

QMdiSubWindow *frmMain::outputSubWindow() const
{
    return m_outputSub;
}

QMdiSubWindow *frmMain::activeChild() const
{
    return m_mdiArea->currentSubWindow();
}

void frmMain::correctForFrame()
{
    // once shown the frame's margins are known (a window manager may add them later): the
    // stored measures are the outer ones, so the inner size is corrected once
    if (!isVisible() || !m_wantedOuterSize.isValid() || isMaximized() || isMinimized()
        || isFullScreen())
        return;
    const QSize margins = frameGeometry().size() - size();
    if (margins.isNull())
        return;
    const QSize wanted = m_wantedOuterSize - margins;
    m_wantedOuterSize = QSize();
    if (wanted != size())
        resize(wanted);
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    correctForFrame();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    correctForFrame();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    correctForFrame();
    MDIForm_Resize();
}

// --- unloading ------------------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        // documents with unsaved changes are asked about before anything is unloaded; the
        // user's Cancel keeps the program running as it was
        if (m_hooks.queryExit && !m_hooks.queryExit()) {
            event->ignore();
            return;
        }
        m_unloaded = true;
        // the frame closes its children first
        m_mdiArea->closeAllSubWindows();
        MDIForm_Unload();
    }
    event->accept();
}

void frmMain::MDIForm_Unload()
{
    // Each step runs even when one before it failed, so that a failure to unload a window or
    // to save the settings does not lose Setup.cnf too; the failures are shown once together.
    QStringList problems;
    const auto step = [&problems](const CommandHooks::Hook &hook) {
        try {
            hook();
        } catch (const std::exception &e) {
            // a failed allocation, or a window's own error while it unloads
            problems.append(QString::fromLocal8Bit(e.what()));
        }
    };

    if (m_splash)
        m_splash->close();
    step(m_hooks.unloadSettings);
    step(m_hooks.unloadAbout);
    step(m_hooks.unloadDebug);
    step(m_hooks.endTransfers);

    if (!isMinimized()) {
        const QRect frame = frameGeometry();
        MainSettings s;
        const auto keep = [](int now, int loaded, double loadedTwips, double nowTwips) {
            return now == loaded ? loadedTwips : nowTwips;
        };
        s.geometry = {keep(frame.x(), m_loadedFrame.x(), m_loadedTwips.x(), twipsX(frame.x())),
                      keep(frame.y(), m_loadedFrame.y(), m_loadedTwips.y(), twipsY(frame.y())),
                      keep(frame.width(), m_loadedFrame.width(), m_loadedTwips.width(),
                           twipsX(frame.width())),
                      keep(frame.height(), m_loadedFrame.height(), m_loadedTwips.height(),
                           twipsY(frame.height()))};
        s.outputBackground = m_state.outputBackColor;
        writeMainSettings(m_settings, s);
        if (!m_settings.sync())
            problems.append(
                QStringLiteral("The settings could not be written to the settings store."));
    }

    problems.append(writeSetupFile());
    if (!problems.isEmpty())
        m_prompts.showMessage(
            common::message(common::MessageId::RuntimeError, {problems.join(u'\n')}));
}

QStringList frmMain::writeSetupFile()
{
    const QString path = m_folder.writePath(fileName(kSetupFile));
    // nothing goes in place of a FIFO or a device (a link to /dev/zero) standing there
    if (const std::optional<QString> kind = common::notARegularFile(path))
        return {QStringLiteral("%1 is %2").arg(path, *kind)};
    QSaveFile file(path);
    const QByteArray bytes
        = formatSetupFile(m_items.value(QStringLiteral("mnuOptionCom1"))->isChecked(),
                          m_state.lastDir)
              .toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {QStringLiteral("%1: %2").arg(path, file.errorString())};
    return {};
}

// --- status bar -----------------------------------------------------------------------------

void frmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    // permanent panels: a menu's hover text never erases them
    m_statusText = new QLabel(bar);
    m_statusText->setObjectName(QStringLiteral("sbStatusBarText"));
    m_statusText->setTextFormat(Qt::PlainText);
    m_statusText->setMinimumWidth(1);
    m_statusDate = new QLabel(bar);
    m_statusDate->setObjectName(QStringLiteral("sbStatusBarDate"));
    m_statusTime = new QLabel(bar);
    m_statusTime->setObjectName(QStringLiteral("sbStatusBarTime"));
    for (QLabel *panel : {m_statusDate, m_statusTime}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
    }
    m_statusText->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addPermanentWidget(m_statusText, 1);
    m_codeBudget = new CodeBudgetPanel(*m_mdiArea, m_instructions, bar);
    bar->addPermanentWidget(m_codeBudget);
    bar->addPermanentWidget(m_statusDate);
    bar->addPermanentWidget(m_statusTime);
    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("sbStatusBarClock"));
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, [this] { updateClock(); });
    m_clock->start();
    updateClock();
}

void frmMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_statusDate->setText(locale().toString(now.date(), QLocale::ShortFormat));
    m_statusTime->setText(locale().toString(now.time(), QLocale::ShortFormat));
}

void frmMain::addStatusPanel(QWidget *panel)
{
    // after the text panel and the panels added before, before the date and the time
    statusBar()->insertPermanentWidget(1 + m_extraStatusPanels++, panel);
}

void frmMain::setStatusText(const QString &text)
{
    m_statusText->setText(text);
}

QString frmMain::statusText() const
{
    return m_statusText->text();
}

} // namespace app
