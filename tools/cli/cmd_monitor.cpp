// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/monitorcsv.h"
#include "debug/core/monitorprotocol.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/clilink.h"
#include "tools/cli/commands.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <unistd.h>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

namespace cli {

namespace {

constexpr int kDefaultTicks = 14; // one pass over every channel
constexpr int kMaxTicks = 1'000'000;

// The JSON result of a command on one port: the port's record, the command and its status.
QJsonObject portResultJson(PortLink &link, const QString &command, int status)
{
    QJsonObject o = link.record().toJson();
    o.insert(QStringLiteral("command"), command);
    o.insert(QStringLiteral("status"), status);
    return o;
}

// The trace file --trace names, when it is given; false when it cannot be opened.
bool openTrace(CliContext &context, const Arguments &parsed, TraceFile &trace)
{
    return !parsed.isSet(QStringLiteral("trace"))
        || trace.open(context, parsed.option(QStringLiteral("trace")));
}
constexpr std::chrono::milliseconds kReplyWait {500};
constexpr qsizetype kValueReplySize = 13;
constexpr qsizetype kMaxTicksKept = 10'000; // the status texts a JSON result keeps

int usage(CliContext &context, const QString &command, const QString &problem)
{
    context.errLine(QStringLiteral("qz300c %1: %2").arg(command, problem));
    return kUsage;
}

// SIGINT and SIGTERM end a monitor that runs until interrupted: the handler only writes a byte
// to a pipe, and the event loop reads it.
class StopSignals
{
public:
    StopSignals()
    {
        if (::pipe(s_pipe) != 0)
            return;
        struct sigaction action
        {
        };
        action.sa_handler = [](int) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &byte, 1);
        };
        ::sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &m_oldInt);
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
    }
    ~StopSignals()
    {
        if (!m_notifier)
            return;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
        m_notifier.reset();
        ::close(s_pipe[0]);
        ::close(s_pipe[1]);
    }
    QSocketNotifier *notifier() const { return m_notifier.get(); }

private:
    static inline int s_pipe[2] {-1, -1};
    struct sigaction m_oldInt
    {
    };
    struct sigaction m_oldTerm
    {
    };
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// How one monitor run went: what the result lines and the JSON object report.
struct MonitorRun
{
    int seen = 0;
    qint64 passes = 0;
    bool lost = false;
    bool interrupted = false;
    QStringList statusTexts; // JSON: the status text after every tick
};

// Polls until `ticks` ticks have passed (0: until interrupted) or the port is lost, printing the
// status text after every tick (plain output) or a row per completed pass (--csv).
MonitorRun pollMonitor(CliContext &context, PortLink &link, debug::DebugMonitor &monitor, int ticks,
                       bool csv, bool json)
{
    QEventLoop loop;
    MonitorRun run;
    if (csv)
        context.out(debug::monitorCsvHeader(monitor.channels()));
    QObject::connect(&monitor, &debug::DebugMonitor::ticked, &loop, [&] {
        if (json) {
            if (run.statusTexts.size() < kMaxTicksKept)
                run.statusTexts << monitor.statusText();
        } else if (!csv) {
            context.out(monitor.statusText() + u'\n');
        }
        if (++run.seen == ticks)
            loop.quit();
    });
    QObject::connect(&monitor, &debug::DebugMonitor::passCompleted, &loop,
                     [&](const debug::PassRow &row) {
                         ++run.passes;
                         if (csv)
                             context.out(debug::monitorCsvRow(row));
                     });
    // the device went away, or the port took no more requests: the poll has stopped
    QObject::connect(&monitor, &debug::DebugMonitor::portLost, &loop,
                     [&](const QString &description) {
                         link.setStatusText(description);
                         run.lost = true;
                         loop.quit();
                     });
    const StopSignals stop;
    if (stop.notifier())
        QObject::connect(stop.notifier(), &QSocketNotifier::activated, &loop, [&] {
            run.interrupted = true;
            loop.quit();
        });
    monitor.start();
    if (!run.lost)
        loop.exec();
    monitor.stop();
    return run;
}

// The end of a run: the JSON object, or (plain output) the 20 display fields, one line each.
void reportMonitor(CliContext &context, PortLink &link, const debug::DebugMonitor &monitor,
                   const MonitorRun &run, int status, bool csv, bool json)
{
    if (json) {
        QJsonObject o = portResultJson(link, QStringLiteral("monitor"), status);
        o.insert(QStringLiteral("ticks"), run.seen);
        o.insert(QStringLiteral("passes"), run.passes);
        o.insert(QStringLiteral("interrupted"), run.interrupted);
        o.insert(QStringLiteral("tickStatus"), QJsonArray::fromStringList(run.statusTexts));
        QJsonArray fields;
        for (int i = 0; i < debug::kFieldCount; ++i)
            fields.append(monitor.fieldText(i));
        o.insert(QStringLiteral("fields"), fields);
        context.outJson(o);
    } else if (!csv) {
        for (int i = 0; i < debug::kFieldCount; ++i)
            context.out(QStringLiteral("%1\t%2\n").arg(i).arg(monitor.fieldText(i)));
    }
}

// qz300c monitor [--port PORT] [--ticks N] [--csv] [--json] [--trace FILE]: the debug window's
// poll without the window. After every 100 ms tick the status text, one line; at the end the 20
// display fields, one line each as the field's index, a tab and its text. --ticks 0 polls until
// SIGINT or SIGTERM. --csv prints instead one row per completed pass (after the header), and
// nothing else on standard output. When the device goes away meanwhile, the system's
// description goes to standard error and the poll ends there: nothing more can come.
int runMonitor(CliContext &context, const Arguments &parsed)
{
    if (!parsed.positional.isEmpty())
        return usage(context, QStringLiteral("monitor"), QStringLiteral("takes no arguments"));
    bool ok = true;
    const int ticks = parsed.options.contains(QStringLiteral("ticks"))
        ? parsed.option(QStringLiteral("ticks")).toInt(&ok)
        : kDefaultTicks;
    if (!ok || ticks < 0 || ticks > kMaxTicks)
        return usage(context, QStringLiteral("monitor"),
                     QStringLiteral("--ticks takes a whole number from 0 (0: until interrupted)"));
    const bool csv = parsed.isSet(QStringLiteral("csv"));
    const bool json = parsed.isSet(QStringLiteral("json"));
    if (csv && json)
        return usage(context, QStringLiteral("monitor"),
                     QStringLiteral("--csv or --json, not both"));
    const auto targets = portTargets(context, parsed, false);
    if (!targets)
        return kUsage;
    TraceFile trace;
    if (!openTrace(context, parsed, trace))
        return kUsage;
    PortLink link(context, targets->front(), &trace, false);

    std::unique_ptr<devicelink::ByteChannel> channel = link.openChannel();
    if (!channel) {
        if (json)
            context.outJson(portResultJson(link, QStringLiteral("monitor"), kPortNotOpened));
        return kPortNotOpened;
    }
    debug::DebugMonitor monitor(std::move(channel), context.locale());
    const MonitorRun run = pollMonitor(context, link, monitor, ticks, csv, json);
    link.record().seconds = double(link.record().clock.elapsed()) / 1000.0;
    const int status = run.lost ? kNoAnswer : kOk;
    reportMonitor(context, link, monitor, run, status, csv, json);
    return status;
}

// qz300c set --port DEVICE CODE VALUE: sends the write request for a write code (0 to 255,
// decimal or 0x…) and a value text, then shows what was sent and what the device answered.
int runSet(CliContext &context, const Arguments &parsed)
{
    if (parsed.positional.size() != 2)
        return usage(context, QStringLiteral("set"), QStringLiteral("needs CODE VALUE"));
    const auto targets = portTargets(context, parsed, false);
    if (!targets)
        return kUsage;
    const QString device = targets->front().device;
    const bool json = parsed.isSet(QStringLiteral("json"));
    bool ok = false;
    const QString codeText = parsed.positional.at(0);
    const int code = codeText.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
        ? codeText.mid(2).toInt(&ok, 16)
        : codeText.toInt(&ok, 10);
    if (!ok || code < 0 || code > 255)
        return usage(context, QStringLiteral("set"), QStringLiteral("CODE is a byte, 0 to 255"));

    const debug::WriteRequest request
        = debug::TxMessage2(std::int16_t(code), parsed.positional.at(1));
    if (request.outcome == debug::WriteOutcome::NotNumeric) {
        context.errLine(common::message(common::MessageId::ValueNotNumeric).text);
        return kValueRefused;
    }
    if (request.outcome != debug::WriteOutcome::Sent) {
        context.errLine(QStringLiteral("qz300c set: %1 is beyond the device's number range")
                            .arg(parsed.positional.at(1)));
        return kValueRefused;
    }

    TraceFile trace;
    if (!openTrace(context, parsed, trace))
        return kUsage;
    PortLink link(context, targets->front(), &trace, false);
    const auto finish = [&](int status) {
        if (json) {
            link.record().seconds = double(link.record().clock.elapsed()) / 1000.0;
            QJsonObject o = portResultJson(link, QStringLiteral("set"), status);
            o.insert(QStringLiteral("code"), code);
            o.insert(QStringLiteral("value"), parsed.positional.at(1));
            context.outJson(o);
        }
        return status;
    };
    std::unique_ptr<devicelink::ByteChannel> channel = link.openChannel();
    if (!channel)
        return finish(kPortNotOpened);
    QByteArray reply;
    QEventLoop loop;
    QObject::connect(channel.get(), &devicelink::ByteChannel::bytesReceived, &loop,
                     [&](const QByteArray &bytes) {
                         reply += bytes;
                         if (reply.size() >= kValueReplySize)
                             loop.quit();
                     });
    QObject::connect(channel.get(), &devicelink::ByteChannel::errorOccurred, &loop, [&] {
        link.setStatusText(channel->errorString());
        loop.quit();
    });
    QTimer::singleShot(kReplyWait, &loop, &QEventLoop::quit);
    if (!channel->write(request.frame)) {
        context.errLine(QStringLiteral("qz300c set: %1: %2").arg(device, channel->errorString()));
        return finish(kPortNotOpened);
    }
    if (!json)
        context.out(
            QStringLiteral("sent\t%1\n").arg(QString::fromLatin1(request.frame.toHex(' '))));
    // the wait also lets the port hand the bytes to the line before it closes
    loop.exec();
    channel->close();
    if (reply.isEmpty()) {
        context.errLine(QStringLiteral("qz300c set: no answer from %1").arg(device));
        return finish(kNoAnswer);
    }
    if (!json)
        context.out(QStringLiteral("reply\t%1\n").arg(QString::fromLatin1(reply.toHex(' '))));
    return finish(kOk);
}

} // namespace

const Command kMonitorCommand {
    "monitor",
    "",
    "Runs the debug window's poll for N ticks of 100 ms: the status text after every tick, then "
    "the 20 display fields.",
    {kPortOption,
     {"ticks", "N",
      "How many ticks to poll (14, one pass over the channels; 0 until SIGINT or SIGTERM)."},
     {"csv", nullptr,
      "Print one CSV row per completed pass (time, then each channel by name) instead of the "
      "text."},
     kJsonOption,
     kTraceOption},
    runMonitor,
};

const Command kSetCommand {
    "set",
    "CODE VALUE",
    "Sends the write request for a write code (0 to 255, decimal or 0x...) and a value, then "
    "prints the frame sent and the device's answer.",
    {kPortOption, kJsonOption, kTraceOption},
    runSet,
};

} // namespace cli
