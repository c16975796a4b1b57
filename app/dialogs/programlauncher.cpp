// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/programlauncher.h"

#include <QProcess>
#include <QStandardPaths>

namespace app {

StartOutcome ProcessLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    if (!program.contains(u'/') && QStandardPaths::findExecutable(program).isEmpty())
        return {StartOutcome::Status::NotFound, QString()};
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // the viewer's chatter does not belong in the tool's own output
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return {StartOutcome::Status::Started, QString()};
    return {StartOutcome::Status::Failed, process.errorString()};
}

} // namespace app
