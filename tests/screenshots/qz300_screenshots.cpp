// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300-screenshots: the README's pictures of the desktop tool, taken from the screen it runs on
// (scripts/screenshots.sh gives it a virtual display of its own and a simulated device).
//
//   qz300-screenshots --port DEVICE --out DIR [--folder DIR]
//
// It starts the tool as main() does (real start-up and wiring, a program folder and settings of
// its own, empty as at a first start), works through a session with the menus (open the example
// from a folder a user would keep it in, ~/qz300/examples, so that no temporary folder shows in
// a caption; compile it with a typing slip, put, get, debug) and saves one picture per step that
// the build can show: first-start.png, window-menu.png, compiled-listing.png, download-list.png,
// compare-report.png, syntax-colouring.png, debug-window.png, trend-window.png. Message boxes are
// answered by a script, so none stands in a picture.

#include "app/ui/commandwiring.h"
#include "app/ui/frmmain.h"
#include "app/ui/qtfontservice.h"
#include "app/ui/startup.h"
#include "common/programfolder.h"
#include "compiler/ui/frmoutput.h"
#include "debug/ui/dlgdout.h"
#include "debug/ui/dlgsetvalue.h"
#include "debug/ui/frmdebug.h"
#include "debug/ui/frmtrend.h"
#include "debug/ui/trendplot.h"
#include "tests/support/mdichild.h"
#include "tests/support/memorysettings.h"
#include "tests/support/scriptedprompts.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stderr);
}

// Lets the tool work for ms milliseconds, events and painting included.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        settle(20);
    return done();
}

// The picture of a screen area as the display shows it (with menus that stand above it).
bool shoot(const QRect &area, const QString &file)
{
    settle(300);
    QScreen *screen = QGuiApplication::primaryScreen();
    QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull() || !picture.save(file)) {
        say(QStringLiteral("qz300-screenshots: cannot save %1").arg(file));
        return false;
    }
    say(QStringLiteral("qz300-screenshots: %1").arg(file));
    return true;
}

// The command line: the device COM1 is on, where the pictures go, the program and the folder
// it is opened from.
struct Options
{
    bool hasPort = false; // without a device, no steps that need one
    QString port;
    QDir out;
    QString source;
    QString folder;
};

std::optional<Options> parseOptions(const QApplication &app)
{
    QCommandLineParser parser;
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("COM1 of the tool."),
                                        QStringLiteral("DEVICE"));
    const QCommandLineOption outOption(
        QStringLiteral("out"), QStringLiteral("Where the pictures go."), QStringLiteral("DIR"));
    const QCommandLineOption sourceOption(
        QStringLiteral("source"), QStringLiteral("The program to compile."), QStringLiteral("FILE"),
        QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs"));
    const QCommandLineOption folderOption(
        QStringLiteral("folder"),
        QStringLiteral(
            "The folder the program is opened from (made and emptied again if need be)."),
        QStringLiteral("DIR"), QDir::home().filePath(QStringLiteral("qz300/examples")));
    parser.addHelpOption();
    parser.addOptions({portOption, outOption, sourceOption, folderOption});
    parser.process(app);
    Options options {parser.isSet(portOption), parser.value(portOption),
                     QDir(parser.value(outOption)), parser.value(sourceOption),
                     parser.value(folderOption)};
    if (!parser.isSet(outOption) || !QDir().mkpath(options.out.path()))
        return std::nullopt;
    return options;
}

// A program folder of its own with COM1 on the device given, and the program where a user keeps
// it; what is made here goes again at the end.
class Workplace
{
public:
    explicit Workplace(const Options &options)
    {
        QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                    m_dir.filePath(QStringLiteral("Instrlist.txt")));
        if (options.hasPort) {
            QFile ports(m_dir.filePath(QStringLiteral("Ports.cnf")));
            if (ports.open(QIODevice::WriteOnly))
                ports.write("\"" + QFile::encodeName(options.port) + "\"\r\n");
        }
        const QDir folder(options.folder);
        for (QString missing = folder.absolutePath(); !QFileInfo::exists(missing);
             missing = QFileInfo(missing).absolutePath())
            m_made.prepend(missing);
        QDir().mkpath(folder.absolutePath());
        m_source = folder.absoluteFilePath(QFileInfo(options.source).fileName());
        m_sourceMade = !QFileInfo::exists(m_source);
        if (m_sourceMade)
            QFile::copy(options.source, m_source);
    }
    Workplace(const Workplace &) = delete;
    Workplace &operator=(const Workplace &) = delete;
    ~Workplace()
    {
        if (m_sourceMade)
            QFile::remove(m_source);
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            QDir().rmdir(*it); // only when nothing else came into it meanwhile
    }
    QString programFolder() const { return m_dir.path(); }
    const QString &source() const { return m_source; }

private:
    QTemporaryDir m_dir;
    QStringList m_made;
    QString m_source;
    bool m_sourceMade = false;
};

// An edit leaves the cursor after what it inserted: select that again for the next one.
void replace(QTextCursor &at, const QString &text)
{
    at.insertText(text);
    at.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, int(text.size()));
}

// The session with the tool, one picture per step.
class Session
{
public:
    Session(app::frmMain &main, testsupport::ScriptedPrompts &prompts, const Options &options,
            QString source)
        : m_main(main), m_prompts(prompts), m_options(options), m_source(std::move(source))
    {
    }

    void firstStart();
    void placeFrame();
    void compiledListing();
    void downloadList();
    void compareReport();
    void syntaxColouring();
    void windowMenu();
    void debugWindow();
    void end();
    int failures() const { return m_failures; }

private:
    QRect mainArea() const { return m_main.frameGeometry(); }
    bool hasPort() const { return m_options.hasPort; }
    void choose(const char16_t *item)
    {
        if (QAction *action = m_main.menuItem(QString::fromUtf16(item)))
            action->trigger();
        settle(100);
    }
    void take(const QRect &area, const char *name)
    {
        if (!shoot(area, m_options.out.filePath(QString::fromLatin1(name))))
            ++m_failures;
    }
    void trendWindow(debug::frmDebug &debugWindow);

    app::frmMain &m_main;
    testsupport::ScriptedPrompts &m_prompts;
    const Options &m_options;
    QString m_source;
    int m_failures = 0;
    QMdiSubWindow *m_program = nullptr;
    QTextEdit *m_programText = nullptr;
};

void Session::firstStart()
{
    take(mainArea(), "first-start.png");
}

// the frame at the top left corner, 900 x 660 pixels, room for the session's windows
void Session::placeFrame()
{
    const QRect frame = m_main.frameGeometry();
    const QRect inner = m_main.geometry();
    m_main.setGeometry(QRect(0, 0, 900, 660)
                           .marginsRemoved(QMargins(
                               inner.left() - frame.left(), inner.top() - frame.top(),
                               frame.right() - inner.right(), frame.bottom() - inner.bottom())));
    settle(300);
}

// the example opened, a word mistyped and compiled: the document and its listing in the
// results window, the line with the unknown word in red
void Session::compiledListing()
{
    m_prompts.files.enqueue(m_source);
    choose(u"mnuFileOpen");
    m_program = testsupport::childCaptioned(*m_main.mdiArea(), m_source);
    m_programText = m_program
        ? m_program->widget()->findChild<QTextEdit *>(QStringLiteral("rtfText"))
        : nullptr;
    QTextCursor slip
        = m_programText ? m_programText->document()->find(QStringLiteral("WAIT")) : QTextCursor();
    if (!slip.isNull())
        replace(slip, QStringLiteral("WIAT"));
    choose(u"mnuPrgCompile");
    if (testsupport::childCaptioned(*m_main.mdiArea(), QStringLiteral("Compiled list")))
        take(mainArea(), "compiled-listing.png");
    else
        say(QStringLiteral("qz300-screenshots: no compiled listing in this build; skipped"));
    // the slip put right and compiled again, for the device
    if (!slip.isNull()) {
        replace(slip, QStringLiteral("WAIT"));
        choose(u"mnuPrgCompile");
    }
}

// put on the device, then got back: the Download list
void Session::downloadList()
{
    if (!m_main.image().isCompiled() || !hasPort())
        return;
    const qsizetype before = m_prompts.shown.size();
    choose(u"mnuPrgUpload");
    waitFor([&] { return m_prompts.shown.size() > before; }, 15000);
    if (!m_prompts.texts().contains(QStringLiteral("Verify OK")))
        say(QStringLiteral("qz300-screenshots: the Put said: ") + m_prompts.texts().join(u" / "));
    choose(u"mnuPrgDownload");
    if (waitFor(
            [&] {
                return testsupport::childCaptioned(*m_main.mdiArea(),
                                                   QStringLiteral("Download list"))
                    != nullptr;
            },
            15000)) {
        m_main.mdiArea()->setActiveSubWindow(
            testsupport::childCaptioned(*m_main.mdiArea(), QStringLiteral("Download list")));
        take(mainArea(), "download-list.png");
    } else {
        say(QStringLiteral("qz300-screenshots: no Download list: ")
            + m_prompts.texts().join(u" / "));
    }
}

// one number changed and compiled, then Compare: "Bad Program!" and the report of what
// differs in the results window, each line naming its source line
void Session::compareReport()
{
    QTextCursor number = m_programText ? m_programText->document()->find(QStringLiteral("0,5 MUL"))
                                       : QTextCursor();
    if (!hasPort() || number.isNull())
        return;
    m_main.mdiArea()->setActiveSubWindow(m_program);
    replace(number, QStringLiteral("0,75 MUL"));
    m_programText->setTextCursor(number);
    choose(u"mnuPrgCompile");
    const qsizetype before = m_prompts.shown.size();
    choose(u"mnuPrgVerify");
    waitFor([&] { return m_prompts.shown.size() > before; }, 15000);
    settle(200);
    if (m_main.outputWindow()->windowTitle().startsWith(QStringLiteral("Compare report"))) {
        m_main.mdiArea()->setActiveSubWindow(m_main.outputSubWindow());
        take(mainArea(), "compare-report.png");
    } else {
        say(QStringLiteral("qz300-screenshots: no Compare report: ")
            + m_prompts.texts().join(u" / "));
    }
    replace(number, QStringLiteral("0,5 MUL"));
    choose(u"mnuPrgCompile");
}

// a program typed into a new document: coloured as the compiler reads it, the mistyped word
// underlined, the lines after STOP greyed, the caret's line and column on the status bar
void Session::syntaxColouring()
{
    choose(u"mnuFileNew");
    QTextEdit *typed = m_main.activeTextBox();
    if (!typed)
        return;
    typed->setPlainText(QStringLiteral("% blinks digital output 1 while analog input 1 is high\n"
                                       "LDAI1 LDK 12,5 CMPGT   % above 12.5 mA?\n"
                                       "LDK 1 STDOO1           % digital output 1 on\n"
                                       "WAIT 0.5 LDK &H0 STDO1\n"
                                       "STOP\n"
                                       "LDK 2 STAO1"));
    QTextCursor caret(typed->document()->findBlockByNumber(2));
    caret.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 2);
    typed->setTextCursor(caret);
    typed->setFocus();
    settle(300);
    take(mainArea(), "syntax-colouring.png");
    m_prompts.answers.enqueue(common::Button::Discard);
    choose(u"mnuFileClose");
}

// the Window menu open over the child windows, as a click on it opens it
void Session::windowMenu()
{
    auto *menu = m_main.menuBar()->findChild<QMenu *>(QStringLiteral("mnuWindow"));
    if (!menu)
        return;
    m_main.menuBar()->setActiveAction(menu->menuAction());
    settle(300);
    take(mainArea().united(menu->frameGeometry()), "window-menu.png");
    menu->hide();
    settle(100);
}

// the debug window, polling the device, beside the main window
void Session::debugWindow()
{
    if (!m_main.commands().debug || !hasPort())
        return;
    choose(u"mnuDebug");
    debug::frmDebug *debugWindow = nullptr;
    waitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<debug::frmDebug *>(w); d && d->isVisible())
                    debugWindow = d;
            }
            return debugWindow != nullptr;
        },
        5000);
    if (!debugWindow)
        return;
    // analog out 1 set to 10 mA and digital out 1 switched on, as a user does with SET
    const auto answer = [](const std::function<void(QWidget *)> &fill) {
        QTimer::singleShot(300, [fill] { fill(QApplication::activeModalWidget()); });
    };
    settle(1000);
    answer([](QWidget *dialog) {
        if (auto *d = qobject_cast<debug::dlgSetValue *>(dialog)) {
            d->txtMA()->setText(QStringLiteral("10"));
            d->buttOK()->click();
        }
    });
    debugWindow->buttSet(0)->click();
    answer([](QWidget *dialog) {
        if (auto *d = qobject_cast<debug::dlgDOUT *>(dialog)) {
            d->cbOptions()->setCurrentIndex(1);
            d->OKButton()->click();
        }
    });
    debugWindow->buttSetDO(0)->click();
    settle(3000); // a couple of passes over the fourteen channels
    take(debugWindow->frameGeometry(), "debug-window.png");
    trendWindow(*debugWindow);
    debugWindow->close();
}

// the trend of the session so far, the analog channels, register 1 and digital in 1, with the
// cursor on a moment in it
void Session::trendWindow(debug::frmDebug &debugWindow)
{
    settle(30000);
    debugWindow.ButtTrend()->click();
    debug::frmTrend *trend = debugWindow.trendWindow();
    if (!trend)
        return;
    // on the 1280 x 800 screen, over the main window
    trend->move(340, 100);
    trend->resize(900, 620);
    for (int c = 0; c < debug::kChannelCount; ++c)
        trend->channelBox(c)->setChecked(c < 6 || c == 6 || c == 10);
    settle(500);
    const QRect area = trend->plot()->plotArea();
    trend->plot()->setCursorTime(trend->plot()->timeAtX(area.left() + area.width() * 3 / 5));
    take(trend->frameGeometry(), "trend-window.png");
    trend->close();
}

// the session ends as the user ends it, keeping nothing of it
void Session::end()
{
    for (int i = 0; i < 8; ++i)
        m_prompts.answers.enqueue(common::Button::Discard);
    m_main.close();
    settle(200);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationName(QStringLiteral("QZ300"));
    const std::optional<Options> options = parseOptions(app);
    if (!options) {
        say(QStringLiteral("qz300-screenshots: --out DIR is needed"));
        return 2;
    }
    const Workplace workplace(*options);

    // an empty store: the window comes up as at a first start
    testsupport::MemorySettings settings;
    testsupport::ScriptedPrompts prompts;
    app::QtFontService fonts;
    const std::unique_ptr<app::frmMain> window = app::startUp(
        {settings, prompts, common::ProgramFolder::fixed(workplace.programFolder()), fonts},
        std::chrono::milliseconds(0), app::wireCommands);
    window->activateWindow();
    settle(500);

    Session session(*window, prompts, *options, workplace.source());
    session.firstStart();
    session.placeFrame();
    session.compiledListing();
    session.downloadList();
    session.compareReport();
    session.syntaxColouring();
    session.windowMenu();
    session.debugWindow();
    session.end();
    return session.failures() == 0 ? 0 : 1;
}
