// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/monitorcsv.h"

#include <QFile>
#include <QString>

namespace debug {

// Writes the monitor's CSV to a file: the header when it starts, then each completed pass as
// it comes, flushed at once, so a pulled adapter or a crash loses at most the pass in progress.
class MonitorRecorder
{
public:
    // Opens the file, replacing what it held, and writes the header. False when the file cannot
    // be opened or written; errorString() says why.
    bool start(const QString &path, const ChannelTable &table);
    // One row. False, and the recording stops, when the file takes it no more.
    bool write(const PassRow &row);
    void stop();

    bool isRecording() const { return m_file.isOpen(); }
    QString path() const { return m_path; }
    qint64 rows() const { return m_rows; }
    QString errorString() const { return m_error; }

private:
    bool put(const QString &line);

    QFile m_file;
    QString m_path;
    qint64 m_rows = 0;
    QString m_error;
};

// The trend window's recording line: "Recording to PATH: N rows", "Recorded PATH: N rows"
// once stopped, and "Recording stopped (WHY): PATH: N rows" when it stopped by itself.
QString recordingText(const QString &path, qint64 rows, bool recording, const QString &why = {});

} // namespace debug
