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
    void waitSecondsProcessesEvents();
};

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
