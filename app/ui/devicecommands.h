// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/programimage.h"
#include "compiler/ui/compiledprogram.h"
#include "link/core/bytechannel.h"
#include "link/core/channelfactory.h"

#include <deque>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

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
// Every port object comes from one factory and every port number goes through one port map
// (Ports.cnf), so the debug window and the transfers meet on the same device and keep each
// other out ("Com port is busy !, 8005").
class DeviceCommands final : public QObject
{
    Q_OBJECT
public:
    // The main window must outlive this object (it is its child).
    DeviceCommands(frmMain &main, std::unique_ptr<devicelink::ChannelFactory> channels);
    ~DeviceCommands() override;

    // mnuPrgUpload_Click, mnuPrgDownload_Click, mnuPrgVerify_Click
    void putOnDevice();
    void getFromDevice();
    void compare();
    // Get source from QZ300: the device's program as a source that compiles back to it, in a
    // new document ("New Document N"); what no source can give is shown instead.
    void getSourceFromDevice();
    // The main window unloads: every transfer still waiting ends quietly (no message, its port
    // and the transfer log closed).
    void endTransfers();

    // A new document window captioned "Download list" listing the program read from the
    // device, one element a line. It closes without asking about unsaved changes.
    void Disassemble(const QByteArray &received);
    // After Compare's "Bad Program!": what differs, in the results window captioned
    // "Compare report -> " and the document's caption, each line leading to its source line.
    void showCompareReport(const compiler::ProgramImage &compared,
                           const compiler::CompiledProgram &origin, const QByteArray &received);

    // mnuDebug_Click: the debug window, loaded on first use; shown again it changes nothing.
    void showDebug();
    // The main window unloads: the debug window closes with its port.
    void unloadDebug();
    // The loaded debug window, or null.
    debug::frmDebug *debugWindow() const;

    devicelink::TransferCommands &transfers() const { return *m_transfers; }
    // The device behind the port number chosen now.
    devicelink::PortSpec portSpec() const;
    // What was wrong with Ports.cnf at start (shown once, when the main window is up).
    const QStringList &portMapProblems() const { return m_portMapProblems; }

private:
    void showRecoveredSource(const QByteArray &received);
    void setWaitCursor(bool on);
    void keepReceivedImage(const QByteArray &received);

    frmMain &m_main;
    std::unique_ptr<devicelink::ChannelFactory> m_channels;
    devicelink::TransferCommands *m_transfers = nullptr; // child
    QPointer<debug::frmDebug> m_debug;
    QStringList m_portMapProblems;
    // the image and origin of each Compare under way, oldest first
    std::deque<std::pair<compiler::ProgramImage, compiler::CompiledProgram>> m_compares;
    int m_sourceGets = 0; // Gets under way that make a source, not a "Download list"
    bool m_waitCursor = false;
};

// Points the Program menu's Put, Get and Compare hooks at a new DeviceCommands owned by the
// main window and returns it. Without a factory the machine's serial ports are used.
DeviceCommands &wireTransfers(frmMain &main,
                              std::unique_ptr<devicelink::ChannelFactory> channels = {});

// Points the Debug hook and the debug window's unload step at the device commands.
void wireDebug(frmMain &main, DeviceCommands &device);

} // namespace app
