// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

namespace common {

// Where the core code puts the one-line status text (the main window's status bar panel,
// standard error in the command-line tool, a recorder in tests).
class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void setStatusText(const QString &text) = 0;
};

// Drops every status text; for callers that have no status line.
class NullStatusSink final : public StatusSink
{
public:
    void setStatusText(const QString &) override { }
};

} // namespace common
