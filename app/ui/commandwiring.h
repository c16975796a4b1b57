// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

namespace app {

class frmMain;

// Makes the command groups (documents, edit, compile, transfer, debug, settings, help) for
// the main window and points its hooks at them. Runs once, before the window is loaded.
void wireCommands(frmMain &main);

} // namespace app
