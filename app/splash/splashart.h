// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QImage>

namespace app {

// The splash window's picture, 420 x 260 points, painted at the pixel ratio given. The build
// paints it once (qz300-splash) into the tool's resources; the tool shows that image.
QImage paintSplashPicture(qreal devicePixelRatio);

} // namespace app
