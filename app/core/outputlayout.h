// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

namespace app {

// Where the results window goes in the main window, all in twips. The main window's outer
// size W x H decides it; the 1400 twips left below it are the frame's caption, menu bar,
// toolbar and status bar.
struct OutputLayout
{
    double windowTop = 0; // in the main window's client area; the left edge is never set
    double windowWidth = 0;
    double windowHeight = 0;
    double textWidth = 0;
    double textHeight = 0;
};

// At start-up:
//   width = W - 210, height = H / 5, text = width - 100 by height - 400,
//   top = H - height - 1400.
OutputLayout startupOutputLayout(double mainWidth, double mainHeight);

// When the main window is resized: the top comes from the height the window had before,
//   top = H - old height - 1400, width = W - 210, height = H / 5,
//   text = width - 100 by the full height.
OutputLayout resizedOutputLayout(double mainWidth, double mainHeight, double currentHeight);

} // namespace app
