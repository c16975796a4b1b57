// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/windowarrangement.h"

#include <QtGlobal>

namespace app {

QRect fitIntoArea(const QRect &window, const QSize &minimum, const QRect &area)
{
    const QSize least = minimum.boundedTo(area.size());
    QRect r = window;
    r.setWidth(qMax(least.width(), qMin(r.width(), area.right() + 1 - r.left())));
    r.setHeight(qMax(least.height(), qMin(r.height(), area.bottom() + 1 - r.top())));
    r.moveLeft(qMax(area.left(), qMin(r.left(), area.right() + 1 - r.width())));
    r.moveTop(qMax(area.top(), qMin(r.top(), area.bottom() + 1 - r.height())));
    return r;
}

QList<QRect> tileRects(const QList<QSize> &minimums, const QRect &area, bool horizontal)
{
    QList<QRect> rects;
    const auto n = int(minimums.size());
    if (n == 0)
        return rects;
    int least = 1;
    for (const QSize &minimum : minimums)
        least = qMax(least, horizontal ? minimum.height() : minimum.width());
    const int length = horizontal ? area.height() : area.width();
    const int perLine = qBound(1, length / least, n);
    const int lines = (n + perLine - 1) / perLine;
    const int across = horizontal ? area.width() : area.height();
    rects.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int line = i / perLine;
        const int inLine = qMin(perLine, n - line * perLine);
        const int k = i % perLine;
        const int from = length * k / inLine;
        const int to = length * (k + 1) / inLine;
        const int side = across * line / lines;
        const int sideEnd = across * (line + 1) / lines;
        rects.append(horizontal ? QRect(side, from, sideEnd - side, to - from)
                                : QRect(from, side, to - from, sideEnd - side));
    }
    return rects;
}

QList<QPoint> iconPositions(const QList<QSize> &iconSizes, const QRect &area)
{
    QList<QPoint> positions;
    positions.reserve(iconSizes.size());
    int x = 0;
    for (const QSize &size : iconSizes) {
        positions.append(QPoint(x, area.height() - size.height()));
        x += size.width();
    }
    return positions;
}

} // namespace app
