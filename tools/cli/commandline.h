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
struct OptionRow
{
    const char *name; // given as --name
    const char *valueName; // the value's name in the usage ("DEVICE"); nullptr: a flag
    const char *description; // one sentence for the command's --help
    OptionUse use = OptionUse::Optional;
};

// The options several commands share.
inline constexpr OptionRow kPortOption {
    "port", "PORT", "COM1 or COM2 (as Ports.cnf maps them) or a device path; COM1 without it."};
// put, compare and get take --port more than once: one exchange per port, all at once
inline constexpr OptionRow kPortsOption {
    "port", "PORT",
    "COM1 or COM2 (as Ports.cnf maps them) or a device path; COM1 without it. Give it more "
    "than once for several devices at once."};
inline constexpr OptionRow kJsonOption {
    "json", nullptr, "Print the result as one JSON document instead of the text."};
inline constexpr OptionRow kTraceOption {
    "trace", "FILE",
    "Write each frame sent and received to FILE, with a millisecond time stamp, its direction "
    "and its meaning."};
inline constexpr OptionRow kInstrlistOption {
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
    std::vector<OptionRow> options;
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
