// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

namespace qzbench {

// Where a benchmark's windows are shown: on the offscreen platform unless a platform is named
// (the same figures with or without a display), or on the display when there is one.
enum class Screen { Offscreen, DisplayWhenThere };

// Runs the benchmarks of this program inside a Qt application of kind App (QCoreApplication,
// QGuiApplication or QApplication); reporter: null for the console's own.
template<typename App>
int runBenchmarks(int argc, char **argv, Screen screen = Screen::Offscreen,
                  benchmark::BenchmarkReporter *reporter = nullptr)
{
    const bool chosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || (screen == Screen::DisplayWhenThere && !qEnvironmentVariableIsEmpty("DISPLAY"));
    if (!chosen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace qzbench
