// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"
#include "link/core/transfercontroller.h"
#include "tests/support/memorychannel.h"

#include <memory>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace devicelink;
using testsupport::MemoryChannel;

Q_DECLARE_METATYPE(devicelink::TransferResult)

namespace {

// 1 followed by STOP: 15 bytes, acknowledgements after bytes 4 and 9
const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");
const QByteArray kAck = QByteArray::fromHex("10023f00ff013e1003");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True while this process has the file open.
bool isOpenHere(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    }
    return false;
}

// A device that acknowledges every fifth byte but the frame's last, as the real one does.
MemoryChannel::Responder acknowledging(int frameSize, int *count)
{
    return [frameSize, count](const QByteArray &written) {
        *count += int(written.size());
        return (*count % 5 == 0 && *count < frameSize) ? kAck : QByteArray();
    };
}

struct Fixture
{
    Fixture() : controller(channel)
    {
        logPath = dir.filePath(QStringLiteral("QZ300VB.log"));
        controller.setLogPath(logPath);
        channel.open(PortSpec {QStringLiteral("/dev/pts/test")});
        QObject::connect(&controller, &TransferController::finished, &controller,
                         [this](const TransferResult &r) { result = r; });
    }
    bool waitForEnd(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return result.has_value(); }, ms);
    }
    QTemporaryDir dir;
    QString logPath;
    MemoryChannel channel;
    TransferController controller;
    std::optional<TransferResult> result;
};

} // namespace

class tst_TransferController : public QObject
{
    Q_OBJECT
private slots:
    void logIsWrittenByteByByte();
    void noByteIsSentWithoutTheLog();
    void silentDeviceTimesOutAtTheFirstAcknowledgement();
    void deviceGoneEndsTheExchange();
    void refusedWriteEndsTheExchange();
    void cancelAndDestroyCloseTheLog();
    void readCollectsTheReply();
};

void tst_TransferController::logIsWrittenByteByByte()
{
    Fixture f;
    int count = 0;
    QList<QByteArray> logAtEachWrite;
    const auto ack = acknowledging(int(kFrame.size()), &count);
    f.channel.responder = [&](const QByteArray &written) {
        logAtEachWrite.append(readAll(f.logPath)); // on disk before the byte goes out
        return ack(written);
    };
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(f.waitForEnd());
    QCOMPARE(f.result->outcome, TransferOutcome::Success);
    QCOMPARE(f.channel.writes.join(), kFrame);
    QCOMPARE(logAtEachWrite.size(), kFrame.size());
    for (qsizetype i = 0; i < kFrame.size(); ++i)
        QCOMPARE(logAtEachWrite.at(i), compiler::transferLogLines(kFrame.left(i)));
    // the whole frame, as the compiler's own dump writes it
    QCOMPARE(readAll(f.logPath), compiler::transferLogLines(kFrame));
    QVERIFY(!isOpenHere(f.logPath));
    QVERIFY(!f.controller.isRunning());
}

void tst_TransferController::noByteIsSentWithoutTheLog()
{
    Fixture f;
    // a folder in the log's place: the log cannot be created
    QVERIFY(QDir().mkdir(f.logPath));
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(f.waitForEnd());
    QCOMPARE(f.result->outcome, TransferOutcome::Failed);
    QVERIFY2(f.result->errorDescription.startsWith(f.logPath),
             qPrintable(f.result->errorDescription));
    QVERIFY(f.channel.writes.isEmpty());
}

void tst_TransferController::silentDeviceTimesOutAtTheFirstAcknowledgement()
{
    Fixture f;
    QElapsedTimer clock;
    clock.start();
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(f.waitForEnd(4000));
    QCOMPARE(f.result->outcome, TransferOutcome::TimedOut);
    QVERIFY2(clock.elapsed() >= 990, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(f.controller.timedOut());
    // bytes 0 to 4 went out and are in the log
    QCOMPARE(f.channel.writes.join(), kFrame.left(5));
    QCOMPARE(readAll(f.logPath), compiler::transferLogLines(kFrame.left(5)));
    QVERIFY(!isOpenHere(f.logPath));
}

void tst_TransferController::deviceGoneEndsTheExchange()
{
    Fixture f;
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(f.controller.isRunning());
    Q_EMIT f.channel.errorOccurred(ChannelError::Other);
    QVERIFY(f.result);
    QCOMPARE(f.result->outcome, TransferOutcome::Failed);
    QVERIFY(!isOpenHere(f.logPath));
}

void tst_TransferController::refusedWriteEndsTheExchange()
{
    Fixture f;
    f.channel.close(); // writes are refused
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(f.waitForEnd());
    QCOMPARE(f.result->outcome, TransferOutcome::Failed);
    QCOMPARE(readAll(f.logPath), QByteArray()); // nothing went out, nothing is logged
    QVERIFY(!isOpenHere(f.logPath));
}

void tst_TransferController::cancelAndDestroyCloseTheLog()
{
    Fixture f;
    f.controller.start(TransferSession::sendPrg(kFrame));
    QVERIFY(isOpenHere(f.logPath));
    f.controller.cancel();
    QCOMPARE(f.result->outcome, TransferOutcome::Cancelled);
    QVERIFY(!isOpenHere(f.logPath));

    // a controller destroyed while it waits closes the log and stops its timer
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("QZ300VB.log"));
    MemoryChannel channel;
    channel.open(PortSpec {QStringLiteral("/dev/pts/test")});
    auto controller = std::make_unique<TransferController>(channel);
    controller->setLogPath(logPath);
    QSignalSpy finished(controller.get(), &TransferController::finished);
    controller->start(TransferSession::sendPrg(kFrame));
    QVERIFY(isOpenHere(logPath));
    controller.reset();
    QVERIFY(!isOpenHere(logPath));
    QTest::qWait(1100); // no expiry reaches anything
    QCOMPARE(readAll(logPath), compiler::transferLogLines(kFrame.left(5)));
}

void tst_TransferController::readCollectsTheReply()
{
    Fixture f;
    QByteArray reply = kFrame;
    reply.append(265 - kFrame.size(), '\0');
    f.channel.responder = [&](const QByteArray &) { return reply; };
    f.controller.start(TransferSession::readPrg());
    QVERIFY(f.waitForEnd());
    QCOMPARE(f.result->outcome, TransferOutcome::Success);
    QCOMPARE(f.channel.writes.join(), QByteArray::fromHex("100200ff0901081003"));
    QCOMPARE(f.result->received, reply);
    QVERIFY(!QFile::exists(f.logPath)); // the read leaves the transfer log alone
}

QTEST_GUILESS_MAIN(tst_TransferController)
#include "tst_transfercontroller.moc"
