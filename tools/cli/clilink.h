// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/prompts.h"
#include "common/statussink.h"
#include "link/core/bytechannel.h"
#include "link/core/channelmaker.h"
#include "tools/cli/stderrprompts.h"

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace debug {
class ProtocolTrace;
}

namespace cli {

class CliContext;
struct Arguments;

// A port as the user named it (COM1, COM2 or a path) and the device it leads to.
struct PortTarget
{
    QString name;
    QString device;
    // for file names: COM1, or the path below /dev with '/' as '-' ("pts-5", "ttyUSB0")
    QString tag() const;
};

// The ports of --port (each value in turn; COM1 without it), COM1 and COM2 through Ports.cnf.
// several: whether more than one is taken; otherwise a second --port is a usage error (nullopt).
std::optional<std::vector<PortTarget>> portTargets(CliContext &context, const Arguments &args,
                                                   bool several);

// The --trace file, shared by every port of a command: one line per event, written at once, so
// that a trace of a run that hangs or is killed holds everything up to that moment.
class TraceFile
{
public:
    bool open(CliContext &context, const QString &path);
    bool isOpen() const { return m_file.isOpen(); }
    void write(const QStringList &lines);
    qint64 elapsed() const { return m_clock.elapsed(); }

private:
    QFile m_file;
    QElapsedTimer m_clock;
};

// What one port's exchange came to, for the text and the JSON renderer alike.
struct PortRecord
{
    PortTarget target;
    QStringList messages; // the boxes' texts, as the windows show them
    QStringList statusTexts; // what the status bar showed
    QByteArray sent;
    QByteArray received;
    bool bytesCut = false; // more went over the line than the record keeps
    QElapsedTimer clock;
    double seconds = 0;

    QJsonObject toJson() const;
};

// One port's prompts, status sink and channel maker for a command: its messages and status
// texts go to standard error (each line after "PORT: " when several ports run at once) and
// into its record; every byte goes into the record and the trace.
class PortLink final : public UnattendedPrompts, public common::StatusSink
{
public:
    PortLink(CliContext &context, PortTarget target, TraceFile *trace, bool prefixLines);
    ~PortLink() override;

    PortRecord &record() { return m_record; }
    // Port objects that tap what they carry.
    devicelink::ChannelMaker channelMaker();
    // The serial channel, tapped, opened as the desktop tool opens it (its failure reported).
    std::unique_ptr<devicelink::ByteChannel> openChannel();

    void showMessage(const common::Message &message) override;
    void setStatusText(const QString &text) override;

private:
    std::unique_ptr<devicelink::ByteChannel> tapped(std::unique_ptr<devicelink::ByteChannel> inner);
    void errLines(const QString &text);

    CliContext &m_context;
    PortRecord m_record;
    TraceFile *m_trace;
    std::unique_ptr<debug::ProtocolTrace> m_protocol;
    bool m_prefix;
};

// A byte count kept in a record (and in JSON as hex) per direction; beyond it only the count.
inline constexpr qsizetype kRecordedBytes = 64 * 1024;

} // namespace cli
