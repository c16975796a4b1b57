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
#include "tests/support/memorysettings.h"
#include "tests/support/scriptedprompts.h"

#include <cstdio>
#include <functional>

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

QMdiSubWindow *childCaptioned(app::frmMain &main, const QString &start)
{
    const auto children = main.mdiArea()->subWindowList();
    for (QMdiSubWindow *child : children) {
        if (child->windowTitle().startsWith(start))
            return child;
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QZ300"));
    QCoreApplication::setApplicationName(QStringLiteral("QZ300"));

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
    const QDir out(parser.value(outOption));
    if (!parser.isSet(outOption) || !QDir().mkpath(out.path())) {
        say(QStringLiteral("qz300-screenshots: --out DIR is needed"));
        return 2;
    }

    // a program folder of its own, COM1 on the device given
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                dir.filePath(QStringLiteral("Instrlist.txt")));
    if (parser.isSet(portOption)) {
        QFile ports(dir.filePath(QStringLiteral("Ports.cnf")));
        if (ports.open(QIODevice::WriteOnly))
            ports.write("\"" + QFile::encodeName(parser.value(portOption)) + "\"\r\n");
    }
    // the program where a user keeps it; what is made here goes again at the end
    const QDir folder(parser.value(folderOption));
    QStringList made;
    for (QString missing = folder.absolutePath(); !QFileInfo::exists(missing);
         missing = QFileInfo(missing).absolutePath())
        made.prepend(missing);
    QDir().mkpath(folder.absolutePath());
    const QString source
        = folder.absoluteFilePath(QFileInfo(parser.value(sourceOption)).fileName());
    const bool sourceMade = !QFileInfo::exists(source);
    if (sourceMade)
        QFile::copy(parser.value(sourceOption), source);

    // an empty store: the window comes up as at a first start
    testsupport::MemorySettings settings;
    testsupport::ScriptedPrompts prompts;
    app::QtFontService fonts;
    const std::unique_ptr<app::frmMain> window
        = app::startUp({settings, prompts, common::ProgramFolder::fixed(dir.path()), fonts},
                       std::chrono::milliseconds(0), app::wireCommands);
    app::frmMain &main = *window;
    main.activateWindow();
    settle(500);
    const auto mainArea = [&main] { return main.frameGeometry(); };
    const auto choose = [&main](const char16_t *item) {
        if (QAction *action = main.menuItem(QString::fromUtf16(item)))
            action->trigger();
        settle(100);
    };
    int failures = 0;
    const auto take = [&](const QRect &area, const char *name) {
        if (!shoot(area, out.filePath(QString::fromLatin1(name))))
            ++failures;
    };

    take(mainArea(), "first-start.png");

    // then the frame at the top left corner, 900 x 660 pixels, room for the session's windows
    const QRect frame = main.frameGeometry();
    const QRect inner = main.geometry();
    main.setGeometry(QRect(0, 0, 900, 660)
                         .marginsRemoved(QMargins(
                             inner.left() - frame.left(), inner.top() - frame.top(),
                             frame.right() - inner.right(), frame.bottom() - inner.bottom())));
    settle(300);

    // the example opened, a word mistyped and compiled: the document and its listing in the
    // results window, the line with the unknown word in red
    prompts.files.enqueue(source);
    choose(u"mnuFileOpen");
    QMdiSubWindow *program = childCaptioned(main, source);
    QTextEdit *programText
        = program ? program->widget()->findChild<QTextEdit *>(QStringLiteral("rtfText")) : nullptr;
    QTextCursor slip
        = programText ? programText->document()->find(QStringLiteral("WAIT")) : QTextCursor();
    // an edit leaves the cursor after what it inserted: select that again for the next one
    const auto replace = [](QTextCursor &at, const QString &text) {
        at.insertText(text);
        at.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, int(text.size()));
    };
    if (!slip.isNull())
        replace(slip, QStringLiteral("WIAT"));
    choose(u"mnuPrgCompile");
    if (childCaptioned(main, QStringLiteral("Compiled list")))
        take(mainArea(), "compiled-listing.png");
    else
        say(QStringLiteral("qz300-screenshots: no compiled listing in this build; skipped"));
    // the slip put right and compiled again, for the device
    if (!slip.isNull()) {
        replace(slip, QStringLiteral("WAIT"));
        choose(u"mnuPrgCompile");
    }

    // put on the device, then got back: the Download list
    if (main.image().isCompiled() && parser.isSet(portOption)) {
        const qsizetype before = prompts.shown.size();
        choose(u"mnuPrgUpload");
        waitFor([&] { return prompts.shown.size() > before; }, 15000);
        if (!prompts.texts().contains(QStringLiteral("Verify OK")))
            say(QStringLiteral("qz300-screenshots: the Put said: ") + prompts.texts().join(u" / "));
        choose(u"mnuPrgDownload");
        if (waitFor(
                [&] { return childCaptioned(main, QStringLiteral("Download list")) != nullptr; },
                15000)) {
            main.mdiArea()->setActiveSubWindow(
                childCaptioned(main, QStringLiteral("Download list")));
            take(mainArea(), "download-list.png");
        } else {
            say(QStringLiteral("qz300-screenshots: no Download list: ")
                + prompts.texts().join(u" / "));
        }
    }

    // one number changed and compiled, then Compare: "Bad Program!" and the report of what
    // differs in the results window, each line naming its source line
    QTextCursor number
        = programText ? programText->document()->find(QStringLiteral("0,5 MUL")) : QTextCursor();
    if (parser.isSet(portOption) && !number.isNull()) {
        main.mdiArea()->setActiveSubWindow(program);
        replace(number, QStringLiteral("0,75 MUL"));
        programText->setTextCursor(number);
        choose(u"mnuPrgCompile");
        const qsizetype before = prompts.shown.size();
        choose(u"mnuPrgVerify");
        waitFor([&] { return prompts.shown.size() > before; }, 15000);
        settle(200);
        if (main.outputWindow()->windowTitle().startsWith(QStringLiteral("Compare report"))) {
            main.mdiArea()->setActiveSubWindow(main.outputSubWindow());
            take(mainArea(), "compare-report.png");
        } else {
            say(QStringLiteral("qz300-screenshots: no Compare report: ")
                + prompts.texts().join(u" / "));
        }
        replace(number, QStringLiteral("0,5 MUL"));
        choose(u"mnuPrgCompile");
    }

    // a program typed into a new document: coloured as the compiler reads it, the mistyped word
    // underlined, the lines after STOP greyed, the caret's line and column on the status bar
    choose(u"mnuFileNew");
    if (QTextEdit *typed = main.activeTextBox()) {
        typed->setPlainText(
            QStringLiteral("% blinks digital output 1 while analog input 1 is high\n"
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
        prompts.answers.enqueue(common::Button::Discard);
        choose(u"mnuFileClose");
    }

    // the Window menu open over the child windows, as a click on it opens it
    if (auto *windowMenu = main.menuBar()->findChild<QMenu *>(QStringLiteral("mnuWindow"))) {
        main.menuBar()->setActiveAction(windowMenu->menuAction());
        settle(300);
        take(mainArea().united(windowMenu->frameGeometry()), "window-menu.png");
        windowMenu->hide();
        settle(100);
    }

    // the debug window, polling the device, beside the main window
    if (main.commands().debug && parser.isSet(portOption)) {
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
        if (debugWindow) {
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

            // the trend of the session so far, the analog channels, register 1 and digital in 1,
            // with the cursor on a moment in it
            settle(30000);
            debugWindow->ButtTrend()->click();
            if (debug::frmTrend *trend = debugWindow->trendWindow()) {
                // on the 1280 x 800 screen, over the main window
                trend->move(340, 100);
                trend->resize(900, 620);
                for (int c = 0; c < debug::kChannelCount; ++c)
                    trend->channelBox(c)->setChecked(c < 6 || c == 6 || c == 10);
                settle(500);
                const QRect area = trend->plot()->plotArea();
                trend->plot()->setCursorTime(
                    trend->plot()->timeAtX(area.left() + area.width() * 3 / 5));
                take(trend->frameGeometry(), "trend-window.png");
                trend->close();
            }
            debugWindow->close();
        }
    }

    // the session ends as the user ends it, keeping nothing of it
    for (int i = 0; i < 8; ++i)
        prompts.answers.enqueue(common::Button::Discard);
    main.close();
    settle(200);
    if (sourceMade)
        QFile::remove(source);
    for (auto it = made.crbegin(); it != made.crend(); ++it)
        QDir().rmdir(*it); // only when nothing else came into it meanwhile
    return failures == 0 ? 0 : 1;
}
