// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "tools/cli/commandline.h"

#include <QByteArray>

namespace cli {

// Exit statuses shared by every command.
enum Exit : int {
    kOk = 0,
    kFailed = 1, // compile: refused or not finished
    kUsage = 2, // a usage error, or a file that cannot be read or written
    kPortNotOpened = 3,
    kNoAnswer = 4,
    kBadProgram = 5,
    kValueRefused = 6,
    // compile, put and compare: the image is finished, but lines of the source were illegal
    kIllegalLines = 7,
    // get and disasm --source: the device's program holds what no source gives (positions on
    // stderr)
    kNoSource = 7,
};

// --source OUT of get and disasm: the source recovered from a received frame written to OUT,
// or kNoSource with each problem and its position on standard error (OUT is then not written).
int writeRecoveredSource(CliContext &context, const QByteArray &received, const QString &out,
                         const Arguments &args);
// Their option.
extern const OptionRow kSourceOption;

// Each command file defines its commands: name, usage, options and function.
extern const Command kCompileCommand; // cmd_compile.cpp
extern const Command kDisasmCommand; // cmd_disasm.cpp

// cmd_transfer.cpp: the device link
extern const Command kPutCommand;
extern const Command kCompareCommand;
extern const Command kGetCommand;

// cmd_text.cpp: the text of a source file as the tool reads it, and the rich text the writer
// makes of it
extern const Command kTextCommand;
extern const Command kRtfCommand;

// cmd_monitor.cpp: the debug window's poll and write request without a window
extern const Command kMonitorCommand;
extern const Command kSetCommand;

// cmd_ports.cpp: the device paths behind COM1 and COM2, and the Ports.cnf that gives them
extern const Command kPortsCommand;

} // namespace cli
