// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/core/programimage.h"
#include "link/core/transfercommands.h"
#include "link/serial/qtserialchannel.h"
#include "tests/support/filecontent.h"
#include "tests/support/ptyskip.h"
#include "tests/support/recordingstatus.h"
#include "tests/support/scriptedprompts.h"
#include "tools/sim/pty/pseudoterminal.h"
#include "tools/sim/simdevice.h"
#include "tools/sim/simhost.h"

#include <chrono>
#include <optional>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace linktest {

// 1 followed by STOP: 15 bytes
inline const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");

inline QByteArray frameOf(int codeLength)
{
    QByteArray f = QByteArray::fromHex("1002");
    f.append(char(codeLength));
    f.append(QByteArray::fromHex("ff00"));
    for (int i = 0; i < codeLength - 1; ++i)
        f.append(char(0x20 + i % 64)); // any code bytes; the last one is STOP
    f.append(char(0x73));
    unsigned sum = 0;
    for (qsizetype i = 2; i < f.size(); ++i)
        sum += static_cast<std::uint8_t>(f.at(i));
    f.append(char(sum >> 8));
    f.append(char(sum & 0xFF));
    f.append(QByteArray::fromHex("1003"));
    return f;
}

// The whole chain as the desktop tool has it: the commands on real serial port objects, a
// simulated device behind a pseudo-terminal in place of the machine's port 1, and port 2 a
// device that does not exist.
struct PtyRig
{
    PtyRig()
        : host(pty.masterFd(), device), commands(devicelink::makeSerialChannel, prompts, status)
    {
        commands.setPortMap(
            devicelink::PortMap(pty.slavePath(), QStringLiteral("/nonexistent/ttyQZ2")));
        logPath = dir.filePath(QStringLiteral("QZ300VB.log"));
        commands.setLogPath(logPath);
        QObject::connect(&commands, &devicelink::TransferCommands::finished, &commands,
                         [this](devicelink::TransferCommand c, devicelink::CommandOutcome o) {
                             ends.append({c, o});
                         });
    }
    bool isValid() const { return pty.isValid(); }

    // Waits until n commands have ended.
    bool waitForEnds(int n = 1, int ms = 8000)
    {
        return QTest::qWaitFor([this, n] { return ends.size() >= n; }, ms);
    }
    // The last message box after n commands have ended; "(not ended)" when they did not end
    // in time.
    QString lastMessageAfter(int n)
    {
        return waitForEnds(n) ? prompts.texts().value(prompts.texts().size() - 1)
                              : QStringLiteral("(not ended)");
    }
    devicelink::CommandOutcome lastOutcome() const { return ends.last().second; }

    // The device sends acknowledgement `index` of a frame (0 the first) `by` late.
    void ackLate(int index, std::chrono::milliseconds by)
    {
        sim::SimConfig config;
        config.faults = sim::Fault::LateAck;
        config.lateAckIndex = index;
        config.lateBy = by;
        device.setConfig(config);
    }

    void put(const QByteArray &frame, int port = 1)
    {
        commands.put(compiler::ProgramImage::fromBytes(frame), port);
    }
    void compare(const QByteArray &frame, int port = 1)
    {
        commands.compare(compiler::ProgramImage::fromBytes(frame), port);
    }
    QByteArray log() const { return testsupport::contentOf(logPath); }

    sim::PseudoTerminal pty;
    sim::SimDevice device;
    sim::SimHost host;
    testsupport::ScriptedPrompts prompts;
    testsupport::RecordingStatus status;
    devicelink::TransferCommands commands;
    QTemporaryDir dir;
    QString logPath;
    QList<std::pair<devicelink::TransferCommand, devicelink::CommandOutcome>> ends;
};

} // namespace linktest
