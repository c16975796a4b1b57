// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/messages.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/monitorprotocol.h"
#include "tools/cli/clichannel.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <chrono>

#include <QEventLoop>
#include <QTimer>

namespace cli {

namespace {

constexpr int kDefaultTicks = 14; // one pass over every channel
constexpr int kMaxTicks = 1'000'000;
constexpr std::chrono::milliseconds kReplyWait {500};
constexpr qsizetype kValueReplySize = 13;

int usage(CliContext &context, const QString &command, const QString &problem)
{
    context.errLine(QStringLiteral("qz300c %1: %2").arg(command, problem));
    return kUsage;
}

// qz300c monitor --port DEVICE [--ticks N]: the debug window's poll without the window. After
// every 100 ms tick the status text, one line; at the end the 20 display fields, one line each
// as the field's index, a tab and its text. When the device goes away meanwhile, the system's
// description goes to standard error and the poll ends there: nothing more can come.
int runMonitor(CliContext &context, const Arguments &parsed)
{
    const QString device = parsed.option(QStringLiteral("port"));
    if (device.isEmpty() || !parsed.positional.isEmpty())
        return usage(context, QStringLiteral("monitor"),
                     QStringLiteral("needs --port DEVICE and nothing else"));
    bool ok = true;
    const int ticks = parsed.options.contains(QStringLiteral("ticks"))
        ? parsed.option(QStringLiteral("ticks")).toInt(&ok)
        : kDefaultTicks;
    if (!ok || ticks < 1 || ticks > kMaxTicks)
        return usage(context, QStringLiteral("monitor"),
                     QStringLiteral("--ticks takes a whole number from 1"));

    std::unique_ptr<devicelink::ByteChannel> channel = openCliChannel(context, device);
    if (!channel)
        return kPortNotOpened;
    debug::DebugMonitor monitor(std::move(channel), context.locale());
    QEventLoop loop;
    int seen = 0;
    bool lost = false;
    QObject::connect(&monitor, &debug::DebugMonitor::ticked, &loop, [&] {
        context.out(monitor.statusText() + u'\n');
        if (++seen == ticks)
            loop.quit();
    });
    // the device went away, or the port took no more requests: the poll has stopped
    QObject::connect(&monitor, &debug::DebugMonitor::portLost, &loop,
                     [&](const QString &description) {
                         context.setStatusText(description);
                         lost = true;
                         loop.quit();
                     });
    monitor.start();
    if (!lost)
        loop.exec();
    monitor.stop();
    for (int i = 0; i < debug::kFieldCount; ++i)
        context.out(QStringLiteral("%1\t%2\n").arg(i).arg(monitor.fieldText(i)));
    return lost ? kNoAnswer : kOk;
}

// qz300c set --port DEVICE CODE VALUE: sends the write request for a write code (0 to 255,
// decimal or 0x…) and a value text, then shows what was sent and what the device answered.
int runSet(CliContext &context, const Arguments &parsed)
{
    const QString device = parsed.option(QStringLiteral("port"));
    if (device.isEmpty() || parsed.positional.size() != 2)
        return usage(context, QStringLiteral("set"),
                     QStringLiteral("needs --port DEVICE CODE VALUE"));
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

    std::unique_ptr<devicelink::ByteChannel> channel = openCliChannel(context, device);
    if (!channel)
        return kPortNotOpened;
    QByteArray reply;
    QEventLoop loop;
    QObject::connect(channel.get(), &devicelink::ByteChannel::bytesReceived, &loop,
                     [&](const QByteArray &bytes) {
                         reply += bytes;
                         if (reply.size() >= kValueReplySize)
                             loop.quit();
                     });
    QObject::connect(channel.get(), &devicelink::ByteChannel::errorOccurred, &loop, [&] {
        context.setStatusText(channel->errorString());
        loop.quit();
    });
    QTimer::singleShot(kReplyWait, &loop, &QEventLoop::quit);
    if (!channel->write(request.frame)) {
        context.errLine(QStringLiteral("qz300c set: %1: %2").arg(device, channel->errorString()));
        return kPortNotOpened;
    }
    context.out(QStringLiteral("sent\t%1\n").arg(QString::fromLatin1(request.frame.toHex(' '))));
    // the wait also lets the port hand the bytes to the line before it closes
    loop.exec();
    channel->close();
    if (reply.isEmpty()) {
        context.errLine(QStringLiteral("qz300c set: no answer from %1").arg(device));
        return kNoAnswer;
    }
    context.out(QStringLiteral("reply\t%1\n").arg(QString::fromLatin1(reply.toHex(' '))));
    return kOk;
}

} // namespace

const Command kMonitorCommand {
    "monitor",
    "",
    "Runs the debug window's poll for N ticks of 100 ms: the status text after every tick, then "
    "the 20 display fields.",
    {kPortOption, {"ticks", "N", "How many ticks to poll (14, one pass over the channels)."}},
    runMonitor,
};

const Command kSetCommand {
    "set",
    "CODE VALUE",
    "Sends the write request for a write code (0 to 255, decimal or 0x...) and a value, then "
    "prints the frame sent and the device's answer.",
    {kPortOption},
    runSet,
};

} // namespace cli
