// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portmap.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QFileInfo>

namespace cli {

namespace {

// Where COM1 and COM2 of the desktop tool lead, and which Ports.cnf said so: the first thing to
// look at when a device on a USB serial adapter does not answer.
int runPorts(CliContext &context, const Arguments &parsed)
{
    if (!parsed.positional.isEmpty())
        return context.usageError(QStringLiteral("ports takes no arguments"));

    const auto loaded = devicelink::PortMap::load(context.folder());
    for (const QString &problem : loaded.problems)
        context.errLine(QStringLiteral("qz300c: warning: ") + problem);
    const QString file
        = context.folder().readPath(QString::fromUtf16(devicelink::PortMap::kFileName));
    QString text;
    for (int port = 1; port <= devicelink::PortMap::kPortCount; ++port)
        text += QStringLiteral("COM%1: %2\n").arg(port).arg(loaded.ports.devicePath(port));
    text
        += QStringLiteral("Ports.cnf: %1\n")
               .arg(QFileInfo(file).isFile() ? file
                                             : QStringLiteral("none (%1 would be read)").arg(file));
    context.out(text);
    return kOk;
}

} // namespace

const Command kPortsCommand {
    "ports",
    "",
    "Shows the device paths behind COM1 and COM2 of the desktop tool and the Ports.cnf that "
    "gives them.",
    {},
    runPorts,
};

} // namespace cli
