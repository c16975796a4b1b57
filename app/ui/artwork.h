// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace app {

// The toolbar's pictures by image key ("New", "Open", "Save", "Print", "Cut", "Copy", "Paste",
// "Checked", "Get from", "Put on", "Question"), drawn in code so they scale with the screen;
// at the sizes the build painted them (app/splash/toolbarart.h) the stored pixels are shown.
QHash<QString, QIcon> toolbarImageList();

// The application's icon: the device with its two terminals.
QIcon applicationIcon();

// The splash window's picture, painted when the tool was built (app/splash/splashart.h), at
// pixel ratio 2 for screens of a ratio above 1.
QPixmap splashPicture(qreal devicePixelRatio = 1.0);

} // namespace app
