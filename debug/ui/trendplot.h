// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/core/trenddata.h"

#include <chrono>
#include <optional>

#include <QHash>
#include <QStaticText>
#include <QWidget>

namespace debug {

class MonitorHistory;
struct LaneScale;

// The trend's picture: one lane per chosen channel, stacked, each on its own scale (the analog
// channels in mA from 0 to 20 mA at least, registers from their lowest to their highest value in
// view, digital channels as steps between 0 and 1), under a common time axis. A click or drag
// puts the cursor at a moment; each lane's label then reads its channel there, otherwise the
// newest value in view. Left and Right move the cursor, Escape takes it away.
class TrendPlot final : public QWidget
{
    Q_OBJECT
public:
    explicit TrendPlot(const MonitorHistory &history, QWidget *parent = nullptr);

    void setChannels(ChannelSet channels);
    ChannelSet channels() const { return m_channels; }
    // The window shows span up to end (milliseconds since the epoch).
    void setView(qint64 end, std::chrono::milliseconds span);
    qint64 viewEnd() const { return m_end; }
    std::chrono::milliseconds span() const { return m_span; }

    void setCursorTime(std::optional<qint64> time);
    std::optional<qint64> cursorTime() const { return m_cursor; }
    // What a lane's label reads: the value at the cursor, or the newest in view; "-" for none.
    QString reading(int channel) const;

    // The plot area's pixel columns and the moments they stand for.
    QRect plotArea() const;
    qint64 timeAtX(int x) const;
    int xAtTime(qint64 time) const;

    QSize sizeHint() const override { return {900, 560}; }
    QSize minimumSizeHint() const override { return {420, 240}; }

Q_SIGNALS:
    void cursorMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintLane(QPainter &p, int channel, const QRect &lane, const TrendSeries &series);
    int paintLaneLabel(QPainter &p, int channel, const QRect &lane);
    void paintLaneScale(QPainter &p, const QRect &area, const LaneScale &scale);
    void paintTimeAxis(QPainter &p, const QRect &area);
    void drawText(QPainter &p, const QRect &box, Qt::Alignment align, const QString &text);

    const MonitorHistory &m_history;
    std::array<QString, kChannelCount> m_names;
    ChannelSet m_channels;
    qint64 m_end = 0;
    std::chrono::milliseconds m_span {60'000};
    std::optional<qint64> m_cursor;
    QHash<QString, QStaticText> m_texts;
};

// A colour of its own for each channel's line.
QColor channelColour(int channel);

} // namespace debug
