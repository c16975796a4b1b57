// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/devicecommands.h"

#include "app/ui/frmmain.h"
#include "common/captions.h"
#include "common/messages.h"
#include "common/programfolder.h"
#include "common/prompts.h"
#include "compiler/core/disassembler.h"
#include "debug/ui/frmdebug.h"
#include "link/core/linkerrors.h"
#include "link/core/portmap.h"
#include "link/core/transfercommands.h"
#include "link/serial/qtserialchannel.h"

#include <algorithm>

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

namespace app {

namespace {

// Port objects carry the name of the serial port control they stand for.
class PortObjectFactory final : public devicelink::ChannelFactory
{
public:
    explicit PortObjectFactory(std::unique_ptr<devicelink::ChannelFactory> inner)
        : m_inner(std::move(inner))
    {
    }
    std::unique_ptr<devicelink::ByteChannel> createChannel() override
    {
        std::unique_ptr<devicelink::ByteChannel> channel = m_inner->createChannel();
        if (channel)
            channel->setObjectName(QStringLiteral("MSComm1"));
        return channel;
    }

private:
    std::unique_ptr<devicelink::ChannelFactory> m_inner;
};

// The hourglass over the application for as long as it lives.
class Hourglass
{
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace

DeviceCommands::DeviceCommands(frmMain &main, std::unique_ptr<devicelink::ChannelFactory> channels)
    : QObject(&main), m_main(main),
      m_channels(std::make_unique<PortObjectFactory>(std::move(channels)))
{
    setObjectName(QStringLiteral("deviceCommands"));
    m_transfers
        = new devicelink::TransferCommands(*m_channels, main.prompts(), main.statusSink(), this);
    m_transfers->setObjectName(QStringLiteral("transferCommands"));

    const devicelink::PortMap::LoadResult ports = devicelink::PortMap::load(main.programFolder());
    m_transfers->setPortMap(ports.ports);
    m_transfers->setLogPath(main.programFolder().writePath(common::kTransferLogFile.toString()));
    m_portMapProblems = ports.problems;
    if (!m_portMapProblems.isEmpty()) {
        // once, when the main window is up rather than over the splash
        QTimer::singleShot(0, this, [this] {
            m_main.prompts().showMessage(common::message(common::MessageId::PortMapProblem,
                                                         {m_portMapProblems.join(u'\n')}));
        });
    }

    connect(m_transfers, &devicelink::TransferCommands::busyChanged, this,
            &DeviceCommands::setWaitCursor);
    connect(m_transfers, &devicelink::TransferCommands::programReceived, this,
            [this](const QByteArray &received) {
                keepReceivedImage(received);
                Disassemble(received);
            });
    // Compare fills ReceivedImage too
    connect(m_transfers, &devicelink::TransferCommands::finished, this,
            [this] { keepReceivedImage(m_transfers->receivedImage()); });
}

DeviceCommands::~DeviceCommands()
{
    // the running commands end quietly while the factory of their port objects is still here
    delete m_transfers;
    m_transfers = nullptr;
    setWaitCursor(false);
}

void DeviceCommands::endTransfers()
{
    m_transfers->cancelAll();
    setWaitCursor(false);
}

devicelink::PortSpec DeviceCommands::portSpec() const
{
    return devicelink::PortSpec {m_transfers->portMap().devicePath(m_main.state().comPort)};
}

// --- Put, Get, Compare ----------------------------------------------------------------------

void DeviceCommands::putOnDevice()
{
    m_transfers->put(m_main.image(), m_main.state().comPort);
}

void DeviceCommands::getFromDevice()
{
    m_transfers->get(m_main.state().comPort);
}

void DeviceCommands::compare()
{
    m_transfers->compare(m_main.image(), m_main.state().comPort);
}

void DeviceCommands::setWaitCursor(bool on)
{
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void DeviceCommands::keepReceivedImage(const QByteArray &received)
{
    if (received.isEmpty())
        return;
    // the shared image holds the frame's first 513 bytes; anything after them is no program
    m_main.receivedImage() = compiler::ProgramImage::fromBytes(received);
}

void DeviceCommands::Disassemble(const QByteArray &received)
{
    const Hourglass hourglass;
    const CommandHooks::Hook &loadNewDoc = m_main.commands().loadNewDoc;
    if (!loadNewDoc)
        return;
    const QList<QMdiSubWindow *> before = m_main.mdiArea()->subWindowList();
    loadNewDoc();
    // the new document window is the active child
    QMdiSubWindow *child = m_main.activeChild();
    if (!child || before.contains(child) || !child->widget())
        return;
    QWidget *document = child->widget();
    QTextEdit *box = m_main.activeTextBox();
    if (!box)
        return;

    // the text box stays hidden while the listing goes in
    box->hide();
    document->setWindowTitle(common::kDownloadListCaption.toString());
    QString text
        = compiler::formatDownloadList(compiler::disassemble(received, m_main.instructions()),
                                       QDateTime::currentDateTime(), m_main.locale());
    // the box keeps paragraphs; how they end on disk is the document's own line end
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(text);
    box->document()->setModified(false);
    box->show();
}

// --- the debug window -----------------------------------------------------------------------

debug::frmDebug *DeviceCommands::debugWindow() const
{
    return m_debug && !m_debug->isHidden() ? m_debug.data() : nullptr;
}

void DeviceCommands::showDebug()
{
    // a window closed a moment ago is on its way out (its port already closed): a new one loads
    if (m_debug && m_debug->isHidden())
        m_debug = nullptr;
    if (!m_debug) {
        debug::DebugWindowSetup setup;
        setup.makeChannel = [this] { return m_channels->createChannel(); };
        setup.portSpec = [this] { return portSpec(); };
        // the window shows the system's description in its own status bar
        setup.reportOpenFailure = [this](devicelink::ChannelError error, const QString &) {
            m_main.prompts().showMessage(devicelink::openFailureMessage(error));
        };
        setup.prompts = &m_main.prompts();
        setup.locale = m_main.locale();
        // a window of its own beside the main window, unloaded with it
        m_debug = new debug::frmDebug(std::move(setup), &m_main);
        // right of the main window, or as far right as the screen allows (never over its menus
        // at the screen's corner)
        if (const QScreen *screen = m_main.screen()) {
            const QRect frame = m_main.frameGeometry();
            const QRect free = screen->availableGeometry();
            const QSize size = m_debug->frameGeometry().size();
            const int x = std::min(frame.right() + 1, free.right() + 1 - size.width());
            const int y = std::min(frame.top(), free.bottom() + 1 - size.height());
            m_debug->move(std::max(x, free.left()), std::max(y, free.top()));
        }
    }
    m_debug->showWindow();
}

void DeviceCommands::unloadDebug()
{
    // closing stops the poll and frees the port; the window deletes itself afterwards (not
    // here: a set-value dialog of it may still be on its way out)
    if (m_debug && !m_debug->isHidden())
        m_debug->close();
}

// --- wiring ---------------------------------------------------------------------------------

DeviceCommands &wireTransfers(frmMain &main, std::unique_ptr<devicelink::ChannelFactory> channels)
{
    if (!channels)
        channels = std::make_unique<devicelink::SerialChannelFactory>();
    auto *device = new DeviceCommands(main, std::move(channels));
    const QPointer<DeviceCommands> d(device);
    CommandHooks &hooks = main.commands();
    hooks.putOnDevice = [d] {
        if (d)
            d->putOnDevice();
    };
    hooks.getFromDevice = [d] {
        if (d)
            d->getFromDevice();
    };
    hooks.compare = [d] {
        if (d)
            d->compare();
    };
    // Exit and the close box end a waiting exchange as the main window unloads
    hooks.endTransfers = [d] {
        if (d)
            d->endTransfers();
    };
    return *device;
}

void wireDebug(frmMain &main, DeviceCommands &device)
{
    const QPointer<DeviceCommands> d(&device);
    CommandHooks &hooks = main.commands();
    hooks.debug = [d] {
        if (d)
            d->showDebug();
    };
    hooks.unloadDebug = [d] {
        if (d)
            d->unloadDebug();
    };
}

} // namespace app
