// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/programfolder.h"
#include "common/statussink.h"
#include "tools/cli/commandline.h"

#include <cstdio>
#include <optional>

#include <QLocale>
#include <QString>
#include <QStringList>

namespace compiler {
class InstructionTable;
}

namespace cli {

// What every command gets: the streams, the program folder and the user's locale. Output is
// UTF-8; each message that the desktop tool shows in a box goes to standard error as its text.
class CliContext final : public common::StatusSink
{
public:
    CliContext(common::ProgramFolder folder, QLocale locale);

    void out(const QString &text); // standard output, as it is
    void err(const QString &text); // standard error, as it is
    void errLine(const QString &line); // standard error, one line
    // A text of CR LF (or LF) lines on standard output, with LF line ends and a last line end.
    void outText(const QString &text);
    // "qz300c: <reason>" and a pointer to the help on standard error; returns kUsage.
    int usageError(const QString &reason);

    // Status texts go to standard error, each on a line, when they are not empty.
    void setStatusText(const QString &text) override;

    const common::ProgramFolder &folder() const { return m_folder; }
    const QLocale &locale() const { return m_locale; }

    // The instruction list of --instrlist, or Instrlist.txt in the program folder; problems are
    // written to standard error as warnings and the command goes on with what was loaded.
    compiler::InstructionTable loadInstructions(const Arguments &args);

    // Reads a whole file; on failure writes a message naming it and returns nullopt.
    std::optional<QByteArray> readFile(const QString &path);
    // Writes a whole file (replacing it safely); on failure writes a message naming it.
    bool writeFile(const QString &path, const QByteArray &bytes);

private:
    common::ProgramFolder m_folder;
    QLocale m_locale;
};

} // namespace cli
