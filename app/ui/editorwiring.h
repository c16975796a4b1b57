// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>
#include <optional>

class QTextEdit;

namespace app {

class frmMain;

// What the editor's own commands ask the user outside the main window. An empty member means
// the desktop's own dialog; tests put fakes here.
struct EditorWiring
{
    // The line to go to, given the caret's line and the number of lines; nothing on Cancel.
    std::function<std::optional<int>(int current, int count)> askLine;
};

// The settings-store key of Options, Syntax colouring ("1" on, "0" off; on when absent).
inline constexpr auto kSyntaxColouring = u"SyntaxColouring";

// Makes the editor's commands beyond the clipboard ones for the main window and points its
// hooks at them: Redo, Select All, Find, Find Next and Previous, Replace, Go to Line, the
// caret's line and column on the status bar, and the syntax colouring of every document (on
// or off from the settings store). Runs once, before the window is loaded.
void wireEditorCommands(frmMain &main, const EditorWiring &with = {});

// The text box of the active child window when it is a document (not the results window, not
// a window of the tool's own), or null.
QTextEdit *activeDocumentBox(const frmMain &main);

} // namespace app
