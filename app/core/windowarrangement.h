// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace app {

// The geometry of the Window menu's arrangements, in the child-window area's pixels.

// A window's rectangle inside the area: no larger than the room it has from where it stands,
// never smaller than it needs (its minimum, itself held to the area's size), and moved back
// inside where even that does not fit.
QRect fitIntoArea(const QRect &window, const QSize &minimum, const QRect &area);

// Tile Horizontal (one above the other) or Tile Vertical (side by side): one line of windows
// for as long as each keeps room for its least extent along the line (the largest of the
// minimums'), beyond that the line wraps into more lines beside it; the last line may hold
// fewer. One rectangle a window, in the order given, before each is fitted into the area.
QList<QRect> tileRects(const QList<QSize> &minimums, const QRect &area, bool horizontal);

// Arrange Icons: the minimised windows side by side along the area's bottom edge, from the
// left, each at the top-left corner returned for it.
QList<QPoint> iconPositions(const QList<QSize> &iconSizes, const QRect &area);

} // namespace app
