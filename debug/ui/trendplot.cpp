// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/trendplot.h"

#include "debug/core/monitorhistory.h"
#include "debug/core/valuetext.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>

namespace debug {

namespace {

constexpr int kLabelWidth = 150; // the lanes' names and readings, left of the plot
constexpr int kTopMargin = 20; // the cursor's time
constexpr int kBottomMargin = 22; // the time axis
constexpr int kRightMargin = 10;

// The time axis' step: the first that leaves room for its labels.
qint64 tickStep(qint64 span, int width)
{
    static constexpr qint64 kSteps[] = {1'000,  2'000,   5'000,   10'000,  15'000,    30'000,
                                        60'000, 120'000, 300'000, 600'000, 1'800'000, 3'600'000};
    for (qint64 step : kSteps) {
        if (width > 0 && double(step) * width / double(span) >= 80.0)
            return step;
    }
    return kSteps[std::size(kSteps) - 1];
}

} // namespace

QColor channelColour(int channel)
{
    static const QColor kColours[kChannelCount] = {
        QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
        QColor(0x94, 0x67, 0xbd), QColor(0xff, 0x7f, 0x0e), QColor(0x8c, 0x56, 0x4b),
        QColor(0x17, 0xbe, 0xcf), QColor(0xbc, 0xbd, 0x22), QColor(0xe3, 0x77, 0xc2),
        QColor(0x7f, 0x7f, 0x7f), QColor(0x39, 0x3b, 0x79), QColor(0xad, 0x49, 0x4a),
        QColor(0x63, 0x79, 0x39), QColor(0x84, 0x3c, 0x39),
    };
    return kColours[std::clamp(channel, 0, kChannelCount - 1)];
}

void TrendPlot::drawText(QPainter &p, const QRect &box, Qt::Alignment align, const QString &text)
{
    // the names, scales and times come back on every paint: laid out once, drawn many times
    const QFont &font = p.font();
    const QString key = font.key() + u'\x1f' + text;
    auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd()) {
        if (m_texts.size() > 1024)
            m_texts.clear();
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = m_texts.insert(key, laid);
    }
    const QSizeF size = found->size();
    qreal x = box.left();
    if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - size.width()) / 2;
    else if (align & Qt::AlignRight)
        x = box.right() + 1 - size.width();
    qreal y = box.top();
    if (align & Qt::AlignVCenter)
        y = box.top() + (box.height() - size.height()) / 2;
    else if (align & Qt::AlignBottom)
        y = box.bottom() + 1 - size.height();
    p.drawStaticText(QPointF(x, y), *found);
}

TrendPlot::TrendPlot(const MonitorHistory &history, QWidget *parent)
    : QWidget(parent), m_history(history), m_names(InitChannels().ChannelName)
{
    setObjectName(QStringLiteral("trendPlot"));
    setAccessibleName(QStringLiteral("Trend plot"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent); // the whole area is painted each time
}

void TrendPlot::setChannels(ChannelSet channels)
{
    if (channels == m_channels)
        return;
    m_channels = channels;
    update();
}

void TrendPlot::setView(qint64 end, std::chrono::milliseconds span)
{
    if (end == m_end && span == m_span)
        return;
    m_end = end;
    m_span = std::max(span, std::chrono::milliseconds(1000));
    update();
}

void TrendPlot::setCursorTime(std::optional<qint64> time)
{
    if (time == m_cursor)
        return;
    m_cursor = time;
    update();
    Q_EMIT cursorMoved();
}

QString TrendPlot::reading(int channel) const
{
    const std::optional<float> v
        = trendValueAt(m_history.ring(), channel, m_cursor.value_or(m_end));
    if (!v)
        return QStringLiteral("-");
    if (isDigitalChannel(channel))
        return *v >= 0.5f ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    const QString text = formatValue(*v, locale());
    return isAnalogChannel(channel) ? text + QStringLiteral(" mA") : text;
}

QRect TrendPlot::plotArea() const
{
    return QRect(kLabelWidth, kTopMargin, std::max(1, width() - kLabelWidth - kRightMargin),
                 std::max(1, height() - kTopMargin - kBottomMargin));
}

qint64 TrendPlot::timeAtX(int x) const
{
    const QRect area = plotArea();
    const qint64 t0 = m_end - m_span.count();
    const int column = std::clamp(x - area.left(), 0, area.width() - 1);
    // the middle of the column
    return t0 + qint64((double(column) + 0.5) * double(m_span.count()) / double(area.width()));
}

int TrendPlot::xAtTime(qint64 time) const
{
    const QRect area = plotArea();
    const qint64 t0 = m_end - m_span.count();
    return area.left()
        + int(std::floor(double(time - t0) * double(area.width()) / double(m_span.count())));
}

void TrendPlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect area = plotArea();

    QList<int> shown;
    for (int c = 0; c < kChannelCount; ++c) {
        if (m_channels.test(std::size_t(c)))
            shown.append(c);
    }
    paintTimeAxis(p, area);
    if (shown.isEmpty()) {
        p.setPen(Qt::darkGray);
        drawText(p, area, Qt::AlignCenter, QStringLiteral("No channel chosen"));
        return;
    }

    const std::array<TrendSeries, kChannelCount> series
        = trendColumns(m_history.ring(), m_end - m_span.count(), m_end, area.width(), m_channels);
    const int laneHeight = area.height() / int(shown.size());
    for (int k = 0; k < shown.size(); ++k) {
        const int top = area.top() + k * laneHeight;
        const int height = k + 1 == shown.size() ? area.bottom() + 1 - top : laneHeight;
        paintLane(p, shown.at(k), QRect(0, top, width(), height), series[std::size_t(shown.at(k))]);
    }

    if (m_cursor) {
        const int x = xAtTime(*m_cursor);
        if (x >= area.left() && x <= area.right()) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawLine(x, area.top(), x, area.bottom());
            p.setPen(Qt::black);
            const QString when = QDateTime::fromMSecsSinceEpoch(*m_cursor).toString(
                QStringLiteral("HH:mm:ss.zzz"));
            const QRect label(x - 60, 2, 120, kTopMargin - 4);
            drawText(
                p,
                label.translated(
                    std::clamp(0, area.left() - label.left(), area.right() - label.right()), 0),
                Qt::AlignCenter, when);
        }
    }
    p.setPen(Qt::gray);
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

// A lane's vertical scale: the values it must hold, a little room above and below, and where a
// value falls between the lane's top and bottom.
struct LaneScale
{
    float low = 0.0f;
    float high = 1.0f;
    double top = 0.0;
    double bottom = 0.0;
    float bottomValue = 0.0f;
    float range = 1.0f;

    double y(float v) const
    {
        return bottom - (double(v) - double(bottomValue)) * (bottom - top) / double(range);
    }
};

namespace {

LaneScale laneScale(int channel, const QRect &lane, const TrendSeries &series)
{
    LaneScale scale;
    if (!isDigitalChannel(channel)) {
        scale.low = series.has ? series.low : 0.0f;
        scale.high = series.has ? series.high : 1.0f;
        if (isAnalogChannel(channel)) {
            scale.low = std::min(scale.low, 0.0f);
            scale.high = std::max(scale.high, 20.0f);
        }
        if (!(scale.high - scale.low > 1e-6f)) {
            scale.low -= 1.0f;
            scale.high += 1.0f;
        }
    }
    const float pad = (scale.high - scale.low) * (isDigitalChannel(channel) ? 0.15f : 0.05f);
    scale.top = lane.top() + 3;
    scale.bottom = lane.bottom() - 3;
    scale.bottomValue = scale.low - pad;
    scale.range = scale.high - scale.low + 2 * pad;
    return scale;
}

// The line: a joint to each column's first value, then its run from lowest to highest; steps
// (the digital channels) join at right angles.
std::vector<QLineF> laneLines(const TrendSeries &series, const LaneScale &scale, int areaLeft,
                              bool steps)
{
    std::vector<QLineF> lines;
    lines.reserve(series.columns.size() * 3);
    std::optional<QPointF> previous;
    if (series.entry)
        previous = QPointF(areaLeft, scale.y(*series.entry));
    const double left = areaLeft + 0.5;
    for (std::size_t i = 0; i < series.columns.size(); ++i) {
        const TrendColumn &col = series.columns[i];
        if (!col.has)
            continue;
        const double x = left + double(i);
        const double yFirst = scale.y(col.first);
        const bool joined = previous && !col.breakBefore;
        if (joined) {
            if (steps) {
                lines.emplace_back(*previous, QPointF(x, previous->y()));
                lines.emplace_back(QPointF(x, previous->y()), QPointF(x, yFirst));
            } else {
                lines.emplace_back(*previous, QPointF(x, yFirst));
            }
        }
        if (col.min != col.max)
            lines.emplace_back(QPointF(x, scale.y(col.min)), QPointF(x, scale.y(col.max)));
        else if (!joined)
            lines.emplace_back(QPointF(x - 1, yFirst), QPointF(x + 1, yFirst));
        previous = QPointF(x, scale.y(col.last));
    }
    return lines;
}

} // namespace

// The label: a colour mark, the name and (when the lane has room) the reading. Returns the
// height of a text line.
int TrendPlot::paintLaneLabel(QPainter &p, int channel, const QRect &lane)
{
    p.setPen(Qt::NoPen);
    p.setBrush(channelColour(channel));
    p.drawRect(4, lane.top() + 5, 8, 8);
    p.setBrush(Qt::NoBrush);
    const QFont font = p.font();
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    const int line = p.fontMetrics().height();
    drawText(p, QRect(16, lane.top() + 1, kLabelWidth - 20, line), Qt::AlignLeft | Qt::AlignVCenter,
             m_names[std::size_t(channel)]);
    p.setFont(font);
    if (lane.height() >= 2 * line)
        drawText(p, QRect(16, lane.top() + 1 + line, kLabelWidth - 20, line),
                 Qt::AlignLeft | Qt::AlignVCenter, reading(channel));
    return line;
}

// The scale's highest and lowest values, small, at the plot's left edge.
void TrendPlot::paintLaneScale(QPainter &p, const QRect &area, const LaneScale &scale)
{
    p.setPen(Qt::darkGray);
    const QFont font = p.font();
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    p.setFont(small);
    const QLocale l = locale();
    const int h = QFontMetrics(small).height();
    drawText(p, QRect(area.left() + 3, int(scale.y(scale.high)) - h / 2, 100, h),
             Qt::AlignLeft | Qt::AlignVCenter, l.toString(double(scale.high), 'g', 4));
    drawText(p, QRect(area.left() + 3, int(scale.y(scale.low)) - h / 2, 100, h),
             Qt::AlignLeft | Qt::AlignVCenter, l.toString(double(scale.low), 'g', 4));
    p.setFont(font);
}

void TrendPlot::paintLane(QPainter &p, int channel, const QRect &lane, const TrendSeries &series)
{
    const QRect area = plotArea();
    const int line = paintLaneLabel(p, channel, lane);
    const LaneScale scale = laneScale(channel, lane, series);
    if (!isDigitalChannel(channel) && lane.height() >= 3 * line)
        paintLaneScale(p, area, scale);

    const std::vector<QLineF> lines
        = laneLines(series, scale, area.left(), isDigitalChannel(channel));
    p.setPen(QPen(channelColour(channel), 2));
    p.setClipRect(area.intersected(lane));
    p.drawLines(lines.data(), int(lines.size()));
    p.setClipping(false);

    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    p.drawLine(0, lane.bottom(), width(), lane.bottom());
}

void TrendPlot::paintTimeAxis(QPainter &p, const QRect &area)
{
    const qint64 span = m_span.count();
    const qint64 t0 = m_end - span;
    const qint64 step = tickStep(span, area.width());
    // ticks on whole steps of the local time
    const qint64 offset = qint64(QDateTime::fromMSecsSinceEpoch(t0).offsetFromUtc()) * 1000;
    qint64 tick = ((t0 + offset) / step + 1) * step - offset;
    const QString format = step < 60'000 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    for (; tick <= m_end; tick += step) {
        const int x = xAtTime(tick);
        if (x < area.left() || x > area.right())
            continue;
        p.setPen(QColor(0xe6, 0xe6, 0xe6));
        p.drawLine(x, area.top(), x, area.bottom());
        p.setPen(Qt::black);
        p.drawLine(x, area.bottom(), x, area.bottom() + 4);
        drawText(p, QRect(x - 40, area.bottom() + 4, 80, kBottomMargin - 4),
                 Qt::AlignHCenter | Qt::AlignTop,
                 QDateTime::fromMSecsSinceEpoch(tick).toString(format));
    }
}

void TrendPlot::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && plotArea().contains(event->position().toPoint()))
        setCursorTime(timeAtX(event->position().toPoint().x()));
    QWidget::mousePressEvent(event);
}

void TrendPlot::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        setCursorTime(timeAtX(event->position().toPoint().x()));
    QWidget::mouseMoveEvent(event);
}

void TrendPlot::keyPressEvent(QKeyEvent *event)
{
    const qint64 step = std::max<qint64>(100, m_span.count() / std::max(1, plotArea().width()));
    const qint64 t0 = m_end - m_span.count();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const qint64 from = m_cursor.value_or(event->key() == Qt::Key_Left ? m_end : t0);
        const qint64 to = from + (event->key() == Qt::Key_Left ? -step : step);
        setCursorTime(std::clamp(to, t0, m_end));
        return;
    }
    case Qt::Key_Escape:
        if (m_cursor) {
            setCursorTime(std::nullopt);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace debug
