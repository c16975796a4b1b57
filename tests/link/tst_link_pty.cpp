// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Put, Get and Compare end to end: the commands on real serial port objects, talking to the
// simulated device over a pseudo-terminal.

#include "compiler/core/imagedump.h"
#include "tests/link/ptyrig.h"

#include <QDir>
#include <QElapsedTimer>

using namespace linktest;
using namespace std::chrono_literals;
using devicelink::CommandOutcome;
using devicelink::QtSerialChannel;
using devicelink::TransferCommand;

class tst_LinkPty : public QObject
{
    Q_OBJECT
private slots:
    void putThenCompareVerifies_data();
    void putThenCompareVerifies();
    void pacedAt9600Baud();
    void changedBodyIsABadProgram();
    void getHandsOverTheDeviceProgram_data();
    void getHandsOverTheDeviceProgram();
    void missingDeviceIsAnInvalidPort();
    void portHeldByTheDebugWindowIsBusy();
    void logThatCannotBeCreatedSendsNothing();
    void compileDuringAPutChangesNothingSent();
    void secondPutDuringAWaitLeavesTheFirstAlone();
    void exitDuringAWaitEndsCleanly();
};

void tst_LinkPty::putThenCompareVerifies_data()
{
    QTest::addColumn<int>("codeLength");
    QTest::addColumn<QList<int>>("acksAfter");
    // the device acknowledges after the right bytes only: had the tool waited after the
    // frame's last byte, the Put would have timed out
    QTest::newRow("L = 1, 10 bytes") << 1 << QList<int> {5};
    QTest::newRow("L = 6, 15 bytes") << 6 << QList<int> {5, 10};
    QList<int> all;
    for (int n = 5; n < 250; n += 5)
        all.append(n);
    QTest::newRow("L = 241, 250 bytes") << 241 << all;
}

void tst_LinkPty::putThenCompareVerifies()
{
    QFETCH(int, codeLength);
    QFETCH(QList<int>, acksAfter);
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    const QByteArray frame = frameOf(codeLength);
    rig.put(frame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Verify OK")});
    QCOMPARE(rig.lastOutcome(), CommandOutcome::Ok);
    QCOMPARE(rig.device.storedFrame(), frame);
    QCOMPARE(rig.device.lastFrameAcks(), acksAfter);
    // the log after the Put is what the compiler's own dump writes for the same image
    QCOMPARE(rig.log(), compiler::transferLogLines(frame));
    QVERIFY(!QtSerialChannel::isHeld(rig.pty.slavePath()));

    // and a Compare of its own
    rig.compare(frame);
    QCOMPARE(rig.lastMessageAfter(2), QStringLiteral("Verify OK"));
}

void tst_LinkPty::pacedAt9600Baud()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.host.setPaced(true);
    QElapsedTimer clock;
    clock.start();
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Verify OK")});
    // 15 + 2 × 9 + 9 + 265 bytes at about 1.04 ms each, plus the half second
    QVERIFY2(clock.elapsed() >= 500 + 300, qPrintable(QString::number(clock.elapsed())));
}

void tst_LinkPty::changedBodyIsABadProgram()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.setFaults(sim::Fault::ChangedBody);
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    // the Put itself went well; its Compare finds the body changed
    QCOMPARE(rig.device.storedFrame(), kFrame);
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Bad Program!")});
    QCOMPARE(rig.lastOutcome(), CommandOutcome::BadProgram);
}

void tst_LinkPty::getHandsOverTheDeviceProgram_data()
{
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("size");
    QTest::newRow("265 bytes") << 0 << 265;
    QTest::newRow("longer reply taken whole") << int(sim::Fault::LongReply) << 320;
    QTest::newRow("reply in two parts") << int(sim::Fault::SplitReply) << 265;
}

void tst_LinkPty::getHandsOverTheDeviceProgram()
{
    QFETCH(int, faults);
    QFETCH(int, size);
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.storeFrame(kFrame);
    rig.device.setFaults(sim::Faults::fromInt(faults));
    QByteArray handed;
    connect(&rig.commands, &devicelink::TransferCommands::programReceived, this,
            [&](const QByteArray &bytes) { handed = bytes; });
    rig.commands.get(1);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.lastOutcome(), CommandOutcome::Ok);
    QVERIFY(rig.prompts.texts().isEmpty());
    QCOMPARE(handed.size(), size);
    QCOMPARE(handed.left(kFrame.size()), kFrame);
    QCOMPARE(rig.commands.receivedImage(), handed);
}

void tst_LinkPty::missingDeviceIsAnInvalidPort()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.put(kFrame, 2);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(),
             QStringList({QStringLiteral("Invalid com port!, 8002"),
                          QStringLiteral("Unable to open com port")}));
    QCOMPARE(rig.lastOutcome(), CommandOutcome::PortNotOpened);
    QVERIFY2(rig.status.last().startsWith(QStringLiteral("/nonexistent/ttyQZ2: ")),
             qPrintable(rig.status.last()));
    QVERIFY(!QFile::exists(rig.logPath)); // no exchange took place
}

void tst_LinkPty::portHeldByTheDebugWindowIsBusy()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    // the debug window's own port object, opened on the same port through another spelling
    const QString link = rig.dir.filePath(QStringLiteral("COM1"));
    QVERIFY(QFile::link(rig.pty.slavePath(), link));
    QtSerialChannel debugPort;
    QCOMPARE(debugPort.open(devicelink::PortSpec {link}), devicelink::ChannelError::None);

    rig.put(kFrame);
    rig.commands.get(1);
    rig.compare(kFrame);
    QVERIFY(rig.waitForEnds(3));
    QCOMPARE(rig.prompts.texts(),
             QStringList({QStringLiteral("Com port is busy !, 8005"),
                          QStringLiteral("Unable to open com port"),
                          QStringLiteral("Com port is busy !, 8005"),
                          QStringLiteral("Unable to open com port"),
                          QStringLiteral("Com port is busy !, 8005"),
                          QStringLiteral("Unable  to open com port")}));
    QVERIFY(debugPort.isOpen()); // the refused commands closed nothing of the debug window's
    QCOMPARE(rig.host.bytesReceived(), 0);
    debugPort.close();
    rig.put(kFrame);
    QCOMPARE(rig.lastMessageAfter(4), QStringLiteral("Verify OK"));
}

void tst_LinkPty::logThatCannotBeCreatedSendsNothing()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    // the program folder is not writable: here, a folder stands where the log should be
    const QString blocked = rig.dir.filePath(QStringLiteral("readonly/QZ300VB.log"));
    QVERIFY(QDir().mkpath(blocked));
    rig.commands.setLogPath(blocked);
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    QVERIFY2(rig.status.last().startsWith(blocked + QStringLiteral(": ")),
             qPrintable(rig.status.last()));
    QTest::qWait(50);
    QCOMPARE(rig.host.bytesReceived(), 0); // no byte sent
    QVERIFY(!QtSerialChannel::isHeld(rig.pty.slavePath()));
}

void tst_LinkPty::compileDuringAPutChangesNothingSent()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.ackLate(0, 400ms); // late, but in time
    compiler::ProgramImage shared = compiler::ProgramImage::fromBytes(kFrame);
    rig.commands.put(shared, 1);
    // while the Put waits for its first acknowledgement, a Compile makes another program
    QTest::qWait(100);
    QVERIFY(rig.commands.isBusy());
    const QByteArray other = frameOf(3);
    shared = compiler::ProgramImage::fromBytes(other);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.device.storedFrame(), kFrame);
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Verify OK")});
    QCOMPARE(rig.log(), compiler::transferLogLines(kFrame));
}

void tst_LinkPty::secondPutDuringAWaitLeavesTheFirstAlone()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.ackLate(0, 400ms);
    rig.put(kFrame);
    QTest::qWait(100);
    // chosen again from the menu while the first waits: it fails at its own open …
    rig.put(frameOf(3));
    QVERIFY(rig.waitForEnds(1));
    QCOMPARE(rig.ends.first(), std::make_pair(TransferCommand::Put, CommandOutcome::PortNotOpened));
    QCOMPARE(rig.prompts.texts(),
             QStringList({QStringLiteral("Com port is busy !, 8005"),
                          QStringLiteral("Unable to open com port")}));
    // … and leaves the first one's port open
    QVERIFY(QtSerialChannel::isHeld(rig.pty.slavePath()));
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.lastOutcome(), CommandOutcome::Ok);
    QCOMPARE(rig.prompts.texts().last(), QStringLiteral("Verify OK"));
    QCOMPARE(rig.device.storedFrame(), kFrame);
}

void tst_LinkPty::exitDuringAWaitEndsCleanly()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.setFaults(sim::Fault::Silent);
    rig.put(kFrame);
    rig.commands.get(1); // refused: the Put holds the port
    QVERIFY(rig.waitForEnds(1));
    QTest::qWait(100);
    QVERIFY(QtSerialChannel::isHeld(rig.pty.slavePath()));
    rig.commands.cancelAll();
    QVERIFY(rig.waitForEnds(2));
    QCOMPARE(rig.lastOutcome(), CommandOutcome::Cancelled);
    QVERIFY(!QtSerialChannel::isHeld(rig.pty.slavePath()));
    QCOMPARE(rig.log(), compiler::transferLogLines(kFrame.left(5)));
    QVERIFY(QFile::remove(rig.logPath));
    const int shown = int(rig.prompts.shown.size());
    QTest::qWait(1200); // the time-out that would have come reaches nothing
    QCOMPARE(rig.prompts.shown.size(), shown);
}

QTEST_GUILESS_MAIN(tst_LinkPty)
#include "tst_link_pty.moc"
