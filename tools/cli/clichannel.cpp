// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clichannel.h"

#include "link/core/comport.h"
#include "link/serial/qtserialchannel.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/stderrprompts.h"

namespace cli {

std::unique_ptr<devicelink::ByteChannel> openCliChannel(CliContext &, const QString &device,
                                                        common::Prompts &prompts,
                                                        common::StatusSink &status)
{
    auto channel = std::make_unique<devicelink::QtSerialChannel>();
    // the system's description first, then the box's text, as the transfer commands report it
    if (!devicelink::OpenComPort(*channel, device, prompts, status))
        return nullptr;
    return channel;
}

} // namespace cli
