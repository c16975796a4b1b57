// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c put, compare and get: the Program menu's transfer commands on a device path, with
// their messages on standard error.

#include "common/programfolder.h"
#include "compiler/core/disassembler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "compiler/core/verifyreport.h"
#include "link/core/portmap.h"
#include "link/core/transfercommands.h"
#include "link/serial/qtserialchannel.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/clilink.h"
#include "tools/cli/clisource.h"
#include "tools/cli/commands.h"
#include "tools/cli/stderrprompts.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace cli {

namespace {

using devicelink::CommandOutcome;
using devicelink::TransferCommands;

int exitStatus(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::Ok:
        return kOk;
    case CommandOutcome::PortNotOpened:
        return kPortNotOpened;
    case CommandOutcome::NoAnswer:
        return kNoAnswer;
    case CommandOutcome::BadProgram:
        return kBadProgram;
    case CommandOutcome::NotCompiled:
    case CommandOutcome::Cancelled:
        break;
    }
    return kFailed;
}

QString resultWord(CommandOutcome outcome)
{
    switch (outcome) {
    case CommandOutcome::Ok:
        return QStringLiteral("ok");
    case CommandOutcome::PortNotOpened:
        return QStringLiteral("port not opened");
    case CommandOutcome::NoAnswer:
        return QStringLiteral("no answer");
    case CommandOutcome::BadProgram:
        return QStringLiteral("bad program");
    case CommandOutcome::NotCompiled:
        return QStringLiteral("not compiled");
    case CommandOutcome::Cancelled:
        break;
    }
    return QStringLiteral("cancelled");
}

// One exchange per port, all on this event loop at once: each port has its own commands
// object (its own port object, session, timer and transfer log), its own messages and result.
class Transfers
{
public:
    struct Port
    {
        std::unique_ptr<PortLink> link;
        std::unique_ptr<TransferCommands> commands;
        std::optional<CommandOutcome> outcome;
        QByteArray received;
        QString logPath;
    };

    Transfers(CliContext &context, const std::vector<PortTarget> &targets, TraceFile *trace)
    {
        const bool several = targets.size() > 1;
        for (const PortTarget &target : targets) {
            Port port;
            port.link = std::make_unique<PortLink>(context, target, trace, several);
            port.commands = std::make_unique<TransferCommands>(port.link->channelMaker(),
                                                               *port.link, *port.link);
            port.commands->setPortMap(devicelink::PortMap(target.device, target.device));
            m_ports.push_back(std::move(port));
        }
    }

    std::vector<Port> &ports() { return m_ports; }

    // Starts the command on every port and waits in the event loop until all have ended.
    void run(const std::function<void(TransferCommands &)> &begin)
    {
        QEventLoop loop;
        int open = 0;
        for (Port &port : m_ports) {
            ++open;
            Port *p = &port;
            QObject::connect(p->commands.get(), &TransferCommands::programReceived,
                             p->commands.get(),
                             [p](const QByteArray &bytes) { p->received = bytes; });
            QObject::connect(p->commands.get(), &TransferCommands::finished, &loop,
                             [p, &open, &loop](devicelink::TransferCommand, CommandOutcome o) {
                                 if (p->outcome)
                                     return;
                                 p->outcome = o;
                                 p->link->record().seconds
                                     = double(p->link->record().clock.elapsed()) / 1000.0;
                                 if (--open == 0)
                                     loop.quit();
                             });
        }
        for (Port &port : m_ports) {
            port.link->record().clock.start();
            begin(*port.commands);
        }
        if (open > 0)
            loop.exec();
    }

    // 0 when every device succeeded, otherwise the worst (highest) status.
    int status() const
    {
        int worst = kOk;
        for (const Port &port : m_ports)
            worst = std::max(worst, exitStatus(port.outcome.value_or(CommandOutcome::Cancelled)));
        return worst;
    }

    // With several ports, one line each: the port, the result, the seconds it took.
    void printSummary(CliContext &context) const
    {
        if (m_ports.size() < 2)
            return;
        QString text;
        for (const Port &port : m_ports)
            text += QStringLiteral("%1\t%2\t%3\n")
                        .arg(port.link->record().target.name,
                             resultWord(port.outcome.value_or(CommandOutcome::Cancelled)))
                        .arg(port.link->record().seconds, 0, 'f', 2);
        context.out(text);
    }

    QJsonArray portsJson() const
    {
        QJsonArray array;
        for (const Port &port : m_ports) {
            QJsonObject o = port.link->record().toJson();
            const CommandOutcome outcome = port.outcome.value_or(CommandOutcome::Cancelled);
            o.insert(QStringLiteral("status"), exitStatus(outcome));
            o.insert(QStringLiteral("result"), resultWord(outcome));
            if (!port.logPath.isEmpty())
                o.insert(QStringLiteral("log"), port.logPath);
            array.append(o);
        }
        return array;
    }

private:
    std::vector<Port> m_ports;
};

// What every device command shares: its ports, the trace, JSON or text.
struct DeviceRun
{
    std::vector<PortTarget> targets;
    TraceFile trace;
    bool json = false;
};

bool prepare(CliContext &context, const Arguments &args, DeviceRun &run, bool several)
{
    auto targets = portTargets(context, args, several);
    if (!targets)
        return false;
    run.targets = std::move(*targets);
    run.json = args.isSet(QStringLiteral("json"));
    const QString tracePath = args.option(QStringLiteral("trace"));
    return tracePath.isEmpty() || run.trace.open(context, tracePath);
}

// The transfer log of one port: --log OUT (or QZ300VB.log) with one port; with several, each
// its own beside it, QZ300VB-<port>.log.
QString logPathFor(CliContext &context, const Arguments &args, const PortTarget &target,
                   bool several)
{
    const QString base = args.option(
        QStringLiteral("log"), context.folder().writePath(common::kTransferLogFile.toString()));
    if (!several)
        return base;
    const QFileInfo info(base);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return info.dir().filePath(info.completeBaseName() + u'-' + target.tag() + suffix);
}

// A device command's JSON result: the command and its status, what compiling its FILE gave (put
// and compare) and, once it ran, the ports' entries.
QJsonObject resultJson(const char *command, int status, const QJsonObject *compilation,
                       const std::optional<QJsonArray> &ports = std::nullopt)
{
    QJsonObject o;
    o.insert(QStringLiteral("command"), QString::fromLatin1(command));
    o.insert(QStringLiteral("status"), status);
    if (compilation)
        o.insert(QStringLiteral("compilation"), *compilation);
    if (ports)
        o.insert(QStringLiteral("ports"), *ports);
    return o;
}

// The result of a device command that ran: as JSON the result object, as text the ports'
// summary.
int printResult(CliContext &context, const DeviceRun &run, const Transfers &transfers,
                const QJsonObject &result, int status)
{
    if (run.json)
        context.outJson(result);
    else
        transfers.printSummary(context);
    return status;
}

// put and compare with no image to send: with JSON what compiling FILE gave, when it compiled.
int refuseTransfer(CliContext &context, const DeviceRun &run, const char *command, int status,
                   const QJsonObject &compilation)
{
    if (run.json && !compilation.isEmpty())
        context.outJson(resultJson(command, status, &compilation));
    return status;
}

// An image file as 'qz300c compile --image' writes it: the frame from index 0 (or the whole
// work area), byte 2 the code length.
std::optional<compiler::ProgramImage> readImageFile(CliContext &context, const QString &path)
{
    const std::optional<QByteArray> bytes = context.readFile(path);
    if (!bytes)
        return std::nullopt;
    const qsizetype length = bytes->size() > 2 ? static_cast<std::uint8_t>(bytes->at(2)) : -1;
    if (length < 0 || (length > 0 && bytes->size() < length + compiler::kFrameOverhead)) {
        context.errLine(QStringLiteral("qz300c: %1 is no program image").arg(path));
        return std::nullopt;
    }
    return compiler::ProgramImage::fromBytes(*bytes);
}

// put and compare: the image of --image IMG, or FILE compiled (its source map into map).
std::optional<compiler::ProgramImage> programForTransfer(CliContext &context, const Arguments &args,
                                                         int &status,
                                                         compiler::SourceMap *map = nullptr,
                                                         QJsonObject *compilation = nullptr)
{
    status = kUsage;
    const QString imagePath = args.option(QStringLiteral("image"));
    if (!imagePath.isEmpty()) {
        if (!args.positional.isEmpty()) {
            context.errLine(QStringLiteral("qz300c: give FILE or --image IMG, not both"));
            return std::nullopt;
        }
        return readImageFile(context, imagePath);
    }
    if (args.positional.size() != 1) {
        context.errLine(QStringLiteral("qz300c: one source FILE (or --image IMG) is needed"));
        return std::nullopt;
    }
    // a finished image of a source with illegal lines is not taken unless --allow-illegal says
    // so: the words left out would be missing on the device
    const QString &file = args.positional.first();
    const SourceCompilation compiled = compileSourceFile(context, args, file, ResultsText::Hidden);
    if (compilation)
        *compilation = compilationJson(compiled);
    status = compiled.status;
    if (compiled.status == kIllegalLines && args.flags.contains(QStringLiteral("allow-illegal")))
        status = kOk;
    else if (compiled.status == kIllegalLines)
        context.errLine(QStringLiteral("qz300c: %1 has illegal lines; nothing is sent "
                                       "(--allow-illegal takes the program without them)")
                            .arg(file));
    if (status != kOk)
        return std::nullopt;
    if (map)
        *map = compiled.result.sourceMap;
    return compiled.image;
}

int runPut(CliContext &context, const Arguments &args)
{
    DeviceRun run;
    if (!prepare(context, args, run, true))
        return kUsage;
    int status = kUsage;
    QJsonObject compilation;
    const auto image = programForTransfer(context, args, status, nullptr, &compilation);
    if (!image)
        return refuseTransfer(context, run, "put", status, compilation);
    Transfers transfers(context, run.targets, &run.trace);
    const bool several = run.targets.size() > 1;
    for (Transfers::Port &port : transfers.ports()) {
        port.logPath = logPathFor(context, args, port.link->record().target, several);
        port.commands->setLogPath(port.logPath);
    }
    transfers.run([&](TransferCommands &c) { c.put(*image, 1); });
    status = transfers.status();
    QJsonObject result = resultJson("put", status, &compilation, transfers.portsJson());
    result.insert(QStringLiteral("image"), QString::fromLatin1(image->frameBytes().toHex(' ')));
    return printResult(context, run, transfers, result, status);
}

int runCompare(CliContext &context, const Arguments &args)
{
    DeviceRun run;
    if (!prepare(context, args, run, true))
        return kUsage;
    int status = kUsage;
    compiler::SourceMap map;
    QJsonObject compilation;
    const auto image = programForTransfer(context, args, status, &map, &compilation);
    if (!image)
        return refuseTransfer(context, run, "compare", status, compilation);
    Transfers transfers(context, run.targets, &run.trace);
    transfers.run([&](TransferCommands &c) { c.compare(*image, 1); });
    status = transfers.status();
    // the instruction list only for a report: the transfer itself needs none
    std::optional<compiler::InstructionTable> table;
    QJsonArray ports = transfers.portsJson();
    const bool several = transfers.ports().size() > 1;
    for (std::size_t i = 0; i < transfers.ports().size(); ++i) {
        Transfers::Port &port = transfers.ports()[i];
        if (port.outcome != CommandOutcome::BadProgram)
            continue;
        // what differs, each line naming its source line, after "Bad Program!"
        if (!table)
            table = context.loadInstructions(args);
        const compiler::VerifyReport report = compiler::verifyReport(
            *image, map, port.commands->receivedImage(), *table, context.locale());
        if (run.json) {
            // the same lines, each with the source line it names (null for the frame's bytes)
            QJsonArray lines;
            for (const compiler::VerifyReportLine &line : report.lines)
                lines.append(
                    QJsonObject {{QStringLiteral("sourceLine"),
                                  line.sourceLine > 0 ? QJsonValue(line.sourceLine) : QJsonValue()},
                                 {QStringLiteral("text"), line.text}});
            QJsonObject o = ports.at(qsizetype(i)).toObject();
            o.insert(QStringLiteral("report"), lines);
            ports.replace(qsizetype(i), o);
        } else {
            if (several)
                context.out(port.link->record().target.name + QStringLiteral(":\n"));
            context.out(report.text());
        }
    }
    return printResult(context, run, transfers, resultJson("compare", status, &compilation, ports),
                       status);
}

int runGet(CliContext &context, const Arguments &args)
{
    DeviceRun run;
    if (!prepare(context, args, run, true))
        return kUsage;
    if (!args.positional.isEmpty()) {
        context.errLine(QStringLiteral("qz300c: get takes no FILE"));
        return kUsage;
    }
    const QString out = args.option(QStringLiteral("image"));
    const QString source = args.option(QStringLiteral("source"));
    if (run.targets.size() > 1 && (!out.isEmpty() || !source.isEmpty()))
        return context.usageError(QStringLiteral("--image and --source take one --port"));
    const compiler::InstructionTable table = context.loadInstructions(args);
    Transfers transfers(context, run.targets, &run.trace);
    transfers.run([&](TransferCommands &c) { c.get(1); });
    int status = transfers.status();
    const bool several = transfers.ports().size() > 1;
    QJsonArray ports = transfers.portsJson();
    for (std::size_t i = 0; i < transfers.ports().size(); ++i) {
        Transfers::Port &port = transfers.ports()[i];
        if (port.outcome != CommandOutcome::Ok)
            continue;
        const QString listing
            = compiler::formatDownloadList(compiler::disassemble(port.received, table),
                                           QDateTime::currentDateTime(), context.locale());
        if (run.json) {
            QString lines = listing;
            lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QJsonObject o = ports.at(qsizetype(i)).toObject();
            o.insert(QStringLiteral("listing"),
                     QJsonArray::fromStringList(lines.split(u'\n', Qt::SkipEmptyParts)));
            ports.replace(qsizetype(i), o);
        } else {
            if (several)
                context.out(port.link->record().target.name + QStringLiteral(":\n"));
            context.outText(listing);
        }
    }
    if (!several && status == kOk) {
        const QByteArray &received = transfers.ports().front().received;
        if (!out.isEmpty() && !context.writeFile(out, received))
            status = kUsage;
        else if (!source.isEmpty())
            status = writeRecoveredSource(context, received, source, args);
    }
    return printResult(context, run, transfers, resultJson("get", status, nullptr, ports), status);
}

const OptionRow kAllowIllegalOption {
    "allow-illegal", nullptr,
    "Take a source whose illegal lines were left out (without it such a source is refused)."};

const OptionRow kProgramImageOption {"image", "IMG",
                                     "Take the program from an image file instead of a source.",
                                     OptionUse::InArguments};

} // namespace

const Command kPutCommand {
    "put",
    "(FILE | --image IMG)",
    "Compiles FILE (or takes IMG), puts the image on the device and compares it: \"Verify OK\" "
    "or \"Bad Program!\".",
    {kPortsOption,
     kInstrlistOption,
     {"log", "OUT",
      "The transfer log to write (QZ300VB.log in the program folder without it; with several "
      "ports one each, QZ300VB-PORT.log)."},
     kAllowIllegalOption,
     kProgramImageOption,
     kJsonOption,
     kTraceOption},
    runPut,
};

const Command kCompareCommand {
    "compare",
    "(FILE | --image IMG)",
    "Compares the device's program with FILE compiled (or IMG): \"Verify OK\" or \"Bad "
    "Program!\", and then every difference on standard output, each naming its source line.",
    {kPortsOption, kInstrlistOption, kAllowIllegalOption, kProgramImageOption, kJsonOption,
     kTraceOption},
    runCompare,
};

const Command kGetCommand {
    "get",
    "",
    "Reads the device's program and prints it as the Download list shows it.",
    {kPortsOption,
     kInstrlistOption,
     {"image", "OUT", "Write the bytes received to OUT."},
     kSourceOption,
     kJsonOption,
     kTraceOption},
    runGet,
};

} // namespace cli
