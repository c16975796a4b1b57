// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "bench/debug/benchline.h"
#include "bench/pacedsimulator.h"
#include "common/prompts.h"
#include "debug/core/debugmonitor.h"
#include "debug/ui/frmdebug.h"
#include "link/serial/qtserialchannel.h"
#include "tests/support/scriptedprompts.h"

#include <benchmark/benchmark.h>
#include <memory>

#include <QLocale>

namespace benchline {

// The debug window as the tool makes it, polling the simulator through the serial port, shown
// and left to fill its fields for three seconds.
inline std::unique_ptr<debug::frmDebug> debugWindowOn(const qzbench::PacedSimulator &simulator,
                                                      common::Prompts &prompts)
{
    debug::DebugWindowSetup setup;
    setup.makeChannel = [] { return std::make_unique<devicelink::QtSerialChannel>(); };
    const QString path = simulator.path();
    setup.portSpec = [path] { return devicelink::PortSpec {path}; };
    setup.prompts = &prompts;
    setup.locale = QLocale::c();
    auto window = std::make_unique<debug::frmDebug>(setup);
    window->showWindow();
    runFor(std::chrono::seconds(3)); // warm-up: every field filled, the heap settled
    return window;
}

// A benchmark of that window on qz300-sim --pace: each iteration first measures the floor (an
// idle event loop with the poll's timer) and then hands it and a fresh window to measure. It is
// skipped when the simulator finds no pseudo-terminal.
template<typename Measure>
void overSimulator(benchmark::State &state, Measure measure)
{
    const qzbench::PacedSimulator simulator;
    if (simulator.path().isEmpty()) {
        state.SkipWithError("qz300-sim found no pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        const double floor = idleLoopShare(debug::DebugMonitor::kTickInterval);
        testsupport::ScriptedPrompts prompts;
        std::unique_ptr<debug::frmDebug> window = debugWindowOn(simulator, prompts);
        measure(window, floor);
    }
}

} // namespace benchline
