// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/commandwiring.h"

#include "app/ui/devicecommands.h"
#include "app/ui/documentwiring.h"
#include "app/ui/editorwiring.h"
#include "app/ui/frmmain.h"

namespace app {

void wireCommands(frmMain &main)
{
    // Each group is made here with what it needs from the main window (main.mdiArea(),
    // main.state(), main.prompts(), main.statusSink(), main.programFolder(),
    // main.instructions(), main.image(), main.receivedImage(), main as the results window's
    // provider) and owned by the main window (parent it to &main), then reached through
    // main.commands():
    //   file commands      fileNew … filePrint, loadNewDoc
    //   edit commands      editUndo, editCut, editCopy, editPaste
    //   compile            compile
    //   transfers          getFromDevice, putOnDevice, compare
    //   debug window       debug, unloadDebug
    //   settings dialog    settings, unloadSettings
    //   help and About     helpContents, helpSearch, helpAbout, unloadAbout
    // A hook left empty leaves its menu item and button without effect.

    // documents, edit, compile, settings, help and About
    wireDocumentCommands(main);
    // redo, select all, find and replace, go to line, line and column, syntax colouring
    wireEditorCommands(main);

    // Put, Get, Compare and the debug window, on one port map and one channel maker
    DeviceCommands &device = wireTransfers(main);
    wireDebug(main, device);
}

} // namespace app
