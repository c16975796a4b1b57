// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QStringList>

namespace cli {

class CliContext;
struct Arguments;

// Exit statuses shared by every command.
enum Exit : int {
    kOk = 0,
    kFailed = 1, // compile: refused or not finished
    kUsage = 2, // a usage error, or a file that cannot be read or written
    kPortNotOpened = 3,
    kNoAnswer = 4,
    kBadProgram = 5,
    kValueRefused = 6,
    kNoSource = 7, // the device's program holds what no source gives (positions on stderr)
};

// --source OUT of get and disasm: the source recovered from a received frame written to OUT,
// or kNoSource with each problem and its position on standard error (OUT is then not written).
int writeRecoveredSource(CliContext &context, const QByteArray &received, const QString &out,
                         const Arguments &args);

// One function per command: the arguments after the command's name.
using CommandFunction = int (*)(CliContext &context, const QStringList &args);

struct Command
{
    const char *name;
    const char *usage; // one line, after "qz300c "
    CommandFunction run;
};

// (each command file declares its function here)
int runCompile(CliContext &context, const QStringList &args); // cmd_compile.cpp
int runDisasm(CliContext &context, const QStringList &args); // cmd_disasm.cpp

// cmd_monitor.cpp: the debug window's poll and write request without a window
int runMonitor(CliContext &context, const QStringList &args);
int runSet(CliContext &context, const QStringList &args);

// cmd_transfer.cpp: the device link
int runPut(CliContext &context, const QStringList &args);
int runCompare(CliContext &context, const QStringList &args);
int runGet(CliContext &context, const QStringList &args);

// cmd_text.cpp: the text of a source file as the tool reads it, and the rich text the writer makes
// of it
int runText(CliContext &context, const QStringList &args);
int runRtf(CliContext &context, const QStringList &args);

// cmd_ports.cpp: the device paths behind COM1 and COM2, and the Ports.cnf that gives them
int runPorts(CliContext &context, const QStringList &args);

} // namespace cli
