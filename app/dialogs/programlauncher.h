// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>

namespace app {

struct StartOutcome
{
    enum class Status { Started, NotFound, Failed };
    Status status = Status::Started;
    QString description; // the system's description of a failure
};

// Starts another program and returns at once, without waiting for it.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // Each argument reaches the program as it stands, blanks and all: nothing is split or
    // interpreted by a shell.
    virtual StartOutcome startDetached(const QString &program, const QStringList &arguments) = 0;
};

// Starts programs as processes of their own.
class ProcessLauncher final : public ProgramLauncher
{
public:
    StartOutcome startDetached(const QString &program, const QStringList &arguments) override;
};

} // namespace app
