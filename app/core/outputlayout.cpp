// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/core/outputlayout.h"

namespace app {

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

} // namespace app
