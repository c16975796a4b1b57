// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>

#include <QString>

namespace app {

// The command groups the main window's menus, toolbar and unload step reach. Each is set by
// the wiring (wireCommands) to a call into its group; until then a hook does nothing, so the
// main window works before every group is there.
struct CommandHooks
{
    using Hook = std::function<void()>;
    // what a hook does until the wiring sets it
    static void nothing() { }

    // file commands of the documents
    Hook fileNew {nothing}, fileOpen {nothing}, fileSave {nothing}, fileSaveAs {nothing},
        fileClose {nothing}, filePageSetup {nothing}, filePrint {nothing};
    // makes and shows a new empty document window (New Window; New and Open add DocCount)
    Hook loadNewDoc {nothing};
    // opens the named file as File, Open opens a chosen one
    std::function<void(const QString &path)> openFile;
    // edit commands
    Hook editUndo {nothing}, editCut {nothing}, editCopy {nothing}, editPaste {nothing};
    // the editor's own: redo, select all, find and replace, go to line, syntax colouring
    Hook editRedo {nothing}, editSelectAll {nothing}, editFind {nothing}, editFindNext {nothing},
        editFindPrevious {nothing}, editReplace {nothing}, editGoToLine {nothing},
        syntaxColouring {nothing};
    // compile, and the transfers with the device
    Hook compile {nothing}, getFromDevice {nothing}, putOnDevice {nothing}, compare {nothing};
    // the device's program read back as a source, in a new document
    Hook getSourceFromDevice {nothing};
    // shows the debug window, modeless
    Hook debug {nothing};
    // shows the settings dialog, modal
    Hook settings {nothing};
    // help contents, help search, the About box
    Hook helpContents {nothing}, helpSearch {nothing}, helpAbout {nothing};

    // Asked when the main window is about to close, before anything is unloaded: false (the
    // user kept a document with unsaved changes open) stops the exit. Empty: the exit goes on.
    std::function<bool()> queryExit;

    // Unloaded first when the main window closes, each only where it is loaded: the settings
    // dialog, the About box and the debug window (which frees the serial port).
    Hook unloadSettings {nothing}, unloadAbout {nothing}, unloadDebug {nothing};
    // Then every transfer still waiting for the device ends, quietly: its port and the transfer
    // log closed.
    Hook endTransfers {nothing};
};

} // namespace app
