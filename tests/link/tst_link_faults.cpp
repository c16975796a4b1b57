// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The faults of a real line, end to end over a pseudo-terminal: a silent device, short and late
// acknowledgements, a device that goes away in the middle of a Put.

#include "compiler/core/imagedump.h"
#include "tests/link/ptyrig.h"

#include <QElapsedTimer>
#include <QProcess>

using namespace linktest;
using namespace std::chrono_literals;
using devicelink::CommandOutcome;
using devicelink::QtSerialChannel;

class tst_LinkFaults : public QObject
{
    Q_OBJECT
private slots:
    void silentDeviceFailsAtTheFirstAcknowledgement();
    void acknowledgementMark_data();
    void acknowledgementMark();
    void lateAcknowledgementFails();
    void getThatTimedOutThenAPut();
    void silentDeviceFailsTheCompare();
    void deviceVanishingDuringAPut();
};

void tst_LinkFaults::silentDeviceFailsAtTheFirstAcknowledgement()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.setFaults(sim::Fault::Silent);
    QElapsedTimer clock;
    clock.start();
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    QVERIFY2(clock.elapsed() >= 990 && clock.elapsed() < 3000,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    QCOMPARE(rig.lastOutcome(), CommandOutcome::NoAnswer);
    // bytes 0 to 4 went out: five lines
    QCOMPARE(rig.log(), compiler::transferLogLines(kFrame.left(5)));
    QCOMPARE(rig.log().count("\r\n"), 5);
    QVERIFY(!QtSerialChannel::isHeld(rig.pty.slavePath()));
}

void tst_LinkFaults::acknowledgementMark_data()
{
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("mark at offset 0") << QByteArray::fromHex("3f00112233445566"
                                                             "77")
                                      << true;
    QTest::newRow("mark at offset 2") << QByteArray::fromHex("10023f00ff013e1003") << true;
    QTest::newRow("mark only at offset 1") << QByteArray::fromHex("103f00ff013e100300") << false;
    QTest::newRow("eight bytes only") << QByteArray::fromHex("10023f00ff013e10") << false;
}

void tst_LinkFaults::acknowledgementMark()
{
    QFETCH(QByteArray, ack);
    QFETCH(bool, accepted);
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    sim::SimConfig config;
    config.ack = ack;
    rig.device.setConfig(config);
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(),
             QStringList {accepted ? QStringLiteral("Verify OK")
                                   : QStringLiteral("Unable to connect with QZ300")});
    if (!accepted)
        QCOMPARE(rig.log(), compiler::transferLogLines(kFrame.left(5)));
}

void tst_LinkFaults::lateAcknowledgementFails()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.ackLate(1, 1500ms); // the second comes 1.5 s after its block
    rig.put(kFrame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    // the bytes up to that point were sent and logged; nothing was resent
    QCOMPARE(rig.log(), compiler::transferLogLines(kFrame.left(10)));
    QCOMPARE(rig.host.bytesReceived(), 10);
    QVERIFY(rig.device.storedFrame().isEmpty());
}

void tst_LinkFaults::getThatTimedOutThenAPut()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.setFaults(sim::Fault::Silent);
    QElapsedTimer clock;
    clock.start();
    rig.commands.get(1);
    QVERIFY(rig.waitForEnds());
    QVERIFY(clock.elapsed() >= 1990);
    QCOMPARE(rig.prompts.texts(),
             QStringList {QStringLiteral("Error: unable to connect with QZ300")});
    QCOMPARE(rig.lastOutcome(), CommandOutcome::NoAnswer);
    QVERIFY(rig.commands.receivedImage().isEmpty()); // a failed read leaves it as it was

    // at once a Put to a device that answers: it waits normally for its acknowledgements
    rig.device.setFaults({});
    rig.put(kFrame);
    QCOMPARE(rig.lastMessageAfter(2), QStringLiteral("Verify OK"));
}

void tst_LinkFaults::silentDeviceFailsTheCompare()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    rig.device.setFaults(sim::Fault::Silent);
    rig.compare(kFrame);
    QVERIFY(rig.waitForEnds());
    QCOMPARE(rig.prompts.texts(),
             QStringList {QStringLiteral("Unable to connect with QZ300 device")});
    QVERIFY(!QtSerialChannel::isHeld(rig.pty.slavePath()));
}

void tst_LinkFaults::deviceVanishingDuringAPut()
{
    PtyRig rig;
    SKIP_WITHOUT_PTY(rig);
    // the simulator as its own program, on port 2; its first acknowledgement comes late
    QProcess simulator;
    simulator.setProgram(QStringLiteral(QZ300_SIM));
    simulator.setArguments({QStringLiteral("--quiet"), QStringLiteral("--fault"),
                            QStringLiteral("late-ack"), QStringLiteral("--late-ack"),
                            QStringLiteral("0"), QStringLiteral("--late-ms"),
                            QStringLiteral("900")});
    simulator.start();
    QVERIFY2(simulator.waitForReadyRead(5000), qPrintable(simulator.errorString()));
    const QString simPath = QString::fromLocal8Bit(simulator.readLine()).trimmed();
    QVERIFY(simPath.startsWith(QStringLiteral("/dev/")));
    rig.commands.setPortMap(devicelink::PortMap(rig.pty.slavePath(), simPath));

    rig.put(kFrame, 2);
    QTest::qWait(200);
    QVERIFY(QtSerialChannel::isHeld(simPath));
    QElapsedTimer clock;
    clock.start();
    simulator.kill(); // unplugged in the middle of the wait
    simulator.waitForFinished(3000);
    QVERIFY(rig.waitForEnds());
    QVERIFY2(clock.elapsed() < 700,
             qPrintable(QString::number(clock.elapsed()))); // not the time-out
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    QVERIFY2(rig.status.last().startsWith(simPath + QStringLiteral(": ")),
             qPrintable(rig.status.last()));
    QVERIFY(!QtSerialChannel::isHeld(simPath));
    QCOMPARE(rig.log(), compiler::transferLogLines(kFrame.left(5)));

    // the tool goes on working
    rig.put(kFrame);
    QCOMPARE(rig.lastMessageAfter(2), QStringLiteral("Verify OK"));
}

QTEST_GUILESS_MAIN(tst_LinkFaults)
#include "tst_link_faults.moc"
