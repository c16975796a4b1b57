// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portlisting.h"
#include "link/core/portmap.h"
#include "link/serial/systemports.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commands.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace cli {

namespace {

// The machine's serial ports, where COM1 and COM2 of the desktop tool lead, and which
// Ports.cnf said so: the first thing to look at when a device on a USB adapter does not answer.
int runPorts(CliContext &context, const Arguments &parsed)
{
    if (!parsed.positional.isEmpty())
        return context.usageError(QStringLiteral("ports takes no arguments"));

    const auto loaded = devicelink::PortMap::load(context.folder());
    const bool json = parsed.isSet(QStringLiteral("json"));
    if (!json) {
        for (const QString &problem : loaded.problems)
            context.errLine(QStringLiteral("qz300c: warning: ") + problem);
    }
    const QString file
        = context.folder().readPath(QString::fromUtf16(devicelink::PortMap::kFileName));
    const devicelink::PortListing listing
        = devicelink::listPorts(devicelink::systemPortEnvironment(), loaded, file,
                                QFileInfo(file).isFile(), context.folder().readDirs());
    if (json)
        context.out(QString::fromUtf8(
            QJsonDocument(devicelink::portListingJson(listing)).toJson(QJsonDocument::Indented)));
    else
        context.out(devicelink::formatPortListing(listing));
    return kOk;
}

} // namespace

const Command kPortsCommand {
    "ports",
    "",
    "Lists the machine's serial ports (the stable name under /dev/serial/by-id/, description, "
    "manufacturer, USB ids, serial number, whether this user can open it), where COM1 and COM2 "
    "of the desktop tool lead, and the Ports.cnf that gives them.",
    {kJsonOption},
    runPorts,
};

} // namespace cli
