// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QString>

namespace debug {

// Where the set-value dialogs hand their write code and value text: the debug window's
// TxMessage2, which checks the text, builds the write request and sends it.
using ValueSender = std::function<void(std::int16_t codice, const QString &strValue)>;

// The wait after a digital write; the debug window passes the monotonic Delay, tests a recorder.
using DelayFunction = std::function<void(std::chrono::milliseconds)>;

} // namespace debug
