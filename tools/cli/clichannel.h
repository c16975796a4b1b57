// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "link/core/bytechannel.h"

#include <memory>

#include <QString>

namespace cli {

class CliContext;

// The serial channel to the device at a path, opened at 9600,N,8,1. When it cannot be opened,
// the failure is reported on standard error as the desktop tool reports it (busy, no such port,
// any other failure, with the system's description) and nullptr is returned.
// The boxes go to prompts, the system's descriptions to status.
std::unique_ptr<devicelink::ByteChannel> openCliChannel(CliContext &context, const QString &device,
                                                        common::Prompts &prompts,
                                                        common::StatusSink &status);

} // namespace cli
