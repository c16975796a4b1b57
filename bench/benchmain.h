// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include <QByteArray>
#include <QtGlobal>

namespace qzbench {

// A time a benchmark measured over all its iterations, and the name of its counter.
struct Measured
{
    const char *name;
    double seconds;
};

// The figures of a path measured against its floor in the same run: each one's milliseconds
// per iteration (counters "<name>_ms") and the path's time as a multiple of the floor's
// ("ratio").
inline void reportAgainstFloor(benchmark::State &state, Measured path, Measured floor)
{
    const auto n = double(state.iterations());
    state.counters[std::string(path.name) + "_ms"] = benchmark::Counter(path.seconds * 1e3 / n);
    state.counters[std::string(floor.name) + "_ms"] = benchmark::Counter(floor.seconds * 1e3 / n);
    state.counters["ratio"] = benchmark::Counter(path.seconds / floor.seconds);
}

// The middle of a benchmark's times (the upper middle of an even count; 0 for none).
inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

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

// The main() of a benchmark program, as QTEST_MAIN is a test's: its benchmarks run inside a Qt
// application of kind App, their windows on screen (a qzbench::Screen).
#define QZBENCH_MAIN(App, screen)                                                                  \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        return qzbench::runBenchmarks<App>(argc, argv, screen);                                    \
    }
