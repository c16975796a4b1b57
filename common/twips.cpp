// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/twips.h"

#include <algorithm>
#include <cmath>

namespace common {

namespace {
constexpr double kTwipsPerInch = 1440;
// QWIDGETSIZE_MAX: nothing on screen is larger
constexpr double kMaxPixels = (1 << 24) - 1;
} // namespace

int twipsToPixels(double twips, double dpi)
{
    if (!std::isfinite(twips) || !(dpi > 0))
        return 0;
    const double px = std::round(twips * dpi / kTwipsPerInch);
    return static_cast<int>(std::clamp(px, -kMaxPixels, kMaxPixels));
}

double pixelsToTwips(int pixels, double dpi)
{
    if (!(dpi > 0))
        return 0;
    return std::round(pixels * kTwipsPerInch / dpi);
}

} // namespace common
