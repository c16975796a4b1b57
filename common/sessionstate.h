// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <cstdint>

#include <QString>

namespace common {

// The state the main window keeps for the whole run and hands to the command groups.
struct SessionState
{
    // the serial port number, 1 or 2: 1 after every start, changed by the settings dialog only
    int comPort = 1;
    // the results window's background colour, 0x00BBGGRR
    std::uint32_t outputBackColor = 255;
    // documents made by New and Open in this run; never decreased
    std::int16_t docCount = 0;
    // the folder last chosen in a file dialog (kept in Setup.cnf), with its final separator
    QString lastDir;
    // the full name of the last file opened
    QString lastFileName;
    // the size chosen in the font-size list
    int charDim = 10;
};

} // namespace common
