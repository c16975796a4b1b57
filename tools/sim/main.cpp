// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300-sim: the QZ300 on a pseudo-terminal. Prints the terminal's path on standard output,
// logs every frame it receives on standard error, and runs until it is interrupted. It takes
// program frames and the program read request itself and answers the debug monitor's read and
// write requests through the monitor model, whose inputs move in real time.

#include "common/regularfile.h"
#include "tools/sim/monitoradapter.h"
#include "tools/sim/pty/pseudoterminal.h"
#include "tools/sim/simdevice.h"
#include "tools/sim/simhost.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

void printErr(const QString &line)
{
    const QByteArray bytes = (line + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// Makes link a symbolic link to target; an existing symbolic link is replaced, anything else
// is left alone.
bool makeLink(const QString &link, const QString &target)
{
    const QFileInfo info(link);
    if (info.isSymLink()) {
        QFile::remove(link);
    } else if (info.exists()) {
        printErr(
            QStringLiteral("qz300-sim: %1 exists and is no symbolic link; left alone").arg(link));
        return false;
    }
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData())
        != 0) {
        printErr(QStringLiteral("qz300-sim: cannot make %1: %2")
                     .arg(link, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    return true;
}

// The options, with their help texts.
struct Options
{
    explicit Options(const QStringList &faultNames)
        : fault(QStringLiteral("fault"),
                QStringLiteral("Switch on a fault (repeatable): %1. silent and split-reply concern "
                               "every reply, bad-crc and stray-bytes the monitor's.")
                    .arg(faultNames.join(u", ")),
                QStringLiteral("NAME"))
    {
    }

    QCommandLineOption link {QStringLiteral("link"),
                             QStringLiteral("Make PATH a symbolic link to the terminal "
                                            "(removed at exit)."),
                             QStringLiteral("PATH")};
    QCommandLineOption pace {QStringLiteral("pace"),
                             QStringLiteral("Carry bytes at 9600 baud, as a real line.")};
    QCommandLineOption fault;
    QCommandLineOption statusReply {
        QStringLiteral("status-reply"),
        QStringLiteral("Answer reads of monitor channel CH (0 to 13) with a status reply "
                       "(repeatable)."),
        QStringLiteral("CH")};
    QCommandLineOption lateAck {QStringLiteral("late-ack"),
                                QStringLiteral("late-ack: which acknowledgement of a "
                                               "frame is late, 0 the first (1)."),
                                QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption lateMs {QStringLiteral("late-ms"),
                               QStringLiteral("late-ack: how late, in ms (1500)."),
                               QStringLiteral("MS"), QStringLiteral("1500")};
    QCommandLineOption splitMs {QStringLiteral("split-ms"),
                                QStringLiteral("split-reply: the pause between the "
                                               "two parts of the program read reply, "
                                               "in ms (300); a monitor reply's second "
                                               "part comes %1 ms after its first.")
                                    .arg(sim::SimMonitor::kSplitDelay.count()),
                                QStringLiteral("MS"), QStringLiteral("300")};
    QCommandLineOption image {QStringLiteral("image"),
                              QStringLiteral("Hold the program frame in FILE from the "
                                             "start (as 'qz300c compile --image' "
                                             "writes it)."),
                              QStringLiteral("FILE")};
    QCommandLineOption quiet {QStringLiteral("quiet"), QStringLiteral("Do not log the frames.")};
};

// What the command line asks for.
struct Settings
{
    sim::SimConfig config;
    QString link;
    std::optional<QString> image;
    bool paced = false;
    bool quiet = false;
};

QStringList allFaultNames()
{
    QStringList names;
    for (const sim::Fault f : sim::allFaults())
        names.append(sim::faultName(f));
    names.append(sim::monitorFaultNames());
    return names;
}

// --fault NAME[,NAME...]: the device's faults into config, the monitor's into faults.
bool readFaults(const QStringList &lists, sim::SimConfig &config, sim::SimMonitor::Faults &faults)
{
    for (const QString &list : lists) {
        for (const QString &name : list.split(u',', Qt::SkipEmptyParts)) {
            const auto fault = sim::faultFromName(name.trimmed());
            const bool monitorFault = sim::setMonitorFault(faults, name.trimmed());
            if (!fault && !monitorFault) {
                printErr(QStringLiteral("qz300-sim: unknown fault \"%1\" (known: %2)")
                             .arg(name, allFaultNames().join(u", ")));
                return false;
            }
            if (fault)
                config.faults |= *fault;
        }
    }
    return true;
}

// --status-reply CH[,CH...]
bool readStatusReplies(const QStringList &lists, sim::SimMonitor::Faults &faults)
{
    for (const QString &list : lists) {
        for (const QString &word : list.split(u',', Qt::SkipEmptyParts)) {
            bool isNumber = false;
            const int channel = word.trimmed().toInt(&isNumber);
            if (!isNumber || channel < 0 || channel > 13) {
                printErr(QStringLiteral("qz300-sim: --status-reply takes a channel from 0 to 13, "
                                        "not \"%1\"")
                             .arg(word));
                return false;
            }
            faults.statusReplyChannels.insert(channel);
        }
    }
    return true;
}

// --late-ack, --late-ms and --split-ms
bool readTimings(const QCommandLineParser &parser, const Options &options, sim::SimConfig &config)
{
    bool ok = true;
    config.lateAckIndex = parser.value(options.lateAck).toInt(&ok);
    const int lateMs = parser.value(options.lateMs).toInt(&ok);
    const int splitMs = ok ? parser.value(options.splitMs).toInt(&ok) : 0;
    if (!ok || lateMs < 0 || splitMs < 0 || config.lateAckIndex < 0) {
        printErr(QStringLiteral("qz300-sim: --late-ack, --late-ms and --split-ms take whole "
                                "numbers of 0 or more"));
        return false;
    }
    config.lateBy = std::chrono::milliseconds(lateMs);
    config.splitPause = std::chrono::milliseconds(splitMs);
    return true;
}

// The command line: --help, --version and unknown options end the run on the way (the parser
// exits); a bad value is said on standard error and gives nullopt. The monitor's faults go
// straight into faults.
std::optional<Settings> readCommandLine(const QCoreApplication &app,
                                        sim::SimMonitor::Faults &faults)
{
    const Options options(allFaultNames());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The QZ300 device on a pseudo-terminal. Prints the terminal's path, "
                       "then answers as the device does until interrupted."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({options.link, options.pace, options.fault, options.statusReply,
                       options.lateAck, options.lateMs, options.splitMs, options.image,
                       options.quiet});
    parser.process(app);

    Settings settings;
    if (!readFaults(parser.values(options.fault), settings.config, faults)
        || !readStatusReplies(parser.values(options.statusReply), faults)
        || !readTimings(parser, options, settings.config))
        return std::nullopt;
    settings.link = parser.value(options.link);
    if (parser.isSet(options.image))
        settings.image = parser.value(options.image);
    settings.paced = parser.isSet(options.pace);
    settings.quiet = parser.isSet(options.quiet);
    return settings;
}

// --image FILE: the device holds the frame in it from the start.
bool loadImage(const QString &path, sim::SimDevice &device)
{
    // a frame is at most 513 bytes; the beginning of a larger file holds it if anything does
    constexpr qint64 kMaxImageBytes = qint64 {64} * 1024;
    const common::RegularFileRead read = common::readRegularFile(path, kMaxImageBytes);
    if (!read.ok) {
        printErr(QStringLiteral("qz300-sim: cannot read %1: %2").arg(path, read.problem));
        return false;
    }
    const QByteArray &bytes = read.bytes;
    const qsizetype length = bytes.size() > 2 ? static_cast<std::uint8_t>(bytes.at(2)) + 9 : 0;
    if (!device.storeFrame(bytes.left(length))) {
        printErr(QStringLiteral("qz300-sim: %1 holds no sound program frame").arg(path));
        return false;
    }
    return true;
}

// SIGINT, SIGTERM and SIGHUP end the run through the event loop, so the link is removed.
std::unique_ptr<QSocketNotifier> quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(s, &action, nullptr);
    return notifier;
}

// The line that says what runs: the terminal, the link, the pace and the faults switched on.
QString description(const QString &slavePath, const Settings &settings,
                    const sim::SimMonitor::Faults &monitorFaults)
{
    QStringList on;
    for (const sim::Fault f : sim::allFaults()) {
        if (settings.config.faults.testFlag(f))
            on.append(sim::faultName(f));
    }
    if (monitorFaults.badChecksum)
        on.append(QStringLiteral("bad-crc"));
    if (monitorFaults.strayBytes)
        on.append(QStringLiteral("stray-bytes"));
    QList<int> statusChannels = monitorFaults.statusReplyChannels.values();
    std::sort(statusChannels.begin(), statusChannels.end());
    for (const int channel : std::as_const(statusChannels))
        on.append(QStringLiteral("status reply on channel %1").arg(channel));
    const QString &link = settings.link;
    return QStringLiteral("qz300-sim: device on %1%2%3%4")
        .arg(slavePath, link.isEmpty() ? QString() : QStringLiteral(" (link %1)").arg(link),
             settings.paced ? QStringLiteral(", 9600 baud") : QString(),
             on.isEmpty() ? QString() : QStringLiteral(", faults: ") + on.join(u", "));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qz300-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));

    // the monitor's clock runs in real time, so the inputs move whatever the poll's rhythm
    QElapsedTimer clock;
    clock.start();
    sim::MonitorAdapter monitor([&clock] { return std::chrono::milliseconds(clock.elapsed()); });
    sim::SimMonitor::Faults &monitorFaults = monitor.monitor().faults;
    const std::optional<Settings> settings = readCommandLine(app, monitorFaults);
    if (!settings)
        return 2;

    sim::SimDevice device(settings->config);
    device.setMonitorHandler(&monitor);
    if (!settings->quiet) {
        device.setLogger([](const QString &line) {
            printErr(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line);
        });
    }
    if (settings->image && !loadImage(*settings->image, device))
        return 2;

    sim::PseudoTerminal pty;
    if (!pty.isValid()) {
        printErr(QStringLiteral("qz300-sim: no pseudo-terminal: %1").arg(pty.error()));
        return 1;
    }
    const QString &link = settings->link;
    if (!link.isEmpty() && !makeLink(link, pty.slavePath()))
        return 1;
    const std::unique_ptr<QSocketNotifier> signalNotifier = quitOnSignals(app);
    if (!signalNotifier)
        return 1;

    sim::SimHost host(pty.masterFd(), device);
    host.setPaced(settings->paced);

    const QByteArray path = (pty.slavePath() + u'\n').toLocal8Bit();
    std::fwrite(path.constData(), 1, static_cast<size_t>(path.size()), stdout);
    std::fflush(stdout);
    if (!settings->quiet)
        printErr(description(pty.slavePath(), *settings, monitorFaults));

    const int status = app.exec();
    host.stop();
    if (!link.isEmpty() && QFileInfo(link).isSymLink()
        && QFileInfo(link).symLinkTarget() == pty.slavePath())
        QFile::remove(link);
    return status;
}
