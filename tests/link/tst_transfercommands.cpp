// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/imagedump.h"
#include "link/core/transfercommands.h"
#include "tests/support/recordingstatus.h"
#include "tests/support/scriptedprompts.h"
#include "tools/sim/simdevice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace devicelink;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(devicelink::TransferCommand)
Q_DECLARE_METATYPE(devicelink::CommandOutcome)
Q_DECLARE_METATYPE(devicelink::ChannelError)

namespace {

// 1 followed by STOP
const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");

struct Rig;

// A port object in memory that tells the rig what happens to it, since the commands make and
// drop their port objects themselves. Answers come from the event loop, as from a real port.
class RigChannel final : public ByteChannel
{
public:
    explicit RigChannel(Rig &rig) : m_rig(rig) { }
    ChannelError open(const PortSpec &spec) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray &bytes) override;
    QString errorString() const override
    {
        return QStringLiteral("/dev/ttyS0: what the system said");
    }

private:
    Rig &m_rig;
    bool m_open = false;
};

// The commands on port objects in memory, each answered by one simulated device (or by a
// reply function of the test's own).
struct Rig
{
    Rig() : commands([this] { return std::make_unique<RigChannel>(*this); }, prompts, status)
    {
        logPath = dir.filePath(QStringLiteral("QZ300VB.log"));
        commands.setLogPath(logPath);
        QObject::connect(&commands, &TransferCommands::finished, &commands,
                         [this](TransferCommand c, CommandOutcome o) {
                             finishedCommand = c;
                             outcome = o;
                         });
    }
    bool waitForEnd(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return outcome.has_value(); }, ms);
    }
    int opens() const { return int(openedPaths.size()); }
    bool allClosed() const { return openNow == 0; }

    QTemporaryDir dir;
    QString logPath;
    sim::SimDevice device;
    std::function<QByteArray(const QByteArray &)> reply;
    ChannelError openResult = ChannelError::None;
    QStringList openedPaths; // every open asked for
    int openNow = 0;
    QByteArray written; // every byte written, by every port object
    testsupport::ScriptedPrompts prompts;
    testsupport::RecordingStatus status;
    TransferCommands commands;
    std::optional<TransferCommand> finishedCommand;
    std::optional<CommandOutcome> outcome;
};

ChannelError RigChannel::open(const PortSpec &spec)
{
    m_rig.openedPaths.append(spec.devicePath);
    if (m_open)
        return ChannelError::Busy;
    if (m_rig.openResult != ChannelError::None)
        return m_rig.openResult;
    m_open = true;
    ++m_rig.openNow;
    return ChannelError::None;
}

void RigChannel::close()
{
    if (m_open)
        --m_rig.openNow;
    m_open = false;
}

bool RigChannel::write(const QByteArray &bytes)
{
    if (!m_open)
        return false;
    m_rig.written += bytes;
    QByteArray out;
    if (m_rig.reply) {
        out = m_rig.reply(bytes);
    } else {
        for (const sim::Output &o : m_rig.device.feed(bytes, 0ms))
            out += o.bytes;
    }
    if (!out.isEmpty()) {
        QTimer::singleShot(0, this, [this, out] {
            if (m_open)
                Q_EMIT bytesReceived(out);
        });
    }
    return true;
}

} // namespace

class tst_TransferCommands : public QObject
{
    Q_OBJECT
private slots:
    void putStoresAndVerifies();
    void messages_data();
    void messages();
    void compareLooksAtTheBodyOnly_data();
    void compareLooksAtTheBodyOnly();
    void getHandsOverTheReplyWhileThePortIsOpen();
    void aCompileDuringThePutChangesNothing();
    void menuCommandsReadTheirSourceWhenTheyStart();
    void logThatCannotBeCreated();
    void cancelDuringThePause();
    void destroyedWhileWaiting();
};

void tst_TransferCommands::putStoresAndVerifies()
{
    Rig rig;
    QSignalSpy busy(&rig.commands, &TransferCommands::busyChanged);
    QElapsedTimer clock;
    clock.start();
    rig.commands.put(compiler::ProgramImage::fromBytes(kFrame), 1);
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.finishedCommand, TransferCommand::Put);
    QCOMPARE(*rig.outcome, CommandOutcome::Ok);
    QVERIFY(clock.elapsed() >= 500); // the pause before the Compare
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Verify OK")});
    QCOMPARE(rig.prompts.shown.first().message.icon, common::Icon::Exclamation);
    QCOMPARE(rig.device.storedFrame(), kFrame);
    QCOMPARE(rig.device.lastFrameAcks(), QList<int>({5, 10}));
    QFile log(rig.logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), compiler::transferLogLines(kFrame));
    // opened for the Put, closed, opened again for its Compare, closed
    QCOMPARE(rig.opens(), 2);
    QVERIFY(rig.allClosed());
    QCOMPARE(rig.commands.receivedImage().left(kFrame.size()), kFrame);
    QCOMPARE(rig.commands.receivedImage().size(), 265);
    QVERIFY(busy.size() >= 2);
    QCOMPARE(busy.last().first().toBool(), false);
    QVERIFY(!rig.commands.isBusy());
}

void tst_TransferCommands::messages_data()
{
    QTest::addColumn<TransferCommand>("command");
    QTest::addColumn<bool>("compiled");
    QTest::addColumn<ChannelError>("openResult");
    QTest::addColumn<bool>("changedBody");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captions"); // empty: the executable's name
    QTest::addColumn<CommandOutcome>("outcome");
    QTest::addColumn<int>("opens");
    const auto none = ChannelError::None;
    const QString title = QStringLiteral("QZ300"); // the application title
    const QString exe;
    QTest::newRow("put, nothing compiled")
        << TransferCommand::Put << false << none << false
        << QStringList {QStringLiteral("Program is not compiled")} << QStringList {exe}
        << CommandOutcome::NotCompiled << 0;
    QTest::newRow("compare, nothing compiled")
        << TransferCommand::Compare << false << none << false
        << QStringList {QStringLiteral("No program loaded")} << QStringList {title}
        << CommandOutcome::NotCompiled << 0;
    QTest::newRow("get needs no compiled program")
        << TransferCommand::Get << false << none << false << QStringList {} << QStringList {}
        << CommandOutcome::Ok << 1;
    QTest::newRow("put, port busy")
        << TransferCommand::Put << true << ChannelError::Busy << false
        << QStringList {QStringLiteral("Com port is busy !, 8005"),
                        QStringLiteral("Unable to open com port")}
        << QStringList {title, exe} << CommandOutcome::PortNotOpened << 1;
    QTest::newRow("put, no such port")
        << TransferCommand::Put << true << ChannelError::NotFound << false
        << QStringList {QStringLiteral("Invalid com port!, 8002"),
                        QStringLiteral("Unable to open com port")}
        << QStringList {title, exe} << CommandOutcome::PortNotOpened << 1;
    QTest::newRow("get, other failure")
        << TransferCommand::Get << false << ChannelError::Other << false
        << QStringList {QStringLiteral("Unable to open com port!, 8012"),
                        QStringLiteral("Unable to open com port")}
        << QStringList {title, exe} << CommandOutcome::PortNotOpened << 1;
    QTest::newRow("compare, port busy (two blanks)")
        << TransferCommand::Compare << true << ChannelError::Busy << false
        << QStringList {QStringLiteral("Com port is busy !, 8005"),
                        QStringLiteral("Unable  to open com port")}
        << QStringList {title, exe} << CommandOutcome::PortNotOpened << 1;
    QTest::newRow("compare, body changed") << TransferCommand::Compare << true << none << true
                                           << QStringList {QStringLiteral("Bad Program!")}
                                           << QStringList {exe} << CommandOutcome::BadProgram << 1;
    QTest::newRow("put succeeds, its compare finds the body changed")
        << TransferCommand::Put << true << none << true
        << QStringList {QStringLiteral("Bad Program!")} << QStringList {exe}
        << CommandOutcome::BadProgram << 2;
    QTest::newRow("compare, same body") << TransferCommand::Compare << true << none << false
                                        << QStringList {QStringLiteral("Verify OK")}
                                        << QStringList {exe} << CommandOutcome::Ok << 1;
}

void tst_TransferCommands::messages()
{
    QFETCH(TransferCommand, command);
    QFETCH(bool, compiled);
    QFETCH(ChannelError, openResult);
    QFETCH(bool, changedBody);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captions);
    QFETCH(CommandOutcome, outcome);
    QFETCH(int, opens);

    Rig rig;
    rig.openResult = openResult;
    rig.device.storeFrame(kFrame);
    if (changedBody)
        rig.device.setFaults(sim::Fault::ChangedBody);
    const compiler::ProgramImage image
        = compiled ? compiler::ProgramImage::fromBytes(kFrame) : compiler::ProgramImage();
    switch (command) {
    case TransferCommand::Put:
        rig.commands.put(image, 1);
        break;
    case TransferCommand::Get:
        rig.commands.get(1);
        break;
    case TransferCommand::Compare:
        rig.commands.compare(image, 1);
        break;
    }
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.finishedCommand, command);
    QCOMPARE(*rig.outcome, outcome);
    QCOMPARE(rig.prompts.texts(), texts);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        QCOMPARE(rig.prompts.shown.at(i).message.caption, captions.at(i));
        const bool ok = rig.prompts.shown.at(i).message.text == QStringLiteral("Verify OK");
        QCOMPARE(rig.prompts.shown.at(i).message.icon,
                 ok ? common::Icon::Exclamation : common::Icon::Critical);
    }
    QCOMPARE(rig.opens(), opens);
    QVERIFY(rig.allClosed());
    // a failed open puts the system's description in the status bar
    if (openResult != ChannelError::None)
        QCOMPARE(rig.status.last(), QStringLiteral("/dev/ttyS0: what the system said"));
}

void tst_TransferCommands::compareLooksAtTheBodyOnly_data()
{
    QTest::addColumn<int>("index"); // the byte of the reply that differs from the image
    QTest::addColumn<bool>("ok");
    // indexes in the 15-byte frame of 1 and STOP: header 0 to 4, body 5 to 10, then the
    // checksum, DLE ETX and the padding
    QTest::newRow("header DLE") << 0 << true;
    QTest::newRow("length byte") << 2 << true;
    QTest::newRow("selector") << 4 << true;
    QTest::newRow("first body byte") << 5 << false;
    QTest::newRow("last body byte (STOP)") << 10 << false;
    QTest::newRow("checksum high") << 11 << true;
    QTest::newRow("checksum low") << 12 << true;
    QTest::newRow("closing ETX") << 14 << true;
    QTest::newRow("padding") << 200 << true;
}

void tst_TransferCommands::compareLooksAtTheBodyOnly()
{
    QFETCH(int, index);
    QFETCH(bool, ok);
    Rig rig;
    QByteArray reply = kFrame;
    reply.append(265 - kFrame.size(), '\0');
    reply[index] = char(reply.at(index) ^ 0x40);
    rig.reply = [&](const QByteArray &) { return reply; };
    rig.commands.compare(compiler::ProgramImage::fromBytes(kFrame), 1);
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.prompts.texts(),
             QStringList {ok ? QStringLiteral("Verify OK") : QStringLiteral("Bad Program!")});
    QCOMPARE(rig.commands.receivedImage(), reply);
}

void tst_TransferCommands::getHandsOverTheReplyWhileThePortIsOpen()
{
    Rig rig;
    rig.device.storeFrame(kFrame);
    QByteArray handed;
    bool openMeanwhile = false;
    connect(&rig.commands, &TransferCommands::programReceived, this, [&](const QByteArray &bytes) {
        handed = bytes;
        openMeanwhile = !rig.allClosed();
    });
    rig.commands.get(2);
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.outcome, CommandOutcome::Ok);
    QVERIFY(rig.prompts.texts().isEmpty());
    QCOMPARE(handed, rig.device.readReply());
    QCOMPARE(rig.commands.receivedImage(), handed);
    QVERIFY(openMeanwhile);
    QVERIFY(rig.allClosed());
    QCOMPARE(rig.openedPaths, QStringList {QStringLiteral("/dev/ttyS1")});
}

void tst_TransferCommands::aCompileDuringThePutChangesNothing()
{
    Rig rig;
    compiler::ProgramImage image = compiler::ProgramImage::fromBytes(kFrame);
    rig.commands.put(image, 1);
    // a Compile while the Put waits rewrites the shared image
    QTest::qWait(0);
    image.set(2, 0);
    image.set(5, 0x73);
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.device.storedFrame(), kFrame);
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Verify OK")});
}

// The menu's Put, Get and Compare take the image and the port number of the moment they start.
void tst_TransferCommands::menuCommandsReadTheirSourceWhenTheyStart()
{
    Rig rig;
    compiler::ProgramImage image;
    int comPort = 1;
    rig.commands.setSource([&]() -> const compiler::ProgramImage & { return image; },
                           [&] { return comPort; });
    rig.commands.put();
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Program is not compiled")});

    image = compiler::ProgramImage::fromBytes(kFrame);
    comPort = 2;
    rig.outcome.reset();
    rig.commands.put();
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.outcome, CommandOutcome::Ok);
    QCOMPARE(rig.device.storedFrame(), kFrame);

    comPort = 1;
    rig.outcome.reset();
    rig.commands.get();
    QVERIFY(rig.waitForEnd());
    rig.outcome.reset();
    rig.commands.compare();
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.finishedCommand, TransferCommand::Compare);
    QCOMPARE(*rig.outcome, CommandOutcome::Ok);
    // the Put and its Compare on port 2, then the Get and the Compare on port 1
    QCOMPARE(rig.openedPaths,
             QStringList({QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS1"),
                          QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0")}));
}

void tst_TransferCommands::logThatCannotBeCreated()
{
    Rig rig;
    QVERIFY(QDir().mkdir(rig.logPath)); // a folder in the log's place
    rig.commands.put(compiler::ProgramImage::fromBytes(kFrame), 1);
    QVERIFY(rig.waitForEnd());
    QCOMPARE(*rig.outcome, CommandOutcome::NoAnswer);
    QCOMPARE(rig.prompts.texts(), QStringList {QStringLiteral("Unable to connect with QZ300")});
    QVERIFY2(rig.status.last().startsWith(rig.logPath), qPrintable(rig.status.last()));
    QVERIFY(rig.written.isEmpty()); // no byte sent
    QVERIFY(rig.allClosed());
}

void tst_TransferCommands::cancelDuringThePause()
{
    Rig rig;
    rig.commands.put(compiler::ProgramImage::fromBytes(kFrame), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.storedFrame().isEmpty(), 2000);
    QTest::qWait(50); // in the half second before the Compare
    rig.commands.cancelAll();
    QCOMPARE(*rig.outcome, CommandOutcome::Cancelled);
    QTest::qWait(600);
    QVERIFY(rig.prompts.texts().isEmpty());
    QCOMPARE(rig.opens(), 1); // no Compare
    QVERIFY(rig.allClosed());
}

void tst_TransferCommands::destroyedWhileWaiting()
{
    auto rig = std::make_unique<Rig>();
    rig->device.setFaults(sim::Fault::Silent);
    rig->commands.put(compiler::ProgramImage::fromBytes(kFrame), 1);
    rig->commands.get(1);
    QVERIFY(rig->commands.isBusy());
    QCOMPARE(rig->openNow, 2);
    rig->commands.cancelAll(); // the window closes during the wait: ports closed, no message
    QCOMPARE(rig->openNow, 0);
    QVERIFY(rig->prompts.texts().isEmpty());
    QCOMPARE(*rig->outcome, CommandOutcome::Cancelled);
    rig->commands.put(compiler::ProgramImage::fromBytes(kFrame), 1);
    rig.reset(); // and the commands destroyed in the middle of another one
    QTest::qWait(1100); // no timer of the gone commands fires into anything
}

QTEST_GUILESS_MAIN(tst_TransferCommands)
#include "tst_transfercommands.moc"
