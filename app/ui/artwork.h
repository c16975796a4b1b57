// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace app {

// The toolbar's pictures by image key ("New", "Open", "Save", "Print", "Cut", "Copy", "Paste",
// "Checked", "Get from", "Put on", "Question"), drawn in code so they scale with the screen.
QHash<QString, QIcon> toolbarImageList();

// While alive, the toolbar pictures that write text with a font of their own are being drawn,
// at the pixel size given, on a thread of their own; their first paint at that size takes
// the picture drawn (the same pixels as drawing it then). One at a time, made and ended on
// the application's thread (one made while another is alive draws nothing); the end waits
// for the drawing.
class AheadOfPaint
{
public:
    explicit AheadOfPaint(const QSize &size);
    ~AheadOfPaint();
    AheadOfPaint(const AheadOfPaint &) = delete;
    AheadOfPaint &operator=(const AheadOfPaint &) = delete;

private:
    bool m_owner = false;
};

// The application's icon: the device with its two terminals.
QIcon applicationIcon();

// The splash window's picture, painted when the tool was built (app/splash/splashart.h), at
// pixel ratio 2 for screens of a ratio above 1.
QPixmap splashPicture(qreal devicePixelRatio = 1.0);

} // namespace app
