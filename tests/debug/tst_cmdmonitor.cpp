// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// The monitor commands of qz300c, run in-process on a memory channel with the simulated device
// behind it; this file stands in for the serial channel that qz300c opens.
#include "tests/support/memorychannel.h"
#include "tools/cli/clichannel.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"
#include "tools/sim/simmonitor.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

sim::SimMonitor *g_sim = nullptr;
QList<QByteArray> g_writes;

} // namespace

namespace cli {

// "missing" cannot be opened; "silent" answers nothing; anything else is the simulated device.
std::unique_ptr<devicelink::ByteChannel> openCliChannel(CliContext &context, const QString &device,
                                                        common::Prompts &, common::StatusSink &)
{
    if (device == u"missing"_s) {
        context.errLine(u"Invalid com port!, 8002"_s);
        return nullptr;
    }
    auto channel = std::make_unique<testsupport::MemoryChannel>();
    channel->open(devicelink::PortSpec {device});
    const bool silent = device == u"silent"_s;
    channel->responder = [silent](const QByteArray &written) {
        g_writes.append(written);
        return silent ? QByteArray() : g_sim->feed(written);
    };
    return channel;
}

} // namespace cli

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Runs a command with standard output and standard error caught in files.
Run run(const cli::Command &command, const QStringList &args)
{
    QTemporaryFile outFile, errFile;
    outFile.open();
    errFile.open();
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    dup2(outFile.handle(), 1);
    dup2(errFile.handle(), 2);
    cli::CliContext context(common::ProgramFolder::fixed(QDir::tempPath()),
                            QLocale(QLocale::English, QLocale::UnitedStates));
    Run r;
    r.status = cli::runCommand(context, command, args);
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    outFile.seek(0);
    errFile.seek(0);
    r.out = QString::fromUtf8(outFile.readAll());
    r.err = QString::fromUtf8(errFile.readAll());
    return r;
}

} // namespace

class tst_CmdMonitor : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_sim = &m_sim;
        m_sim = {};
        g_writes.clear();
    }
    void monitorPrintsStatusPerTickThenFields();
    void monitorOnASilentLine();
    void monitorRefusals();
    void untilInterrupted_data();
    void untilInterrupted();
    void csvRowPerPass();
    void setSendsTheWriteRequest();
    void setRefusals();

private:
    sim::SimMonitor m_sim;
};

void tst_CmdMonitor::monitorPrintsStatusPerTickThenFields()
{
    const Run r = run(cli::kMonitorCommand, {u"--port"_s, u"/dev/pts/9"_s, u"--ticks"_s, u"14"_s});
    QCOMPARE(r.status, int(cli::kOk));
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 14 + 20);
    QCOMPARE(lines.at(0), u"read  analog in 1  OK"_s);
    QCOMPARE(lines.at(13), u"read  digital out 2  OK"_s);
    QCOMPARE(lines.at(14 + 16), u"16\t0.000"_s); // analog out 1, never written
    QCOMPARE(lines.at(14 + 19), u"19\tFALSE"_s);
    for (int i = 0; i < 20; ++i)
        QVERIFY(lines.at(14 + i).startsWith(QString::number(i) + u'\t'));
}

void tst_CmdMonitor::monitorOnASilentLine()
{
    const Run r = run(cli::kMonitorCommand, {u"--port"_s, u"silent"_s, u"--ticks"_s, u"7"_s});
    QCOMPARE(r.status, int(cli::kOk));
    const QStringList lines = r.out.split(u'\n');
    for (int i = 0; i < 6; ++i)
        QCOMPARE(lines.at(i), u"ERROR:Unable to read analog in 1"_s);
    QCOMPARE(lines.at(6), u"ERROR:Unable to read analog in 2"_s);
    QCOMPARE(lines.at(7), u"0\t"_s);
}

void tst_CmdMonitor::monitorRefusals()
{
    QCOMPARE(run(cli::kMonitorCommand, {u"--port"_s, u"missing"_s}).status,
             int(cli::kPortNotOpened));
    QCOMPARE(run(cli::kMonitorCommand, {u"--port"_s, u"x"_s, u"--ticks"_s, u"-1"_s}).status,
             int(cli::kUsage));
    // one device at a time
    QCOMPARE(run(cli::kMonitorCommand, {u"--port"_s, u"a"_s, u"--port"_s, u"b"_s}).status,
             int(cli::kUsage));
    QCOMPARE(run(cli::kMonitorCommand, {u"--csv"_s, u"--json"_s}).status, int(cli::kUsage));
}

// --ticks 0 polls until SIGINT or SIGTERM, which end it as a normal end: the final fields,
// status 0
void tst_CmdMonitor::untilInterrupted_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
}

void tst_CmdMonitor::untilInterrupted()
{
    QFETCH(int, signal);
    QTimer::singleShot(1600, [signal] { ::raise(signal); });
    const Run r = run(cli::kMonitorCommand, {u"--port"_s, u"/dev/pts/9"_s, u"--ticks"_s, u"0"_s});
    QCOMPARE(r.status, int(cli::kOk));
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // more than one pass of ticks, then the 20 fields
    QVERIFY2(lines.size() > 14 + 20, qPrintable(r.out));
    QVERIFY(lines.last().startsWith(u"19\t"_s));
}

// --csv: the header, then one row per completed pass, and nothing else on standard output
void tst_CmdMonitor::csvRowPerPass()
{
    QTimer::singleShot(3200, [] { ::raise(SIGTERM); });
    const Run r = run(cli::kMonitorCommand,
                      {u"--port"_s, u"/dev/pts/9"_s, u"--ticks"_s, u"0"_s, u"--csv"_s});
    QCOMPARE(r.status, int(cli::kOk));
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2, qPrintable(r.out));
    QVERIFY(lines.first().startsWith(u"time,analog in 1 (mA),"_s));
    for (const QString &row : lines.mid(1)) {
        QCOMPARE(row.count(u','), lines.first().count(u','));
        QVERIFY2(!row.contains(u';'), qPrintable(row));
    }
}

void tst_CmdMonitor::setSendsTheWriteRequest()
{
    const Run r = run(cli::kSetCommand, {u"--port"_s, u"/dev/pts/9"_s, u"0x11"_s, u"0,5"_s});
    QCOMPARE(r.status, int(cli::kOk));
    QCOMPARE(g_writes,
             QList<QByteArray> {QByteArray::fromHex("10 02 04 ff 11 00 00 00 3f 01 53 10 03")});
    QCOMPARE(
        r.out,
        u"sent\t10 02 04 ff 11 00 00 00 3f 01 53 10 03\nreply\t10 02 04 ff 11 00 00 00 3f 01 53 10 03\n"_s);
    QCOMPARE(m_sim.channelValue(4), 0.5f);
    QCOMPARE(run(cli::kSetCommand, {u"--port"_s, u"silent"_s, u"18"_s, u"1"_s}).status,
             int(cli::kNoAnswer));
}

void tst_CmdMonitor::setRefusals()
{
    const Run letters = run(cli::kSetCommand, {u"--port"_s, u"/dev/pts/9"_s, u"17"_s, u"abc"_s});
    QCOMPARE(letters.status, int(cli::kValueRefused));
    QCOMPARE(letters.err, u"Value is not numeric\n"_s);
    QCOMPARE(run(cli::kSetCommand, {u"--port"_s, u"x"_s, u"17"_s, u"1e39"_s}).status,
             int(cli::kValueRefused));
    QCOMPARE(run(cli::kSetCommand, {u"--port"_s, u"x"_s, u"256"_s, u"1"_s}).status,
             int(cli::kUsage));
    QCOMPARE(run(cli::kSetCommand, {u"--port"_s, u"missing"_s, u"17"_s, u"1"_s}).status,
             int(cli::kPortNotOpened));
    QVERIFY(g_writes.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CmdMonitor)
#include "tst_cmdmonitor.moc"
