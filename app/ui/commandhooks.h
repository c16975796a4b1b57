// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>

namespace app {

// The command groups the main window's menus, toolbar and unload step reach. Each is set by
// the wiring (wireCommands) to a call into its group; a hook left empty does nothing, so the
// main window works before every group is there.
struct CommandHooks
{
    using Hook = std::function<void()>;

    // file commands of the documents
    Hook fileNew, fileOpen, fileSave, fileSaveAs, fileClose, filePageSetup, filePrint;
    // makes and shows a new empty document window (New Window; New and Open add DocCount)
    Hook loadNewDoc;
    // edit commands
    Hook editUndo, editCut, editCopy, editPaste;
    // the editor's own: redo, select all, find and replace, go to line, syntax colouring
    Hook editRedo, editSelectAll, editFind, editFindNext, editFindPrevious, editReplace,
        editGoToLine, syntaxColouring;
    // compile, and the transfers with the device
    Hook compile, getFromDevice, putOnDevice, compare;
    // shows the debug window, modeless
    Hook debug;
    // shows the settings dialog, modal
    Hook settings;
    // help contents, help search, the About box
    Hook helpContents, helpSearch, helpAbout;

    // Asked when the main window is about to close, before anything is unloaded: false (the
    // user kept a document with unsaved changes open) stops the exit. Empty: the exit goes on.
    std::function<bool()> queryExit;

    // Unloaded first when the main window closes, each only where it is loaded: the settings
    // dialog, the About box and the debug window (which frees the serial port).
    Hook unloadSettings, unloadAbout, unloadDebug;
    // Then every transfer still waiting for the device ends, quietly: its port and the transfer
    // log closed.
    Hook endTransfers;
};

} // namespace app
