// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "debug/ui/frmdebug.h"
#include "tests/support/memorychannel.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/windowfront.h"
#include "tools/sim/simmonitor.h"

#include <functional>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QDialog>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QStringList>

namespace debugtest {

// The debug window on a memory channel with the simulated device behind it. Dialogs are
// answered by `answer` instead of a modal loop; the poll is ticked by hand and its samples are
// stamped by a clock the test moves: each tick is 100 ms later.
struct DebugWindowRig
{
    DebugWindowRig()
    {
        setup.makeChannel = [this] {
            auto c = std::make_unique<testsupport::MemoryChannel>();
            channel = c.get();
            c->openResult = openResult;
            c->openErrorString = QStringLiteral("Permission denied");
            c->responder = [this](const QByteArray &written) {
                return silent ? QByteArray() : sim.feed(written);
            };
            return c;
        };
        setup.portSpec = [] { return devicelink::PortSpec {QStringLiteral("/dev/pts/41")}; };
        setup.reportOpenFailure = [this](devicelink::ChannelError e, const QString &description) {
            failures.append({e, description});
        };
        setup.prompts = &prompts;
        setup.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        setup.runDialog = [this](QDialog &dialog) {
            dialogs.append(dialog.windowTitle());
            pollWhileOpen.append(window->monitor()->isTimerEnabled());
            return answer ? answer(dialog) : int(QDialog::Rejected);
        };
        setup.clock = [this] { return clock; };
        setup.delay = [this](std::chrono::milliseconds ms) {
            delays.append(int(ms.count()));
            writesAtDelay = channel->writes.size();
        };
        window = new debug::frmDebug(setup);
    }
    ~DebugWindowRig() { delete window.data(); }
    DebugWindowRig(const DebugWindowRig &) = delete;
    DebugWindowRig &operator=(const DebugWindowRig &) = delete;

    // Shows the window, which opens the port and starts the poll; the poll's own timer is set
    // so far apart that only tick() polls.
    void load()
    {
        window->showWindow();
        window->monitor()->setTickInterval(std::chrono::hours(1));
    }

    // The window closed and shown again, as the Debug command does: a new one loads.
    void reopen()
    {
        if (window)
            window->close();
        testsupport::runDeferredDeletes();
        delete window.data();
        window = new debug::frmDebug(setup);
        load();
    }

    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            clock += 100;
            window->monitor()->TimerRX_Timer();
        }
    }

    debug::DebugWindowSetup setup;
    sim::SimMonitor sim;
    bool silent = false;
    devicelink::ChannelError openResult = devicelink::ChannelError::None;
    testsupport::ScriptedPrompts prompts;
    QPointer<testsupport::MemoryChannel> channel;
    QList<std::pair<devicelink::ChannelError, QString>> failures;
    QStringList dialogs;
    QList<bool> pollWhileOpen;
    QList<int> delays;
    qsizetype writesAtDelay = -1;
    std::function<int(QDialog &)> answer;
    qint64 clock = 1'700'000'000'000;
    QPointer<debug::frmDebug> window;
};

} // namespace debugtest
