// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "bench/debug/benchline.h"
#include "debug/ui/frmdebug.h"
#include "link/serial/qtserialchannel.h"

#include <memory>

#include <QLocale>

namespace benchline {

// The debug window as the tool makes it, polling the simulator through the serial port, shown
// and left to fill its fields for three seconds.
inline std::unique_ptr<debug::frmDebug> debugWindowOn(const Simulator &simulator,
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

} // namespace benchline
