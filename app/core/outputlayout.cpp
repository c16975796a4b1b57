// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/outputlayout.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kTwipsPerInch = 1440;
// QWIDGETSIZE_MAX: nothing on screen is larger
constexpr double kMaxPixels = (1 << 24) - 1;
} // namespace

OutputLayout startupOutputLayout(double mainWidth, double mainHeight)
{
    OutputLayout l;
    l.windowWidth = mainWidth - 210;
    l.windowHeight = mainHeight / 5;
    l.textWidth = l.windowWidth - 100;
    l.textHeight = l.windowHeight - 400;
    l.windowTop = mainHeight - l.windowHeight - 1400;
    return l;
}

OutputLayout resizedOutputLayout(double mainWidth, double mainHeight, double currentHeight)
{
    OutputLayout l;
    l.windowTop = mainHeight - currentHeight - 1400;
    l.windowWidth = mainWidth - 210;
    l.windowHeight = mainHeight / 5;
    l.textWidth = l.windowWidth - 100;
    l.textHeight = l.windowHeight;
    return l;
}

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

} // namespace app
