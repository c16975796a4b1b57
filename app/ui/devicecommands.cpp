// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/devicecommands.h"

#include "app/ui/frmmain.h"
#include "common/captions.h"
#include "common/messages.h"
#include "common/programfolder.h"
#include "common/prompts.h"
#include "compiler/core/disassembler.h"
#include "compiler/core/sourcerecovery.h"
#include "compiler/core/verifyreport.h"
#include "compiler/ui/frmoutput.h"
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

DeviceCommands::DeviceCommands(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("deviceCommands"));
    m_transfers = new devicelink::TransferCommands(m_services.makeChannel, *m_services.prompts,
                                                   *m_services.status, this);
    m_transfers->setObjectName(QStringLiteral("transferCommands"));
    m_transfers->setSource(m_services.image, m_services.comPort);

    const devicelink::PortMap::LoadResult ports
        = devicelink::PortMap::load(*m_services.programFolder);
    m_transfers->setPortMap(ports.ports);
    m_transfers->setLogPath(
        m_services.programFolder->writePath(common::kTransferLogFile.toString()));
    m_portMapProblems = ports.problems;
    if (!m_portMapProblems.isEmpty()) {
        // once, when the main window is up rather than over the splash
        QTimer::singleShot(0, this, [this] {
            m_services.prompts->showMessage(common::message(common::MessageId::PortMapProblem,
                                                            {m_portMapProblems.join(u'\n')}));
        });
    }

    connect(m_transfers, &devicelink::TransferCommands::busyChanged, this,
            &DeviceCommands::setWaitCursor);
    connect(m_transfers, &devicelink::TransferCommands::programReceived, this,
            [this](const QByteArray &received) {
                keepReceivedImage(received);
                // the Get whose exchange ran is the oldest one under way
                if (!m_gets.empty() && m_gets.front())
                    showRecoveredSource(received);
                else
                    Disassemble(received);
            });
    // Compare fills ReceivedImage too
    connect(m_transfers, &devicelink::TransferCommands::finished, this,
            [this](devicelink::TransferCommand command, devicelink::CommandOutcome outcome) {
                keepReceivedImage(m_transfers->receivedImage());
                // A command that found the port held (or nothing compiled) ends as it starts,
                // so it is the newest one; one whose exchange ran ends in the order they began.
                const bool endedAtStart = outcome == devicelink::CommandOutcome::PortNotOpened
                    || outcome == devicelink::CommandOutcome::NotCompiled;
                const auto take = [endedAtStart](auto &queue) {
                    auto item = std::move(endedAtStart ? queue.back() : queue.front());
                    if (endedAtStart)
                        queue.pop_back();
                    else
                        queue.pop_front();
                    return item;
                };
                if (command == devicelink::TransferCommand::Get && !m_gets.empty())
                    take(m_gets);
                if (command != devicelink::TransferCommand::Compare || m_compares.empty())
                    return;
                const auto compared = take(m_compares);
                if (outcome == devicelink::CommandOutcome::BadProgram)
                    showCompareReport(compared.first, compared.second,
                                      m_transfers->receivedImage());
            });
}

DeviceCommands::~DeviceCommands()
{
    // the running commands end quietly while the channel maker of their port objects is here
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
    return devicelink::PortSpec {m_transfers->portMap().devicePath(m_services.comPort())};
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
    *m_services.receivedImage = compiler::ProgramImage::fromBytes(received);
}

void DeviceCommands::compare()
{
    const compiler::ProgramImage &image = m_services.image();
    m_compares.emplace_back(image, m_services.compiledProgram());
    m_transfers->compare(image, m_services.comPort());
}

void DeviceCommands::get(bool asSource)
{
    m_gets.push_back(asSource);
    m_transfers->get(m_services.comPort());
}

void DeviceCommands::showCompareReport(const compiler::ProgramImage &compared,
                                       const compiler::CompiledProgram &origin,
                                       const QByteArray &received)
{
    const compiler::VerifyReport report = compiler::verifyReport(
        compared, origin.sourceMap, received, *m_services.instructions, m_services.locale);
    if (report.same())
        return;
    compiler::frmOutput *output = m_services.outputWindow();
    QMdiSubWindow *document = origin.document;
    const QString caption
        = document && document->widget() ? document->widget()->windowTitle() : origin.caption;
    output->setWindowTitle(QStringLiteral("Compare report -> ") + caption);
    output->showResults(report.text(), {});
    std::vector<int> lines;
    lines.reserve(report.lines.size());
    for (const compiler::VerifyReportLine &line : report.lines)
        lines.push_back(line.sourceLine);
    output->setSourceLinks(compiler::SourceLinks(document, std::move(lines)));
    output->placeCaret(0);
}

void DeviceCommands::showRecoveredSource(const QByteArray &received)
{
    const compiler::RecoveredSource recovered
        = compiler::recoverSource(received, *m_services.instructions);
    if (!recovered.ok()) {
        m_services.prompts->showMessage(common::message(common::MessageId::SourceNotRecovered,
                                                        {recovered.problemText().trimmed()}));
        return;
    }
    m_services.openDocument(recovered.text);
}

void DeviceCommands::Disassemble(const QByteArray &received)
{
    const Hourglass hourglass;
    m_services.openDownloadList(
        compiler::formatDownloadList(compiler::disassemble(received, *m_services.instructions),
                                     QDateTime::currentDateTime(), m_services.locale));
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
        setup.makeChannel = m_services.makeChannel;
        setup.portSpec = [this] { return portSpec(); };
        // the window shows the system's description in its own status bar
        setup.reportOpenFailure = [this](devicelink::ChannelError error, const QString &) {
            m_services.prompts->showMessage(devicelink::openFailureMessage(error));
        };
        setup.prompts = m_services.prompts;
        setup.locale = m_services.locale;
        // a window of its own beside the main window, unloaded with it
        m_debug = new debug::frmDebug(std::move(setup), m_services.window);
        placeDebugWindow();
    }
    m_debug->showWindow();
}

void DeviceCommands::placeDebugWindow()
{
    // right of the main window, or as far right as the screen allows (never over its menus at
    // the screen's corner)
    const QScreen *screen = m_services.window->screen();
    if (!screen)
        return;
    const QRect frame = m_services.window->frameGeometry();
    const QRect free = screen->availableGeometry();
    const QSize size = m_debug->frameGeometry().size();
    const int x = std::min(frame.right() + 1, free.right() + 1 - size.width());
    const int y = std::min(frame.top(), free.bottom() + 1 - size.height());
    m_debug->move(std::max(x, free.left()), std::max(y, free.top()));
}

void DeviceCommands::unloadDebug()
{
    // closing stops the poll and frees the port; the window deletes itself afterwards (not
    // here: a set-value dialog of it may still be on its way out)
    if (m_debug && !m_debug->isHidden())
        m_debug->close();
}

// --- wiring ---------------------------------------------------------------------------------

namespace {

// A new document window, made as New Window makes one, captioned "Download list" and holding
// the text, with no unsaved changes.
void openDownloadList(frmMain &main, QString text)
{
    const CommandHooks::Hook &loadNewDoc = main.commands().loadNewDoc;
    const QList<QMdiSubWindow *> before = main.mdiArea()->subWindowList();
    loadNewDoc();
    // the new document window is the active child
    QMdiSubWindow *child = main.activeChild();
    QTextEdit *box = main.activeTextBox();
    if (!child || before.contains(child) || !box)
        return;
    // the text box stays hidden while the listing goes in
    box->hide();
    child->widget()->setWindowTitle(common::kDownloadListCaption.toString());
    // the box keeps paragraphs; how they end on disk is the document's own line end
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(text);
    box->document()->setModified(false);
    box->show();
}

// A new document window, made as New makes one ("New Document N"), holding the text.
void openDocument(frmMain &main, QString text)
{
    const QList<QMdiSubWindow *> before = main.mdiArea()->subWindowList();
    main.commands().fileNew();
    QMdiSubWindow *child = main.activeChild();
    QTextEdit *box = main.activeTextBox();
    if (!child || before.contains(child) || !box)
        return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(text);
}

} // namespace

DeviceCommands &wireTransfers(frmMain &main, devicelink::ChannelMaker makeChannel)
{
    DeviceCommands::Services services;
    services.window = &main;
    services.prompts = &main.prompts();
    services.status = &main.statusSink();
    services.programFolder = &main.programFolder();
    services.instructions = &main.instructions();
    services.image = [&main]() -> const compiler::ProgramImage & { return main.image(); };
    services.comPort = [&main] { return main.state().comPort; };
    services.receivedImage = &main.receivedImage();
    services.openDownloadList = [&main](const QString &text) { openDownloadList(main, text); };
    services.compiledProgram
        = [&main]() -> const compiler::CompiledProgram & { return main.compiledProgram(); };
    services.outputWindow = [&main] { return main.outputWindow(); };
    services.openDocument = [&main](const QString &text) { openDocument(main, text); };
    services.locale = main.locale();
    services.makeChannel = makeChannel ? std::move(makeChannel) : devicelink::makeSerialChannel;
    auto *device = new DeviceCommands(std::move(services), &main);
    devicelink::TransferCommands *transfers = &device->transfers();
    CommandHooks &hooks = main.commands();
    hooks.putOnDevice = std::bind_front(qOverload<>(&devicelink::TransferCommands::put), transfers);
    hooks.getFromDevice = std::bind_front(&DeviceCommands::get, device, false);
    hooks.compare = std::bind_front(&DeviceCommands::compare, device);
    hooks.getSourceFromDevice = std::bind_front(&DeviceCommands::get, device, true);
    // Exit and the close box end a waiting exchange as the main window unloads
    hooks.endTransfers = std::bind_front(&DeviceCommands::endTransfers, device);
    return *device;
}

void wireDebug(frmMain &main, DeviceCommands &device)
{
    CommandHooks &hooks = main.commands();
    hooks.debug = std::bind_front(&DeviceCommands::showDebug, &device);
    hooks.unloadDebug = std::bind_front(&DeviceCommands::unloadDebug, &device);
}

} // namespace app
