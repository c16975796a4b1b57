// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"

#include <functional>
#include <memory>

namespace devicelink {

// Makes a port object. Every command and window that talks to the device makes its own, so that
// one that fails to open never touches a port another one holds; two open on one device path
// are refused as busy (the serial implementation keeps the paths held in this process).
using ChannelMaker = std::function<std::unique_ptr<ByteChannel>()>;

} // namespace devicelink
