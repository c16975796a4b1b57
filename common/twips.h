// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

namespace common {

// 1440 twips to the inch at the screen's logical resolution (15 twips a pixel at 96 dpi); the
// result is held within the range a window's position and size can take.
int twipsToPixels(double twips, double dpi);
// Whole twips: at any resolution up to 1440 dpi a pixel is at least one twip, so a pixel
// measure survives the trip to twips and back.
double pixelsToTwips(int pixels, double dpi);

} // namespace common
