// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/serial/qtserialchannel.h"
#include "tests/support/ptyskip.h"
#include "tools/sim/pty/pseudoterminal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using devicelink::ChannelError;
using devicelink::PortSpec;
using devicelink::QtSerialChannel;
using sim::PseudoTerminal;

Q_DECLARE_METATYPE(devicelink::ChannelError)

namespace {

// Appends what the channel receives to `into`, as long as the channel lives.
void collect(QtSerialChannel &channel, QByteArray &into)
{
    QObject::connect(&channel, &QtSerialChannel::bytesReceived, &channel,
                     [&into](const QByteArray &bytes) { into += bytes; });
}

} // namespace

// Every test works on a pseudo-terminal, never on a machine's own serial ports.
class tst_QtSerialChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<devicelink::ChannelError>(); }
    void sendsAndReceivesRawBytes();
    void receiveBufferIsEmptyAfterOpen();
    void missingDeviceIsNotFound();
    void secondPortObjectIsBusy();
    void portLockedElsewhereIsBusy();
    void closingTwiceDoesNothing();
    void deviceGoneClosesThePortOnce();
    void polledReceptionWaitsToBeCollected();
    void receptionNoLongerPolledTellsAtOnce();
    void deviceGoneUnderPolledReceptionFailsOnce();
};

void tst_QtSerialChannel::sendsAndReceivesRawBytes()
{
    PseudoTerminal pty;
    if (!pty.isValid())
        QSKIP(qPrintable(QStringLiteral("no pseudo-terminal: ") + pty.error()));
    QtSerialChannel channel;
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    QVERIFY(channel.isOpen());
    QVERIFY(QtSerialChannel::isHeld(pty.slavePath()));

    // every byte value goes through unchanged: no line-end translation, no flow control bytes
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QVERIFY(channel.write(all));
    QByteArray atDevice;
    QElapsedTimer clock;
    clock.start();
    while (atDevice.size() < all.size() && clock.elapsed() < 3000) {
        QCoreApplication::processEvents();
        atDevice += pty.readMaster(20);
    }
    QCOMPARE(atDevice, all);

    QByteArray received;
    collect(channel, received);
    QVERIFY(pty.writeMaster(all));
    QTRY_COMPARE_WITH_TIMEOUT(received, all, 3000);
}

void tst_QtSerialChannel::receiveBufferIsEmptyAfterOpen()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    // bytes the device sent before the port was opened are not seen
    QVERIFY(pty.writeMaster(QByteArray::fromHex("3f00aabbccddeeff11")));
    QTest::qWait(20);
    QtSerialChannel channel;
    QByteArray received;
    collect(channel, received);
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    QVERIFY(pty.writeMaster(QByteArrayLiteral("after")));
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArrayLiteral("after"), 3000);
}

void tst_QtSerialChannel::missingDeviceIsNotFound()
{
    QtSerialChannel channel;
    const QString path = QStringLiteral("/nonexistent/ttyQZ");
    QCOMPARE(channel.open(PortSpec {path}), ChannelError::NotFound);
    QVERIFY(!channel.isOpen());
    // the status bar names the device and says what the system said
    QVERIFY2(channel.errorString().startsWith(path + QStringLiteral(": ")),
             qPrintable(channel.errorString()));
    QCOMPARE(channel.open(PortSpec {}), ChannelError::NotFound);
}

void tst_QtSerialChannel::secondPortObjectIsBusy()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("COM1"));
    QVERIFY(QFile::link(pty.slavePath(), link));

    QtSerialChannel first; // the debug window's, say
    QCOMPARE(first.open(PortSpec {link}), ChannelError::None);
    QCOMPARE(first.heldPath(), pty.slavePath());
    QtSerialChannel second;
    // by either spelling: one device is one port
    QCOMPARE(second.open(PortSpec {pty.slavePath()}), ChannelError::Busy);
    QCOMPARE(second.open(PortSpec {link}), ChannelError::Busy);
    QVERIFY(!second.errorString().isEmpty());
    // the refused one closing touches nothing of the other's
    second.close();
    QVERIFY(first.isOpen());
    QVERIFY(QtSerialChannel::isHeld(link));
    QVERIFY(first.write(QByteArrayLiteral("x")));
    QCOMPARE(pty.readMaster(1000), QByteArrayLiteral("x"));

    first.close();
    QVERIFY(!QtSerialChannel::isHeld(pty.slavePath()));
    QCOMPARE(second.open(PortSpec {link}), ChannelError::None);
}

void tst_QtSerialChannel::portLockedElsewhereIsBusy()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    // another program's hold: a port object that is not one of ours takes the lock file
    QSerialPort other;
    other.setPortName(pty.slavePath());
    if (!other.open(QIODevice::ReadWrite))
        QSKIP(
            qPrintable(QStringLiteral("cannot open the pseudo-terminal: ") + other.errorString()));
    QVERIFY(!QtSerialChannel::isHeld(pty.slavePath()));
    QtSerialChannel channel;
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::Busy);
    other.close();
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
}

void tst_QtSerialChannel::closingTwiceDoesNothing()
{
    QtSerialChannel never;
    never.close();
    never.close();
    QVERIFY(!never.isOpen());

    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QtSerialChannel channel;
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    channel.close();
    channel.close();
    QVERIFY(!channel.isOpen());
    QVERIFY(!channel.write(QByteArrayLiteral("x")));
}

void tst_QtSerialChannel::deviceGoneClosesThePortOnce()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QtSerialChannel channel;
    QSignalSpy errors(&channel, &QtSerialChannel::errorOccurred);
    QByteArray received;
    collect(channel, received);
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    // what came before the device went away is still delivered
    QVERIFY(pty.writeMaster(QByteArrayLiteral("last words")));
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArrayLiteral("last words"), 3000);
    pty.closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 3000);
    QVERIFY(!channel.isOpen());
    QVERIFY(!QtSerialChannel::isHeld(pty.slavePath()));
    QVERIFY(!channel.errorString().isEmpty());
    // closed at once: the error does not come again and again
    QTest::qWait(200);
    QCOMPARE(errors.size(), 1);
}

// A reply coming a byte at a time, as on the line, is told of only when collected, whole and in
// order; after a collection the next reply is held again.
void tst_QtSerialChannel::polledReceptionWaitsToBeCollected()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QtSerialChannel channel;
    QList<QByteArray> received;
    connect(&channel, &QtSerialChannel::bytesReceived, this,
            [&](const QByteArray &bytes) { received.append(bytes); });
    channel.setPolledReception(true);
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    // a value reply to "analog in 1", then a status reply to "register 3"
    for (const QByteArray &reply : {QByteArray::fromHex("100204ff130000803e01d41003"),
                                    QByteArray::fromHex("100201ff350201371003")}) {
        for (const char byte : reply) {
            QVERIFY(pty.writeMaster(QByteArray(1, byte)));
            QTest::qWait(2);
        }
        QTest::qWait(20);
        QCOMPARE(received.size(), 0);
        channel.collectReceived();
        QCOMPARE(received, QList<QByteArray> {reply});
        received.clear();
        channel.collectReceived(); // nothing more: nothing told
        QCOMPARE(received.size(), 0);
    }
}

// Back from polled reception, every arrival is told as it comes, and nothing told before comes
// again.
void tst_QtSerialChannel::receptionNoLongerPolledTellsAtOnce()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QtSerialChannel channel;
    QByteArray received;
    collect(channel, received);
    channel.setPolledReception(true);
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    QVERIFY(pty.writeMaster(QByteArrayLiteral("first")));
    QTest::qWait(50);
    channel.collectReceived();
    QCOMPARE(received, QByteArrayLiteral("first"));
    channel.setPolledReception(false);
    QVERIFY(pty.writeMaster(QByteArrayLiteral(" then more")));
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArrayLiteral("first then more"), 3000);
    channel.collectReceived();
    QCOMPARE(received, QByteArrayLiteral("first then more"));
}

// Held bytes keep the port from watching the line, so the device's going is seen only at the
// next write: the port closes once, however often the closing itself fails again.
void tst_QtSerialChannel::deviceGoneUnderPolledReceptionFailsOnce()
{
    PseudoTerminal pty;
    SKIP_WITHOUT_PTY(pty);
    QtSerialChannel channel;
    QSignalSpy errors(&channel, &QtSerialChannel::errorOccurred);
    channel.setPolledReception(true);
    QCOMPARE(channel.open(PortSpec {pty.slavePath()}), ChannelError::None);
    QVERIFY(pty.writeMaster(QByteArrayLiteral("half a reply")));
    QTest::qWait(50);
    // the hang-up drops what the system held: what the port had taken may still come
    pty.closeMaster();
    QTest::qWait(50);
    channel.collectReceived();
    QCOMPARE(errors.size(), 0);
    channel.write(QByteArray::fromHex("100200ff1301121003")); // the next request
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 3000);
    QVERIFY(!channel.isOpen());
    QVERIFY(!QtSerialChannel::isHeld(pty.slavePath()));
    QTest::qWait(200);
    QCOMPARE(errors.size(), 1);
}

QTEST_GUILESS_MAIN(tst_QtSerialChannel)
#include "tst_qtserialchannel.moc"
