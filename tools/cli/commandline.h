// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cli {

class CliContext;

// How an option shows in its command's usage line.
enum class OptionUse {
    Optional, // "[--image OUT]"
    Required, // "--port DEVICE"
    InArguments, // written into the command's arguments text ("(FILE | --image IMG)")
};

// One option of a command. A command's options are a table of these beside its function, so
// an option is added to a command by adding a row.
struct OptionSpec
{
    const char *name; // given as --name
    const char *valueName; // the value's name in the usage ("DEVICE"); nullptr: a flag
    const char *description; // one sentence for the command's --help
    OptionUse use = OptionUse::Optional;
};

// The options several commands share.
inline constexpr OptionSpec kPortOption {"port", "DEVICE", "The device path of the serial port.",
                                         OptionUse::Required};
inline constexpr OptionSpec kInstrlistOption {
    "instrlist", "P", "The instruction list (Instrlist.txt in the program folder without it)."};

// The parsed words of one command: the options given and the other words in order.
struct Arguments
{
    QHash<QString, QString> options; // value options: the last value given
    QHash<QString, QStringList> values; // value options: every value, in order
    QSet<QString> flags;
    QStringList positional;
    QString option(const QString &name, const QString &fallback = {}) const
    {
        return options.value(name, fallback);
    }
    bool isSet(const QString &name) const { return options.contains(name) || flags.contains(name); }
};

// One function per command: the arguments after the command's name, parsed.
using CommandFunction = int (*)(CliContext &context, const Arguments &args);

struct Command
{
    const char *name;
    const char *arguments; // the words after the options in the usage line ("FILE"), or ""
    const char *description; // what the command does, for its --help
    std::vector<OptionSpec> options;
    CommandFunction run;
};

// The command's usage line after "qz300c ": "compile [--instrlist P] [--image OUT] FILE".
QString usageLine(const Command &command);

// The command's --help: its usage line, what it does and every option.
QString commandHelp(const Command &command);

// Parses the words after the command's name with the command's options and runs the command.
// --help prints the command's help (status 0); words it does not take are a usage error that
// names the command (status 2).
int runCommand(CliContext &context, const Command &command, const QStringList &args);

} // namespace cli
