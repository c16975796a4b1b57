// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "compiler/core/programimage.h"
#include "link/core/channelmaker.h"
#include "link/core/portmap.h"

#include <functional>
#include <vector>

#include <QByteArray>
#include <QObject>
#include <QString>

namespace devicelink {

class TransferJob;

enum class TransferCommand { Put, Get, Compare };

enum class CommandOutcome {
    Ok, // Put and its Compare: "Verify OK"; Get: the program came; Compare: "Verify OK"
    NotCompiled, // "Program is not compiled" / "No program loaded"
    PortNotOpened,
    NoAnswer, // the device did not answer in time, or the exchange failed
    BadProgram, // "Bad Program!"
    Cancelled, // ended from outside while it waited
};

// What a job reads from the commands that started it and tells them (TransferCommands fills it
// in once; a job holds it by reference).
struct JobOwner
{
    ChannelMaker makeChannel;
    common::Prompts &prompts;
    common::StatusSink &status;
    QString logPath;
    // an exchange with the device began (true) or ended (false)
    std::function<void(bool running)> exchangeRunning;
    // Compare or Get read the device's program (ReceivedImage)
    std::function<void(const QByteArray &received)> programRead;
    // Get has read it; the port is still open
    std::function<void(const QByteArray &received)> programReceived;
    // the job has ended and may be deleted
    std::function<void(TransferJob *job, CommandOutcome outcome)> ended;
};

// The three transfer commands of the Program menu: Put (mnuPrgUpload_Click), Get
// (mnuPrgDownload_Click) and Compare (mnuPrgVerify_Click), with their messages, on port objects
// of their own made by the channel maker.
//
// Each call returns at once; the exchange runs from the event loop (menus stay usable) and ends
// with finished(). A command works on a copy of the image taken when it starts, so a Compile
// meanwhile changes nothing on the wire; a command started while another one waits fails at
// its own open (the port is held) and leaves the other's port alone.
class TransferCommands final : public QObject
{
    Q_OBJECT
public:
    // The prompts and status sink must outlive the commands.
    TransferCommands(ChannelMaker makeChannel, common::Prompts &prompts, common::StatusSink &status,
                     QObject *parent = nullptr);
    // Every running command ends as cancelAll() ends it.
    ~TransferCommands() override;

    void setPortMap(const PortMap &ports) { m_ports = ports; }
    const PortMap &portMap() const { return m_ports; }
    // The transfer log that Put rewrites (QZ300VB.log in the program folder).
    void setLogPath(const QString &path) { m_owner.logPath = path; }
    const QString &logPath() const { return m_owner.logPath; }
    // What the menu's commands work on: the compiled image and the port number chosen now, read
    // when a command starts.
    void setSource(std::function<const compiler::ProgramImage &()> image,
                   std::function<int()> comPort);

    // The menu's commands, on the source's image and port number.
    void put();
    void get();
    void compare();
    // comPort: 1 or 2, mapped to a device by the port map.
    void put(const compiler::ProgramImage &image, int comPort);
    void get(int comPort);
    void compare(const compiler::ProgramImage &image, int comPort);

    // Ends every running command at once and quietly (Exit, the window closing): no message,
    // the timers stopped, the log and the ports closed. finished() reports them as cancelled.
    void cancelAll();
    // Some command waits for the device.
    bool isBusy() const { return m_busy > 0; }

    // ReceivedImage: everything the last successful read took from the device (at least 265
    // bytes, the body from index 5); empty before the first one.
    const QByteArray &receivedImage() const { return m_receivedImage; }

Q_SIGNALS:
    // Get has read the device's program; the port is still open. The receiver runs
    // Disassemble on it (a "Download list" window).
    void programReceived(const QByteArray &receivedImage);
    void finished(devicelink::TransferCommand command, devicelink::CommandOutcome outcome);
    // True while an exchange waits for the device (the hourglass), false when none does.
    void busyChanged(bool busy);

private:
    TransferJob &adopt(TransferCommand command, const compiler::ProgramImage &image, int comPort);
    void jobEnded(TransferJob *job, CommandOutcome outcome);
    void setExchangeRunning(bool running);

    JobOwner m_owner;
    PortMap m_ports;
    std::function<const compiler::ProgramImage &()> m_image;
    std::function<int()> m_comPort;
    QByteArray m_receivedImage;
    std::vector<TransferJob *> m_jobs; // children of this object
    int m_busy = 0;
};

} // namespace devicelink
