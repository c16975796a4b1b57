// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <array>
#include <csignal>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

namespace {

// the commands in the order the usage lists them
const std::array<const cli::Command *, 10> kCommands {
    &cli::kCompileCommand, &cli::kDisasmCommand, &cli::kPutCommand, &cli::kCompareCommand,
    &cli::kGetCommand,     &cli::kTextCommand,   &cli::kRtfCommand, &cli::kMonitorCommand,
    &cli::kSetCommand,     &cli::kPortsCommand,
};

// The command list; on standard output when asked for with --help, otherwise (a usage error)
// on standard error.
void printUsage(cli::CliContext &context, bool asked)
{
    QString text = QStringLiteral("usage:\n");
    for (const cli::Command *c : kCommands)
        text += QStringLiteral("  qz300c [--program-dir DIR] ") + cli::usageLine(*c) + u'\n';
    text += QStringLiteral(
        "  qz300c COMMAND --help\n"
        "  qz300c --help | --version\n"
        "--instrlist defaults to Instrlist.txt in the program folder (--program-dir\n"
        "or the folder the desktop tool uses). Exit status: 0 success, 1 not compiled,\n"
        "2 usage error or a file that cannot be read or written, 3 port not opened,\n"
        "4 no answer from the device, 5 \"Bad Program!\" (compare then prints what\n"
        "differs), 6 value refused, 7 illegal lines (compile: the image is finished\n"
        "all the same; put and compare: nothing sent unless --allow-illegal) or, with\n"
        "--source, the device's program cannot be written as source.\n");
    if (asked)
        context.out(text);
    else
        context.err(text);
}

} // namespace

int main(int argc, char **argv)
{
    // a write beyond the file size limit (ulimit -f) fails with EFBIG and is reported, instead
    // of ending the program half-way
    std::signal(SIGXFSZ, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qz300c"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QZ_VERSION));

    // the options before the command; everything from the command's name on is the command's
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption folderOption(
        QStringLiteral("program-dir"),
        QStringLiteral("Use DIR as the program folder (Instrlist.txt, Ports.cnf, logs)."),
        QStringLiteral("DIR"));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show the commands."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Show the version."));
    parser.addOptions({folderOption, helpOption, versionOption});
    const bool parsed = parser.parse(QCoreApplication::arguments());

    const QString programDir = parser.value(folderOption);
    const common::ProgramFolder folder = programDir.isEmpty()
        ? common::ProgramFolder::resolve(
            QCoreApplication::applicationDirPath(), common::ProgramFolder::defaultUserDir(),
            common::ProgramFolder::installedSystemDirs(QCoreApplication::applicationDirPath()))
        : common::ProgramFolder::fixed(programDir);
    cli::CliContext context(folder, QLocale::system());

    const QStringList args = parser.positionalArguments();
    if (!parsed)
        return context.usageError(parser.errorText());
    if (parser.isSet(versionOption)) {
        context.out(QStringLiteral("qz300c %1\n").arg(QCoreApplication::applicationVersion()));
        return context.finish(cli::kOk);
    }
    if (parser.isSet(helpOption)) {
        printUsage(context, true);
        return context.finish(cli::kOk);
    }
    if (args.isEmpty()) {
        printUsage(context, false);
        return cli::kUsage;
    }
    for (const cli::Command *c : kCommands) {
        if (args.first() == QString::fromLatin1(c->name))
            return context.finish(cli::runCommand(context, *c, args.mid(1)));
    }
    context.errLine(QStringLiteral("qz300c: unknown command \"%1\"").arg(args.first()));
    printUsage(context, false);
    return cli::kUsage;
}
