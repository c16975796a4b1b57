// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>
#include <span>

#include <QImage>
#include <QString>

class QPainter;

namespace app {

// A picture drawn on a 16 x 16 grid, at any size.
using PictureDrawing = std::function<void(QPainter &)>;

// The toolbar's pictures, by image key ("New", "Open", "Save", "Print", "Cut", "Copy", "Paste",
// "Checked", "Get from", "Put on", "Question"), in that order.
struct ToolbarPicture
{
    const char16_t *key;
    void (*paint)(QPainter &);
};
std::span<const ToolbarPicture> toolbarPictures();

// The application's icon: the device with its two terminals.
void paintApplicationIcon(QPainter &p);

// The picture drawn at the size given in pixels, on a transparent ground (premultiplied ARGB).
QImage drawPicture(const PictureDrawing &draw, QSize size);

// The build paints every toolbar picture at these sides (pixel ratios 1 and 2 of the toolbar's
// 16 points) into one file a side, the pictures one after another in the table's order, each as
// the raw premultiplied ARGB words of its rows. The text of the application font they were
// painted with (QFont::toString) is kept beside them: the question mark is written in it.
inline constexpr int kStoredPictureSides[] = {16, 32};
QString storedPicturesName(int side);
inline constexpr auto kStoredPicturesFontName = u"toolbar-font.txt";

} // namespace app
