// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include <QStandardPaths>
#include <QString>

extern char **environ;

namespace qzbench {

// Where unrtf is; empty, and the benchmark skipped, when it is not installed.
inline std::string findUnrtf(benchmark::State &state)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        state.SkipWithError("unrtf is not installed");
    return unrtf.toStdString();
}

// unrtf --text on the benchmarks' rich-text file, its output thrown away: the floor the
// reader is measured against. False when it could not be run or failed.
inline bool runUnrtf(const std::string &unrtf)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string text = "--text";
    std::string file = QZ_BENCH_RTF_FILE;
    std::string program = unrtf;
    char *argv[] = {program.data(), text.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, unrtf.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace qzbench
