// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portmap.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QFileInfo>

namespace cli {

// Where COM1 and COM2 of the desktop tool lead, and which Ports.cnf said so: the first thing to
// look at when a device on a USB serial adapter does not answer.
int runPorts(CliContext &context, const QStringList &args)
{
    const Arguments parsed = parseArguments(args, {});
    if (!parsed.error.isEmpty() || !parsed.positional.isEmpty())
        return context.usageError(
            parsed.error.isEmpty() ? QStringLiteral("ports takes no arguments") : parsed.error);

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

} // namespace cli
