// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/programfolder.h"
#include "common/statussink.h"
#include "tools/cli/commandline.h"

#include <cstdio>
#include <optional>

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace compiler {
class InstructionTable;
}

class QJsonObject;

namespace cli {

// What every command gets: the streams, the program folder and the user's locale. Output is
// UTF-8; each message that the desktop tool shows in a box goes to standard error as its text.
class CliContext final : public common::StatusSink
{
public:
    CliContext(common::ProgramFolder folder, QLocale locale);

    // Standard output, as it is. A write that fails is remembered, and nothing more is
    // written there: finish() reports it.
    void out(const QString &text);
    void err(const QString &text); // standard error, as it is
    void errLine(const QString &line); // standard error, one line
    // A text of CR LF (or LF) lines on standard output, with LF line ends and a last line end.
    void outText(const QString &text);
    // One JSON document on standard output, indented, with a last line end.
    void outJson(const QJsonObject &object);
    // "qz300c: <reason>" and a pointer to the help on standard error; returns kUsage.
    int usageError(const QString &reason);

    // Status texts go to standard error, each on a line, when they are not empty. A text that
    // comes again and again is written once; when another text follows (or at the end) it is
    // written again with its count: "Subscript out of range (71789 times)".
    void setStatusText(const QString &text) override;
    // The same text set times times in a row.
    void setStatusText(const QString &text, qint64 times);

    // The end of a command: the count of a repeated status text, then standard output flushed.
    // A failed write to standard output is reported ("write error: " and the system's
    // reason) and turns the status into kUsage; otherwise the status is returned as it is.
    int finish(int status);

    const common::ProgramFolder &folder() const { return m_folder; }
    const QLocale &locale() const { return m_locale; }

    // The instruction list of --instrlist, or Instrlist.txt in the program folder; problems are
    // written to standard error as warnings and the command goes on with what was loaded.
    compiler::InstructionTable loadInstructions(const Arguments &args);

    // Reads a whole regular file of at most common::kMaxSourceFileBytes; on failure (also a
    // folder, a FIFO, a device, a larger file) writes a message naming it and returns nullopt.
    std::optional<QByteArray> readFile(const QString &path);
    // Writes a whole file (replacing it safely); on failure writes a message naming it.
    bool writeFile(const QString &path, const QByteArray &bytes);

private:
    void writeOut(const QByteArray &bytes);
    void writeErr(const QString &text);
    void writeRepeatCount();

    common::ProgramFolder m_folder;
    QLocale m_locale;
    int m_writeError = 0; // errno of the first failed write to standard output
    bool m_outFailed = false;
    QString m_lastStatus; // the status text last written, and how often it came in a row
    qint64 m_statusRepeats = 0;
};

} // namespace cli
