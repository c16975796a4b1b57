// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QCoreApplication>
#include <QLocale>

#include <vector>

namespace {

// name, usage, function
const std::vector<cli::Command> kCommands {
    // (commands: one row each)
    { "text", "text FILE", cli::runText },
    { "rtf", "rtf FILE", cli::runRtf },
};

void printUsage(cli::CliContext &context)
{
    QString text = QStringLiteral("usage:\n");
    for (const cli::Command &c : kCommands)
        text += QStringLiteral("  qz300c ") + QString::fromUtf8(c.usage) + u'\n';
    text += QStringLiteral("  qz300c --help\n");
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
            ? common::ProgramFolder::resolve(QCoreApplication::applicationDirPath(),
                                             common::ProgramFolder::defaultUserDir())
            : common::ProgramFolder::fixed(programDir);
    cli::CliContext context(folder, QLocale::system());

    if (args.isEmpty()) {
        printUsage(context);
        return cli::kUsage;
    }
    if (args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        printUsage(context);
        return cli::kOk;
    }
    for (const cli::Command &c : kCommands) {
        if (args.first() == QString::fromUtf8(c.name))
            return c.run(context, args.mid(1));
    }
    context.errLine(QStringLiteral("qz300c: unknown command \"%1\"").arg(args.first()));
    printUsage(context);
    return cli::kUsage;
}
