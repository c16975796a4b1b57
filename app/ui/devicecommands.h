// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "common/programfolder.h"
#include "compiler/core/programimage.h"
#include "compiler/ui/compiledprogram.h"
#include "link/core/bytechannel.h"
#include "link/core/channelmaker.h"

#include <deque>
#include <functional>

#include <QByteArray>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace compiler {
class frmOutput;
class InstructionTable;
} // namespace compiler

namespace debug {
class frmDebug;
}

namespace devicelink {
class TransferCommands;
}

namespace app {

class frmMain;

// What the main window does with the device: Put on QZ300, Get from QZ300 and Compare (each on
// a port object of its own, while the menus stay usable), the "Download list" window of a Get,
// and the debug window, which holds a port object of its own for as long as it is loaded.
// Every port object comes from one channel maker and every port number goes through one port
// map (Ports.cnf), so the debug window and the transfers meet on the same device and keep each
// other out ("Com port is busy !, 8005").
class DeviceCommands final : public QObject
{
    Q_OBJECT
public:
    // What the commands work with; everything given must outlive them.
    struct Services
    {
        // the main window: the debug window's parent, which it stands beside
        QWidget *window = nullptr;
        common::Prompts *prompts = nullptr;
        common::StatusSink *status = nullptr;
        const common::ProgramFolder *programFolder = nullptr;
        const compiler::InstructionTable *instructions = nullptr;
        // the compiled image Put and Compare send, and the port number chosen now (1 or 2)
        std::function<const compiler::ProgramImage &()> image;
        std::function<int()> comPort;
        // ReceivedImage: where the program last read from the device is kept
        compiler::ProgramImage *receivedImage = nullptr;
        // Opens a new document window captioned "Download list" that holds the text.
        std::function<void(const QString &text)> openDownloadList;
        // Where the image came from (its source map and document), for Compare's report.
        std::function<const compiler::CompiledProgram &()> compiledProgram;
        // The results window, made anew when it was closed.
        std::function<compiler::frmOutput *()> outputWindow;
        // Opens a new document ("New Document N") that holds the text.
        std::function<void(const QString &text)> openDocument;
        QLocale locale;
        devicelink::ChannelMaker makeChannel;
    };

    DeviceCommands(Services services, QObject *parent);
    ~DeviceCommands() override;

    // The main window unloads: every transfer still waiting ends quietly (no message, its port
    // and the transfer log closed).
    void endTransfers();

    // Lists the program read from the device, one element a line, in a new "Download list"
    // window. It closes without asking about unsaved changes.
    void Disassemble(const QByteArray &received);

    // mnuDebug_Click: the debug window, loaded on first use; shown again it changes nothing.
    void showDebug();
    // The main window unloads: the debug window closes with its port.
    void unloadDebug();
    // The loaded debug window, or null.
    debug::frmDebug *debugWindow() const;

    // Put, Get and Compare (mnuPrgUpload_Click, mnuPrgDownload_Click, mnuPrgVerify_Click).
    devicelink::TransferCommands &transfers() const { return *m_transfers; }
    // Compare, and after its "Bad Program!" what differs in the results window, captioned
    // "Compare report -> " and the document's caption, each line leading to its source line.
    void compare();
    // Get (a "Download list"), or Get source from QZ300 (asSource): the device's program as a
    // source that compiles back to it, in a new document; what no source can give is shown
    // instead.
    void get(bool asSource);
    // The device behind the port number chosen now.
    devicelink::PortSpec portSpec() const;
    // What was wrong with Ports.cnf at start (shown once, when the main window is up).
    const QStringList &portMapProblems() const { return m_portMapProblems; }

private:
    void showCompareReport(const compiler::ProgramImage &compared,
                           const compiler::CompiledProgram &origin, const QByteArray &received);
    void showRecoveredSource(const QByteArray &received);
    void setWaitCursor(bool on);
    void keepReceivedImage(const QByteArray &received);
    void placeDebugWindow();

    Services m_services;
    devicelink::TransferCommands *m_transfers = nullptr; // child
    QPointer<debug::frmDebug> m_debug;
    QStringList m_portMapProblems;
    // the image and origin of each Compare under way, oldest first
    std::deque<std::pair<compiler::ProgramImage, compiler::CompiledProgram>> m_compares;
    // each Get under way, oldest first: true when it makes a source, not a "Download list"
    std::deque<bool> m_gets;
    bool m_waitCursor = false;
};

// Points the Program menu's Put, Get and Compare hooks at the transfer commands of a new
// DeviceCommands owned by the main window, and returns it. Without a channel maker the
// machine's serial ports are used.
DeviceCommands &wireTransfers(frmMain &main, devicelink::ChannelMaker makeChannel = {});

// Points the Debug hook and the debug window's unload step at the device commands.
void wireDebug(frmMain &main, DeviceCommands &device);

} // namespace app
