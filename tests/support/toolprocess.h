// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// qz300-sim started in the background on its own pseudo-terminal, ended when this goes.
// path() is empty when it did not print a terminal's path within five seconds.
class SimProcess
{
public:
    explicit SimProcess(const QString &program, const QStringList &args = {});
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    const QString &path() const { return m_path; }
    // Its process id, for a test that stops and continues it (SIGSTOP, SIGCONT).
    qint64 processId() const { return m_process.processId(); }
    // Ends it at once, as a device that goes away.
    void kill();

private:
    QProcess m_process;
    QString m_path;
};

// One run of a program to its end.
struct ToolRun
{
    int status = -1; // the exit status; -1 when it crashed or did not end in time
    QString out;
    QString err;
    QStringList outLines() const { return out.split(u'\n', Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

// How a program is run: the defaults are a user's shell in the C locale. Every field has its
// own initialiser, so a caller names only what differs ({.timeoutMs = 30000}).
struct ToolOptions
{
    QString locale = QStringLiteral("C.UTF-8"); // LC_ALL
    QString workingDirectory = {}; // empty: the test's own
    QString standardOutputFile = {}; // empty: read back into ToolRun::out
    bool withoutDisplay = false; // no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, as over ssh
    int timeoutMs = 15000; // how long it may take to end
};

// Runs program with args and waits for its end.
ToolRun runTool(const QString &program, const QStringList &args, const ToolOptions &options = {});

} // namespace testsupport

// Skips the test when the simulator sim found no pseudo-terminal to run on.
#define SKIP_WITHOUT_SIMULATOR(sim)                                                                \
    if ((sim).path().isEmpty())                                                                    \
    QSKIP("qz300-sim found no pseudo-terminal")
