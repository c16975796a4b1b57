// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/comport.h"
#include "tests/support/memorychannel.h"
#include "tests/support/recordingstatus.h"
#include "tests/support/scriptedprompts.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace devicelink;

class tst_ComPort : public QObject
{
    Q_OBJECT
private slots:
    void openFailureShowsTheNumberAndTheDescription();
    void notPermittedSaysHowToJoinTheGroup();
    void waitSecondsProcessesEvents();
};

void tst_ComPort::notPermittedSaysHowToJoinTheGroup()
{
    testsupport::MemoryChannel channel;
    testsupport::ScriptedPrompts prompts;
    testsupport::RecordingStatus status;
    channel.openResult = ChannelError::NoPermission;
    channel.openErrorString = QStringLiteral("/dev/ttyUSB0: Permission denied");
    QVERIFY(!OpenComPort(channel, QStringLiteral("/dev/ttyUSB0"), prompts, status));
    // the box keeps its text; the status bar says what the system said, then the cure
    QCOMPARE(prompts.texts(), QStringList {QStringLiteral("Unable to open com port!, 8012")});
    QCOMPARE(status.texts,
             (QStringList {QStringLiteral("/dev/ttyUSB0: Permission denied"),
                           QStringLiteral("/dev/ttyUSB0: permission denied: not in the dialout "
                                          "group \u2014 sudo usermod -aG dialout $USER, then log "
                                          "in again")}));
}

void tst_ComPort::openFailureShowsTheNumberAndTheDescription()
{
    testsupport::MemoryChannel channel;
    testsupport::ScriptedPrompts prompts;
    testsupport::RecordingStatus status;
    QVERIFY(OpenComPort(channel, QStringLiteral("/dev/pts/7"), prompts, status));
    QVERIFY(channel.isOpen());
    QCOMPARE(channel.opens.first().devicePath, QStringLiteral("/dev/pts/7"));
    QVERIFY(prompts.shown.isEmpty());
    channel.close();

    channel.openResult = ChannelError::Busy;
    channel.openErrorString = QStringLiteral("/dev/ttyS0: Device or resource busy");
    QVERIFY(!OpenComPort(channel, QStringLiteral("/dev/ttyS0"), prompts, status));
    QCOMPARE(prompts.texts(), QStringList {QStringLiteral("Com port is busy !, 8005")});
    QCOMPARE(status.last(), QStringLiteral("/dev/ttyS0: Device or resource busy"));
    QVERIFY(!channel.isOpen());
}

void tst_ComPort::waitSecondsProcessesEvents()
{
    bool fired = false;
    QTimer::singleShot(50, this, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    WaitSeconds(0.2);
    QVERIFY(fired);
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_ComPort)
#include "tst_comport.moc"
