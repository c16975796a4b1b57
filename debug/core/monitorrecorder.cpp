// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorrecorder.h"

#include <QDir>

namespace debug {

bool MonitorRecorder::start(const QString &path, const ChannelTable &table)
{
    stop();
    m_path = path;
    m_rows = 0;
    m_error.clear();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = m_file.errorString();
        return false;
    }
    return put(monitorCsvHeader(table));
}

bool MonitorRecorder::write(const PassRow &row)
{
    if (!m_file.isOpen())
        return false;
    if (!put(monitorCsvRow(row)))
        return false;
    ++m_rows;
    return true;
}

bool MonitorRecorder::put(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        m_error = m_file.errorString();
        m_file.close();
        return false;
    }
    return true;
}

void MonitorRecorder::stop()
{
    if (m_file.isOpen())
        m_file.close();
}

QString recordingText(const QString &path, qint64 rows, bool recording, const QString &why)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString count = rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
    if (recording)
        return QStringLiteral("Recording to %1: %2").arg(file, count);
    if (!why.isEmpty())
        return QStringLiteral("Recording stopped (%1): %2: %3").arg(why, file, count);
    return QStringLiteral("Recorded %1: %2").arg(file, count);
}

} // namespace debug
