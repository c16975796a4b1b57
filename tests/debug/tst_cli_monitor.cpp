// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c monitor and set against qz300-sim on a pseudo-terminal, through the serial port, as a
// script would run them.
#include "tests/support/toolprocess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::runTool;
using testsupport::ToolRun;

namespace {

const QString kMissing = u"/nonexistent/ttyQZ"_s;

// the channel names in poll order
const QStringList kNames = {
    u"analog in 1"_s,  u"analog in 2"_s,  u"analog in 3"_s,   u"analog in 4"_s,   u"analog out 1"_s,
    u"analog out 2"_s, u"register 1"_s,   u"register 2"_s,    u"register 3"_s,    u"register 4"_s,
    u"digital in 1"_s, u"digital in 2"_s, u"digital out 1"_s, u"digital out 2"_s,
};

class Simulator : public testsupport::SimProcess
{
public:
    explicit Simulator(const QStringList &args = {}) : SimProcess(QStringLiteral(QZ300_SIM), args)
    {
    }
};

ToolRun qz300c(const QStringList &args, const QString &locale = u"C.UTF-8"_s)
{
    return runTool(QStringLiteral(QZ300C), args, {.locale = locale});
}

ToolRun monitor(const QString &port, int ticks, const QString &locale = u"C.UTF-8"_s)
{
    return qz300c({u"monitor"_s, u"--port"_s, port, u"--ticks"_s, QString::number(ticks)}, locale);
}

// The 20 field lines at the end of a monitor run, as index -> text; empty unless all are there
// in order.
QStringList fields(const ToolRun &run)
{
    const QStringList lines = run.out.split(u'\n');
    // 20 fields and the empty string after the last line end
    if (lines.size() < 21 || !lines.last().isEmpty())
        return {};
    QStringList texts;
    for (int i = 0; i < 20; ++i) {
        const QString &line = lines.at(lines.size() - 21 + i);
        const QString prefix = QString::number(i) + u'\t';
        if (!line.startsWith(prefix))
            return {};
        texts.append(line.mid(prefix.size()));
    }
    return texts;
}

// qz300-sim with qz300c monitor polling it in the background for a number of ticks; both end
// when this goes. The poll starts only when the simulator has its terminal.
struct BackgroundPoll
{
    explicit BackgroundPoll(int ticks)
    {
        if (!sim.path().isEmpty())
            poll.start(
                QStringLiteral(QZ300C),
                {u"monitor"_s, u"--port"_s, sim.path(), u"--ticks"_s, QString::number(ticks)});
    }
    ~BackgroundPoll()
    {
        poll.kill();
        poll.waitForFinished(2000);
    }
    BackgroundPoll(const BackgroundPoll &) = delete;
    BackgroundPoll &operator=(const BackgroundPoll &) = delete;

    // Its first tick is out: the port is open.
    bool polling() { return poll.waitForReadyRead(5000); }
    // Its end, within ms; status -1 when it did not end.
    ToolRun finish(int ms)
    {
        ToolRun run;
        if (poll.waitForFinished(ms) && poll.exitStatus() == QProcess::NormalExit)
            run.status = poll.exitCode();
        run.out = QString::fromUtf8(poll.readAllStandardOutput());
        run.err = QString::fromUtf8(poll.readAllStandardError());
        return run;
    }

    Simulator sim;
    QProcess poll;
};

QStringList statusLines(const ToolRun &run)
{
    QStringList lines = run.out.split(u'\n');
    return lines.mid(0, std::max<qsizetype>(0, lines.size() - 21));
}

} // namespace

class tst_CliMonitor : public QObject
{
    Q_OBJECT
private slots:
    void monitorPollsEveryChannel();
    void setThenMonitorReadsBack_data();
    void setThenMonitorReadsBack();
    void deviceFaults_data();
    void deviceFaults();
    void refusals_data();
    void refusals();
    void busyWhileAnotherMonitorHoldsThePort();
    void deviceGoingAwayEndsThePoll();
};

// One pass over the fourteen channels: a status text per tick in poll order, then the 20
// fields: currents and values, registers, "TRUE"/"FALSE" for the digital channels.
void tst_CliMonitor::monitorPollsEveryChannel()
{
    Simulator sim;
    SKIP_WITHOUT_SIMULATOR(sim);
    const ToolRun run = monitor(sim.path(), 14);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QStringList expected;
    for (const QString &name : kNames)
        expected.append(u"read  "_s + name + u"  OK"_s);
    QCOMPARE(statusLines(run), expected);

    const QStringList f = fields(run);
    QVERIFY2(f.size() == 20, qPrintable(run.out));
    static const QRegularExpression number(u"^-?\\d+\\.\\d{3}$"_s);
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17})
        QVERIFY2(number.match(f.at(i)).hasMatch(), qPrintable(u"%1: %2"_s.arg(i).arg(f.at(i))));
    for (const int i : {10, 11, 18, 19})
        QVERIFY2(f.at(i) == u"TRUE"_s || f.at(i) == u"FALSE"_s, qPrintable(f.at(i)));
    // an analog input is a current between 4 and 20 mA, its value that current / 20
    QVERIFY(f.at(0).toDouble() >= 4.0 && f.at(0).toDouble() <= 20.0);
    QVERIFY(qAbs(f.at(0).toDouble() / 20.0 - f.at(12).toDouble()) < 0.001);
    // outputs never written read 0
    QCOMPARE(f.at(16), u"0.000"_s);
    QCOMPARE(f.at(18), u"FALSE"_s);
}

// What set writes is what the next poll reads back: analog out 1 at half of 20 mA, digital
// out 2 as the digital dialog's "TRUE" (it sends 0), digital out 1 as its "FALSE" (it sends 1).
void tst_CliMonitor::setThenMonitorReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value"); // analog out 1
    QTest::addColumn<QString>("shownValue");
    QTest::addColumn<QString>("shownCurrent");
    QTest::newRow("point locale, comma") << u"C.UTF-8"_s << u"0,5"_s << u"0.500"_s << u"10.000"_s;
    QTest::newRow("comma locale, point")
        << u"it_IT.UTF-8"_s << u"0.5"_s << u"0,500"_s << u"10,000"_s;
}

void tst_CliMonitor::setThenMonitorReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, shownValue);
    QFETCH(QString, shownCurrent);
    Simulator sim;
    SKIP_WITHOUT_SIMULATOR(sim);
    const QString port = sim.path();

    const ToolRun analog = qz300c({u"set"_s, u"--port"_s, port, u"17"_s, value}, locale);
    QCOMPARE(analog.status, 0);
    // the request as the set-value dialog's OK sends it, and the device's answer: the same value
    // under the write code
    QCOMPARE(analog.out,
             u"sent\t10 02 04 ff 11 00 00 00 3f 01 53 10 03\n"
             "reply\t10 02 04 ff 11 00 00 00 3f 01 53 10 03\n"_s);
    QCOMPARE(qz300c({u"set"_s, u"--port"_s, port, u"34"_s, u"0"_s}, locale).status, 0);
    QCOMPARE(qz300c({u"set"_s, u"--port"_s, port, u"0x12"_s, u"1"_s}, locale).status, 0);

    const ToolRun run = monitor(port, 14, locale);
    QCOMPARE(run.status, 0);
    const QStringList f = fields(run);
    QVERIFY2(f.size() == 20, qPrintable(run.out));
    QCOMPARE(f.at(16), shownValue); // analog out 1
    QCOMPARE(f.at(4), shownCurrent);
    QCOMPARE(f.at(18), u"FALSE"_s); // digital out 1: a written 1 is off
    QCOMPARE(f.at(19), u"TRUE"_s); // digital out 2: a written 0 is on
}

// The simulator's fault switches as the poll reports them.
void tst_CliMonitor::deviceFaults_data()
{
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("statusLines");
    const auto unable = [](int times, const QString &name) {
        QStringList lines;
        for (int i = 0; i < times; ++i)
            lines.append(u"ERROR:Unable to read "_s + name);
        return lines;
    };
    // a status reply counts as an answer: the poll moves on at once
    QTest::newRow("status reply on analog in 2")
        << QStringList {u"--status-reply"_s, u"1"_s} << 3
        << QStringList {u"read  analog in 1  OK"_s, u"read error  analog in 2"_s,
                        u"read  analog in 3  OK"_s};
    // five retries with the retry text; the sixth failure leaves the reply check's own text
    QTest::newRow("bad checksum") << QStringList {u"--fault"_s, u"bad-crc"_s} << 7
                                  << unable(5, kNames.at(0)) + QStringList {u"QZ300 bad crc "_s}
            + unable(1, kNames.at(1));
    QTest::newRow("stray bytes before every reply")
        << QStringList {u"--fault"_s, u"stray-bytes"_s} << 3
        << QStringList {u"read  analog in 1  OK"_s, u"read  analog in 2  OK"_s,
                        u"read  analog in 3  OK"_s};
    QTest::newRow("silent") << QStringList {u"--fault"_s, u"silent"_s} << 7
                            << unable(6, kNames.at(0)) + unable(1, kNames.at(1));
}

void tst_CliMonitor::deviceFaults()
{
    QFETCH(QStringList, simArgs);
    QFETCH(int, ticks);
    QFETCH(QStringList, statusLines);
    Simulator sim(simArgs);
    SKIP_WITHOUT_SIMULATOR(sim);
    const ToolRun run = monitor(sim.path(), ticks);
    QCOMPARE(run.status, 0);
    QCOMPARE(::statusLines(run), statusLines);
    QCOMPARE(fields(run).size(), 20);
}

// Refusals: the exact texts on standard error, the exit status, and nothing on standard output.
void tst_CliMonitor::refusals_data()
{
    QTest::addColumn<QStringList>("args"); // "@" stands for the simulator's terminal
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errLines"); // "@" as in args
    QTest::newRow("letters: 6") << QStringList {u"set"_s, u"--port"_s, u"@"_s, u"17"_s, u"abc"_s}
                                << QStringList {} << 6 << QStringList {u"Value is not numeric"_s};
    QTest::newRow("letters, no device: 6, the port left alone")
        << QStringList {u"set"_s, u"--port"_s, kMissing, u"17"_s, u"1,2,3"_s} << QStringList {} << 6
        << QStringList {u"Value is not numeric"_s};
    QTest::newRow("monitor, no device: 3")
        << QStringList {u"monitor"_s, u"--port"_s, kMissing} << QStringList {} << 3
        << QStringList {kMissing + u": No such file or directory"_s, u"Invalid com port!, 8002"_s};
    QTest::newRow("set, no device: 3")
        << QStringList {u"set"_s, u"--port"_s, kMissing, u"17"_s, u"0.5"_s} << QStringList {} << 3
        << QStringList {kMissing + u": No such file or directory"_s, u"Invalid com port!, 8002"_s};
    QTest::newRow("set, silent device: 4")
        << QStringList {u"set"_s, u"--port"_s, u"@"_s, u"18"_s, u"1"_s}
        << QStringList {u"--fault"_s, u"silent"_s} << 4
        << QStringList {u"qz300c set: no answer from @"_s};
}

void tst_CliMonitor::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, simArgs);
    QFETCH(int, status);
    QFETCH(QStringList, errLines);
    Simulator sim(simArgs);
    SKIP_WITHOUT_SIMULATOR(sim);
    for (QString &arg : args)
        arg.replace(u'@', sim.path());
    for (QString &line : errLines)
        line.replace(u'@', sim.path());
    const ToolRun run = qz300c(args);
    QCOMPARE(run.status, status);
    QCOMPARE(run.errLines(), errLines);
    if (status != 4)
        QCOMPARE(run.out, QString());
}

// A port held by a running poll is busy for every other command, in another process too.
void tst_CliMonitor::busyWhileAnotherMonitorHoldsThePort()
{
    BackgroundPoll holder(30);
    SKIP_WITHOUT_SIMULATOR(holder.sim);
    QVERIFY(holder.polling());
    const QString port = holder.sim.path();
    const ToolRun run = qz300c({u"set"_s, u"--port"_s, port, u"17"_s, u"1"_s});
    QCOMPARE(run.status, 3);
    QCOMPARE(run.errLines().value(1), u"Com port is busy !, 8005"_s);
    QVERIFY(run.errLines().value(0).startsWith(port));
}

// The device vanishing in the middle of a poll: what the system said, the fields read so far,
// status 4, and no hang.
void tst_CliMonitor::deviceGoingAwayEndsThePoll()
{
    BackgroundPoll bench(100);
    SKIP_WITHOUT_SIMULATOR(bench.sim);
    QVERIFY(bench.polling());
    bench.sim.kill();
    const ToolRun run = bench.finish(5000); // far sooner than the 10 s of its 100 ticks
    QCOMPARE(run.status, 4);
    QVERIFY2(run.err.startsWith(bench.sim.path() + u": "_s), qPrintable(run.err));
    QCOMPARE(fields(run).size(), 20);
    QVERIFY(fields(run).at(0) != QString()); // analog in 1 was read before
}

QTEST_GUILESS_MAIN(tst_CliMonitor)
#include "tst_cli_monitor.moc"
