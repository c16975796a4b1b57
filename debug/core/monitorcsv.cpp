// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorcsv.h"

#include <charconv>

namespace debug {

namespace {

// std::to_chars knows no locale: the point is the decimal mark always
void appendNumber(QString &line, float value)
{
    char text[32];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    line += QLatin1StringView(text, result.ptr - text);
}

} // namespace

QString monitorCsvHeader(const ChannelTable &table)
{
    QString line = QStringLiteral("time");
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const QString &name = table.ChannelName[std::size_t(channel)];
        // the names hold neither commas nor quotes, so no field needs quoting
        Q_ASSERT(!name.contains(u',') && !name.contains(u'"'));
        if (isAnalogChannel(channel)) {
            line += u',' + name + QStringLiteral(" (mA)");
            line += u',' + name + QStringLiteral(" (value)");
        } else {
            line += u',' + name;
        }
    }
    line += u'\n';
    return line;
}

QString monitorCsvRow(const PassRow &row)
{
    QString line = row.time.toString(Qt::ISODateWithMs);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const std::optional<float> &value = row.values[std::size_t(channel)];
        if (isAnalogChannel(channel)) {
            line += u',';
            if (value)
                appendNumber(line, *value * 20.0f); // the same product the window shows
            line += u',';
            if (value)
                appendNumber(line, *value);
        } else if (isDigitalChannel(channel)) {
            line += u',';
            if (value)
                line += *value >= 0.5f ? u'1' : u'0'; // the window's TRUE and FALSE
        } else {
            line += u',';
            if (value)
                appendNumber(line, *value);
        }
    }
    line += u'\n';
    return line;
}

int monitorCsvColumnCount()
{
    int columns = 1;
    for (int channel = 0; channel < kChannelCount; ++channel)
        columns += isAnalogChannel(channel) ? 2 : 1;
    return columns;
}

} // namespace debug
