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
#include "tools/cli/clisource.h"
#include "tools/cli/commands.h"
#include "tools/cli/stderrprompts.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QDateTime>
#include <QEventLoop>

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

// The commands on the one device path given, as port 1.
struct Link
{
    explicit Link(CliContext &context, const QString &device)
        : prompts(context), commands(devicelink::makeSerialChannel, prompts, context)
    {
        commands.setPortMap(devicelink::PortMap(device, device));
    }

    // Starts a command and waits in the event loop for its end.
    CommandOutcome run(const std::function<void(TransferCommands &)> &begin)
    {
        std::optional<CommandOutcome> outcome;
        QEventLoop loop;
        QObject::connect(&commands, &TransferCommands::finished, &loop,
                         [&](devicelink::TransferCommand, CommandOutcome o) {
                             outcome = o;
                             loop.quit();
                         });
        begin(commands);
        if (!outcome)
            loop.exec();
        return *outcome;
    }

    StderrPrompts prompts;
    TransferCommands commands;
};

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
                                                         compiler::SourceMap *map = nullptr)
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

bool checkArguments(CliContext &context, const Arguments &args)
{
    if (args.option(QStringLiteral("port")).isEmpty()) {
        context.errLine(QStringLiteral("qz300c: --port DEVICE is needed"));
        return false;
    }
    return true;
}

int runPut(CliContext &context, const Arguments &args)
{
    if (!checkArguments(context, args))
        return kUsage;
    int status = kUsage;
    const auto image = programForTransfer(context, args, status);
    if (!image)
        return status;
    Link link(context, args.option(QStringLiteral("port")));
    link.commands.setLogPath(args.option(
        QStringLiteral("log"), context.folder().writePath(common::kTransferLogFile.toString())));
    const CommandOutcome outcome = link.run([&](TransferCommands &c) { c.put(*image, 1); });
    return exitStatus(outcome);
}

int runCompare(CliContext &context, const Arguments &args)
{
    if (!checkArguments(context, args))
        return kUsage;
    int status = kUsage;
    compiler::SourceMap map;
    const auto image = programForTransfer(context, args, status, &map);
    if (!image)
        return status;
    Link link(context, args.option(QStringLiteral("port")));
    const CommandOutcome outcome = link.run([&](TransferCommands &c) { c.compare(*image, 1); });
    if (outcome == CommandOutcome::BadProgram) {
        // what differs, each line naming its source line, after "Bad Program!"
        const compiler::InstructionTable table = context.loadInstructions(args);
        context.out(compiler::verifyReport(*image, map, link.commands.receivedImage(), table,
                                           context.locale())
                        .text());
    }
    return exitStatus(outcome);
}

int runGet(CliContext &context, const Arguments &args)
{
    if (!checkArguments(context, args))
        return kUsage;
    if (!args.positional.isEmpty()) {
        context.errLine(QStringLiteral("qz300c: get takes no FILE"));
        return kUsage;
    }
    const compiler::InstructionTable table = context.loadInstructions(args);
    Link link(context, args.option(QStringLiteral("port")));
    QByteArray received;
    QObject::connect(&link.commands, &TransferCommands::programReceived, &link.commands,
                     [&](const QByteArray &bytes) { received = bytes; });
    const CommandOutcome outcome = link.run([&](TransferCommands &c) { c.get(1); });
    if (outcome != CommandOutcome::Ok)
        return exitStatus(outcome);
    context.outText(compiler::formatDownloadList(compiler::disassemble(received, table),
                                                 QDateTime::currentDateTime(), context.locale()));
    const QString out = args.option(QStringLiteral("image"));
    if (!out.isEmpty() && !context.writeFile(out, received))
        return kUsage;
    const QString source = args.option(QStringLiteral("source"));
    if (!source.isEmpty())
        return writeRecoveredSource(context, received, source, args);
    return kOk;
}

const OptionSpec kAllowIllegalOption {
    "allow-illegal", nullptr,
    "Take a source whose illegal lines were left out (without it such a source is refused)."};

const OptionSpec kProgramImageOption {"image", "IMG",
                                      "Take the program from an image file instead of a source.",
                                      OptionUse::InArguments};

} // namespace

const Command kPutCommand {
    "put",
    "(FILE | --image IMG)",
    "Compiles FILE (or takes IMG), puts the image on the device and compares it: \"Verify OK\" "
    "or \"Bad Program!\".",
    {kPortOption,
     kInstrlistOption,
     {"log", "OUT", "The transfer log to write (QZ300VB.log in the program folder without it)."},
     kAllowIllegalOption,
     kProgramImageOption},
    runPut,
};

const Command kCompareCommand {
    "compare",
    "(FILE | --image IMG)",
    "Compares the device's program with FILE compiled (or IMG): \"Verify OK\" or \"Bad "
    "Program!\", and then every difference on standard output, each naming its source line.",
    {kPortOption, kInstrlistOption, kAllowIllegalOption, kProgramImageOption},
    runCompare,
};

const Command kGetCommand {
    "get",
    "",
    "Reads the device's program and prints it as the Download list shows it.",
    {kPortOption,
     kInstrlistOption,
     {"image", "OUT", "Write the bytes received to OUT."},
     kSourceOption},
    runGet,
};

} // namespace cli
