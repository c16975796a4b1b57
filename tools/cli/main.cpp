// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <vector>

#include <QCoreApplication>
#include <QLocale>

namespace {

// name, usage, function
const std::vector<cli::Command> kCommands {
    {"compile", "compile [--instrlist P] [--image OUT] [--log OUT] FILE", cli::runCompile},
    {"disasm", "disasm [--instrlist P] IMAGE", cli::runDisasm},
    // (commands: one row each)
    {"put", "put --port DEVICE [--instrlist P] [--log OUT] (FILE | --image IMG)", cli::runPut},
    {"compare", "compare --port DEVICE [--instrlist P] (FILE | --image IMG)", cli::runCompare},
    {"get", "get --port DEVICE [--instrlist P] [--image OUT]", cli::runGet},
    {"text", "text FILE", cli::runText},
    {"rtf", "rtf FILE", cli::runRtf},
    {"monitor", "monitor --port DEVICE [--ticks N]", cli::runMonitor},
    {"set", "set --port DEVICE CODE VALUE", cli::runSet},
    {"ports", "ports", cli::runPorts},
};

// The command list; on standard output when asked for with --help, otherwise (a usage error)
// on standard error.
void printUsage(cli::CliContext &context, bool asked)
{
    QString text = QStringLiteral("usage:\n");
    for (const cli::Command &c : kCommands)
        text
            += QStringLiteral("  qz300c [--program-dir DIR] ") + QString::fromUtf8(c.usage) + u'\n';
    text += QStringLiteral(
        "  qz300c --help\n"
        "--instrlist defaults to Instrlist.txt in the program folder (--program-dir\n"
        "or the folder the desktop tool uses). Exit status: 0 success, 1 not compiled,\n"
        "2 usage error or a file that cannot be read or written, 3 port not opened,\n"
        "4 no answer from the device, 5 \"Bad Program!\", 6 value refused.\n");
    if (asked)
        context.out(text);
    else
        context.err(text);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qz300c"));
    QStringList args = QCoreApplication::arguments().mid(1);

    // the program folder: --program-dir overrides the rule the desktop tool follows
    QString programDir;
    if (args.size() >= 2 && args.first() == QStringLiteral("--program-dir")) {
        programDir = args.at(1);
        args = args.mid(2);
    }
    const common::ProgramFolder folder = programDir.isEmpty()
        ? common::ProgramFolder::resolve(
            QCoreApplication::applicationDirPath(), common::ProgramFolder::defaultUserDir(),
            common::ProgramFolder::installedSystemDirs(QCoreApplication::applicationDirPath()))
        : common::ProgramFolder::fixed(programDir);
    cli::CliContext context(folder, QLocale::system());

    if (args.isEmpty()) {
        printUsage(context, false);
        return cli::kUsage;
    }
    if (args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        printUsage(context, true);
        return cli::kOk;
    }
    for (const cli::Command &c : kCommands) {
        if (args.first() == QString::fromUtf8(c.name))
            return c.run(context, args.mid(1));
    }
    context.errLine(QStringLiteral("qz300c: unknown command \"%1\"").arg(args.first()));
    printUsage(context, false);
    return cli::kUsage;
}
