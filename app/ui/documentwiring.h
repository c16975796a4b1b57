// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>

namespace documents {
class FileCommands;
class PrintDialogs;
class TextClipboard;
} // namespace documents

namespace app {

class frmMain;
class ProgramLauncher;

// What the document, edit, compile and dialog commands use from outside the main window. Each
// null member means the desktop's own: the platform's print dialogs, the system clipboard, the
// help viewer started as a process of its own. Tests put fakes here.
struct DocumentWiring
{
    documents::PrintDialogs *printDialogs = nullptr;
    documents::TextClipboard *clipboard = nullptr;
    ProgramLauncher *helpLauncher = nullptr;
    // where the printing module is (empty: the program's folder)
    QString printModuleFolder;
};

// Makes the File menu's document commands, the Edit commands, Compile, the settings dialog,
// Help and About for the main window, owned by it, and points its hooks at them (the file
// commands also answer the question asked before an exit). Runs once, before the window is
// loaded.
void wireDocumentCommands(frmMain &main, const DocumentWiring &with = {});

// The files named on the command line, each opened as File, Open opens a chosen file (a name
// relative to the working folder as the shell means it), in the order given.
void openNamedFiles(frmMain &main, const QStringList &names);

} // namespace app
