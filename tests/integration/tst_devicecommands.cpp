// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The main window's device commands as the user reaches them, through the menus, on real
// serial port objects: a simulated device behind a pseudo-terminal stands in for COM1
// (Ports.cnf in the program folder points there).

#include "app/ui/commandwiring.h"
#include "app/ui/devicecommands.h"
#include "compiler/ui/frmoutput.h"
#include "debug/core/debugmonitor.h"
#include "debug/ui/frmdebug.h"
#include "link/core/transfercommands.h"
#include "link/serial/qtserialchannel.h"
#include "tests/app/mainwindowfixture.h"
#include "tests/support/ptyskip.h"
#include "tools/sim/monitoradapter.h"
#include "tools/sim/pty/pseudoterminal.h"
#include "tools/sim/simdevice.h"
#include "tools/sim/simhost.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using devicelink::CommandOutcome;
using devicelink::QtSerialChannel;

namespace {

// The desktop tool in a temporary program folder, with the simulated device on COM1.
struct Rig
{
    Rig() : host(pty.masterFd(), device)
    {
        device.setMonitorHandler(&monitor);
        fixture.writeFile(u"Ports.cnf",
                          "\"" + pty.slavePath().toUtf8() + "\"\r\n\"/nonexistent/ttyQZ2\"\r\n");
    }
    bool isValid() const { return pty.isValid(); }

    app::frmMain &start()
    {
        app::frmMain &main = fixture.start(app::wireCommands);
        device_ = main.findChild<app::DeviceCommands *>();
        QObject::connect(&device_->transfers(), &devicelink::TransferCommands::finished,
                         &device_->transfers(),
                         [this](devicelink::TransferCommand, CommandOutcome o) { ends.append(o); });
        return main;
    }

    void choose(const char16_t *item)
    {
        fixture.main->menuItem(QString::fromUtf16(item))->trigger();
    }

    // The example program, opened and compiled through the menus.
    void compileExample()
    {
        fixture.prompts.files.enqueue(QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs"));
        choose(u"mnuFileOpen");
        choose(u"mnuPrgCompile");
        QVERIFY(fixture.main->image().isCompiled());
        fixture.prompts.shown.clear();
    }

    // The example compiled, and the device holding its program; the windows open now are the
    // ones windowsOpened() does not count.
    void exampleOnTheDevice()
    {
        compileExample();
        QVERIFY(device.storeFrame(fixture.main->image().frameBytes()));
        windowsBefore = windowCount();
    }

    qsizetype windowCount() const { return fixture.main->mdiArea()->subWindowList().size(); }
    qsizetype windowsOpened() const { return windowCount() - windowsBefore; }

    // Waits until n commands have ended.
    bool waitForEnds(qsizetype n, int ms = 8000)
    {
        return QTest::qWaitFor([this, n] { return ends.size() >= n; }, ms);
    }

    QStringList texts() const { return fixture.prompts.texts(); }
    bool portHeld() const { return QtSerialChannel::isHeld(pty.slavePath()); }

    sim::PseudoTerminal pty;
    sim::SimDevice device;
    sim::MonitorAdapter monitor;
    sim::SimHost host;
    apptest::MainWindowFixture fixture;
    app::DeviceCommands *device_ = nullptr;
    QList<CommandOutcome> ends;
    qsizetype windowsBefore = 0;
};

QStringList linesOf(const QMdiSubWindow *child)
{
    return child->widget()->findChild<QTextEdit *>(u"rtfText"_s)->toPlainText().split(u'\n');
}

} // namespace

#define START(rig)                                                                                 \
    SKIP_WITHOUT_PTY(rig);                                                                         \
    (rig).start()

class tst_DeviceCommands : public QObject
{
    Q_OBJECT
private slots:
    void putThenCompare();
    void getOpensTheDownloadList();
    void compareReportLeadsToTheSourceLine();
    void getSourceOpensADocumentThatCompilesBack();
    void getWhileGetSourceWaits();
    void debugWindowHoldsThePort();
    void closingTheMainWindowUnloadsTheDebugWindow();
    void deviceGoneWhileTheDebugWindowPolls();
    void exitDuringATransferWait();
    void portMapProblemsShownOnce();
};

void tst_DeviceCommands::putThenCompare()
{
    Rig rig;
    START(rig);
    rig.compileExample();

    rig.choose(u"mnuPrgUpload");
    QVERIFY(rig.waitForEnds(1));
    // the Put's own Compare
    QCOMPARE(rig.texts(), QStringList {u"Verify OK"_s});
    QCOMPARE(rig.device.storedFrame(), rig.fixture.main->image().frameBytes());
    // the transfer log in the program folder holds every byte sent, one line each
    QCOMPARE(rig.fixture.readFile(u"QZ300VB.log").count("\r\n"),
             rig.fixture.main->image().frameBytes().size());
    // Compare filled ReceivedImage
    QCOMPARE(rig.fixture.main->receivedImage().code(), rig.fixture.main->image().code());

    rig.choose(u"mnuPrgVerify");
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.texts(), (QStringList {u"Verify OK"_s, u"Verify OK"_s}));
    QVERIFY(!rig.portHeld());
    QVERIFY(!QApplication::overrideCursor());
}

// A program put, one number changed and compiled: Compare says "Bad Program!", then the
// results window names the line and both values; a double-click on it puts the caret there.
void tst_DeviceCommands::compareReportLeadsToTheSourceLine()
{
    Rig rig;
    START(rig);
    rig.exampleOnTheDevice();
    QMdiSubWindow *document = rig.fixture.main->activeChild();
    auto *box = document->widget()->findChild<QTextEdit *>(u"rtfText"_s);
    QTextCursor found = box->document()->find(u"0,5 MUL"_s);
    QVERIFY(!found.isNull());
    found.insertText(u"0,75 MUL"_s);
    box->moveCursor(QTextCursor::Start);
    rig.choose(u"mnuPrgCompile");
    rig.fixture.prompts.shown.clear();
    const QString status = rig.fixture.main->statusText();

    rig.choose(u"mnuPrgVerify");
    QVERIFY(rig.waitForEnds(1));
    QCOMPARE(rig.texts(), QStringList {u"Bad Program!"_s});
    compiler::frmOutput *output = rig.fixture.main->outputWindow();
    QCOMPARE(output->windowTitle(), u"Compare report -> "_s + document->windowTitle());
    const QStringList lines = output->rtfText()->toPlainText().split(u'\n');
    QCOMPARE(lines.value(0), u"Checksum: compiled 06 D5, on the device 06 95"_s);
    QCOMPARE(lines.value(1),
             u"Line 6, \"0,75\" at byte 7: compiled 6E 00 00 40 3F, on the device "
             u"6E 00 00 00 3F = 5.0E-01"_s);
    QCOMPARE(rig.fixture.main->statusText(), status);

    // the frame's own line leads nowhere; the element's line to line 6 of the document
    QVERIFY(!output->followSourceLink(0));
    rig.fixture.main->sendOutputWindowBack();
    rig.fixture.main->mdiArea()->setActiveSubWindow(rig.fixture.main->outputSubWindow());
    QTextCursor second(output->rtfText()->document()->findBlockByNumber(1));
    const QPoint at = output->rtfText()->cursorRect(second).center();
    QTest::mouseDClick(output->rtfText()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(rig.fixture.main->activeChild(), document);
    QCOMPARE(box->textCursor().blockNumber(), 5);
    QCOMPARE(box->textCursor().positionInBlock(), 0);
}

// The source read back from the device opens as a new document that compiles to the device's
// program: Compare then says "Verify OK".
void tst_DeviceCommands::getSourceOpensADocumentThatCompilesBack()
{
    Rig rig;
    START(rig);
    rig.compileExample();
    const QByteArray frame = rig.fixture.main->image().frameBytes();
    QVERIFY(rig.device.storeFrame(frame));
    rig.fixture.main->image() = {};

    rig.choose(u"mnuPrgGetSource");
    QVERIFY(rig.waitForEnds(1));
    QCOMPARE(rig.texts(), QStringList());
    QMdiSubWindow *source = rig.fixture.main->activeChild();
    QVERIFY(source);
    QVERIFY2(source->windowTitle().startsWith(u"New Document "), qPrintable(source->windowTitle()));
    QCOMPARE(linesOf(source).mid(0, 4), (QStringList {u"LDAI1"_s, u"LDK"_s, u"0.5"_s, u"MUL"_s}));

    rig.choose(u"mnuPrgCompile");
    QCOMPARE(rig.texts(), QStringList());
    QCOMPARE(rig.fixture.main->image().frameBytes(), frame);
    rig.choose(u"mnuPrgVerify");
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.texts(), QStringList {u"Verify OK"_s});
}

// A Get chosen while Get source waits finds the port held; the waiting one still makes its
// source document, and no Download list opens.
void tst_DeviceCommands::getWhileGetSourceWaits()
{
    Rig rig;
    START(rig);
    rig.exampleOnTheDevice();

    rig.choose(u"mnuPrgGetSource");
    rig.choose(u"mnuPrgDownload");
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.ends, (QList<CommandOutcome> {CommandOutcome::PortNotOpened, CommandOutcome::Ok}));
    QCOMPARE(rig.windowsOpened(), 1);
    QVERIFY(rig.fixture.main->activeChild()->windowTitle().startsWith(u"New Document "));
}

void tst_DeviceCommands::getOpensTheDownloadList()
{
    Rig rig;
    START(rig);
    rig.exampleOnTheDevice();

    rig.choose(u"mnuPrgDownload");
    QVERIFY(rig.waitForEnds(1));
    QCOMPARE(rig.ends.last(), CommandOutcome::Ok);
    QCOMPARE(rig.texts(), QStringList());
    QCOMPARE(rig.windowsOpened(), 1);
    QMdiSubWindow *list = rig.fixture.main->activeChild();
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), u"Download list"_s);
    QVERIFY(list->widget()->findChild<QTextEdit *>(u"rtfText"_s)->isVisible());
    QCOMPARE(rig.fixture.main->receivedImage().code(), rig.fixture.main->image().code());

    // the example program, element by element, up to its STOP
    QStringList lines = linesOf(list);
    QVERIFY2(lines.value(0).endsWith(u"  Disassemblato"), qPrintable(lines.value(0)));
    QCOMPARE(lines.takeLast(), QString()); // every line ends with a line end
    lines.removeFirst();
    const QStringList expected {u"LDAI1"_s,   u"LDK"_s,     u"5.0E-01"_s, u"MUL"_s,  u"STAO1"_s,
                                u"LDK"_s,     u"1.0E+00"_s, u"STDO1"_s,   u"WAIT"_s, u"5.0E-01"_s,
                                u"LDK"_s,     u"0.0E+00"_s, u"STDO1"_s,   u"LDR1"_s, u"LDK"_s,
                                u"1.0E+00"_s, u"ADD"_s,     u"STR1"_s,    u"STOP"_s};
    QCOMPARE(lines, expected);

    // the compiler refuses it, and it closes without a question about its text
    rig.choose(u"mnuPrgCompile");
    QCOMPARE(rig.texts(), QStringList {u"Unable to compile this file"_s});
    const QPointer<QMdiSubWindow> gone(list);
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QCOMPARE(rig.texts(), QStringList {u"Unable to compile this file"_s});
}

void tst_DeviceCommands::debugWindowHoldsThePort()
{
    Rig rig;
    START(rig);
    rig.compileExample();

    rig.choose(u"mnuDebug");
    const QPointer<debug::frmDebug> window = rig.device_->debugWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(rig.portHeld());
    // it polls the device on COM1: the channels come in
    QTRY_VERIFY_WITH_TIMEOUT(!window->txtDataField(0)->text().isEmpty(), 5000);
    // shown again it is the same window, still polling
    rig.choose(u"mnuDebug");
    QCOMPARE(rig.device_->debugWindow(), window.data());

    rig.choose(u"mnuPrgUpload");
    QVERIFY(rig.waitForEnds(1));
    QCOMPARE(rig.ends.last(), CommandOutcome::PortNotOpened);
    QCOMPARE(rig.texts(),
             (QStringList {u"Com port is busy !, 8005"_s, u"Unable to open com port"_s}));
    QVERIFY(rig.device.storedFrame().isEmpty());
    QVERIFY(window->monitor()->isPortOpen()); // the failed open left the window's port alone

    QTest::mouseClick(window->ButtClose(), Qt::LeftButton);
    QVERIFY(!rig.portHeld());
    QTRY_VERIFY_WITH_TIMEOUT(!window, 2000);
    QVERIFY(!rig.device_->debugWindow());

    rig.choose(u"mnuPrgUpload");
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.texts().last(), u"Verify OK"_s);
    QCOMPARE(rig.device.storedFrame(), rig.fixture.main->image().frameBytes());
}

void tst_DeviceCommands::closingTheMainWindowUnloadsTheDebugWindow()
{
    Rig rig;
    START(rig);
    rig.choose(u"mnuDebug");
    const QPointer<debug::frmDebug> window = rig.device_->debugWindow();
    QVERIFY(window && rig.portHeld());

    rig.choose(u"mnuFileExit");
    QVERIFY(!rig.portHeld());
    QVERIFY(!window || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // nothing is left on the screen: the program ends
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.cbegin(), windows.cend(),
                         [](const QWidget *w) { return w->isVisible(); }));
}

void tst_DeviceCommands::deviceGoneWhileTheDebugWindowPolls()
{
    Rig rig;
    START(rig);
    rig.choose(u"mnuDebug");
    const QPointer<debug::frmDebug> window = rig.device_->debugWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(!window->txtDataField(0)->text().isEmpty(), 5000);

    // the line goes dead: the port reports it once and the window says what the system said
    rig.host.stop();
    rig.pty.closeMaster();
    QTRY_VERIFY_WITH_TIMEOUT(!window->monitor()->isStarted(), 5000);
    QVERIFY2(window->statusText().startsWith(rig.pty.slavePath() + u": "_s),
             qPrintable(window->statusText()));
    QVERIFY(!window->monitor()->isTimerEnabled());
    QVERIFY(!rig.portHeld());
    QVERIFY(window->isVisible());
    QCOMPARE(rig.texts(), QStringList());

    // closed and chosen again, the window tries the port anew (and says when it cannot)
    QTest::mouseClick(window->ButtClose(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window, 2000);
    rig.choose(u"mnuDebug");
    const QPointer<debug::frmDebug> again = rig.device_->debugWindow();
    QVERIFY(again && again != window);
    QVERIFY(again->isVisible());
    // the device path went with the line
    QCOMPARE(rig.texts(), QStringList {u"Invalid com port!, 8002"_s});
    QVERIFY2(again->statusText().startsWith(rig.pty.slavePath() + u": "_s),
             qPrintable(again->statusText()));
}

void tst_DeviceCommands::exitDuringATransferWait()
{
    Rig rig;
    START(rig);
    rig.compileExample();
    rig.device.setFaults(sim::Fault::Silent);

    rig.choose(u"mnuPrgUpload");
    QTest::qWait(200); // waiting for the first acknowledgement
    QVERIFY(rig.portHeld());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    rig.choose(u"mnuFileExit");
    QCOMPARE(rig.ends, QList<CommandOutcome> {CommandOutcome::Cancelled});
    QVERIFY(!rig.portHeld());
    QVERIFY(!QApplication::overrideCursor());
    // the log is closed with the five bytes sent before the wait
    QCOMPARE(rig.fixture.readFile(u"QZ300VB.log").count("\r\n"), 5);
    // the time-out would have come by now: nothing more happens, nothing is shown
    QTest::qWait(1200);
    QCOMPARE(rig.texts(), QStringList());
    rig.fixture.main.reset();
}

void tst_DeviceCommands::portMapProblemsShownOnce()
{
    Rig rig;
    if (!rig.isValid())
        QSKIP("no pseudo-terminal");
    rig.fixture.writeFile(u"Ports.cnf",
                          "\"" + rig.pty.slavePath().toUtf8()
                              + "\"\r\n\"/dev/null\"\r\n\"/dev/extra\"\r\n");
    rig.start();
    QTest::qWait(50);
    QCOMPARE(rig.texts().size(), 1);
    QVERIFY2(rig.texts().constFirst().contains(u"Ports.cnf"), qPrintable(rig.texts().constFirst()));
    QTest::qWait(50);
    QCOMPARE(rig.texts().size(), 1);
    // the ports it could read are used
    QCOMPARE(rig.device_->portSpec().devicePath, rig.pty.slavePath());
}

QTEST_MAIN(tst_DeviceCommands)
#include "tst_devicecommands.moc"
