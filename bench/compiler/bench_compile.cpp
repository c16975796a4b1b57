// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Compiling a source of 32767 lines (the most a program may have), against reading and splitting
// the same text into lines. Both start from the file's bytes; the figure to watch is the
// "ratio" counter of BM_CompileAgainstSplit, measured side by side in one run.
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

const compiler::InstructionTable &exampleTable()
{
    static const compiler::InstructionTable table
        = compiler::InstructionTable::loadFile(
              QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"))
              .table;
    return table;
}

// 32767 lines in the mix of a real program: instructions, numbers in both notations, comments,
// blank lines and the odd illegal word. STOP is the last line, so every line is decoded.
const QByteArray &source()
{
    static const QByteArray bytes = [] {
        const char *const kLines[] = {
            "LDAI1               % read analog input 1",
            "LDK 0,5 MUL         % halve it",
            "STAO1",
            "LDK 1 STDO1",
            "WAIT 0.5",
            "",
            "LDR1 LDK 1 ADD STR1 % count the cycles",
            "CMPGT 1.5E3 JZ 12",
            "\tLDK &HFF AND",
            "% a comment line",
            "LDR2 LDR3 SUB STR4",
            "MISTAKE 2",
        };
        QByteArray out;
        for (int i = 0; i < compiler::kMaxSourceLines - 1; ++i) {
            out += kLines[i % std::size(kLines)];
            out += "\r\n";
        }
        out += "STOP\r\n";
        return out;
    }();
    return bytes;
}

qsizetype readAndSplit()
{
    const common::DecodedText text = common::decodeText(source());
    return common::splitLines(text.text).size();
}

int readAndCompile()
{
    const common::DecodedText text = common::decodeText(source());
    compiler::CompileInput input;
    input.caption = QStringLiteral("bench.qzs");
    input.text = text.text;
    input.locale = QLocale::c();
    input.now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
    compiler::ProgramImage image;
    const compiler::CompileResult result = compiler::CompileFile(input, exampleTable(), image);
    return result.memoryUsage;
}

void BM_ReadAndSplit(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndSplit());
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_ReadAndCompile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndCompile());
}
BENCHMARK(BM_ReadAndCompile)->Unit(benchmark::kMillisecond);

// Both, alternately in every iteration, so that a noisy machine slows both alike.
void BM_CompileAgainstSplit(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration split {};
    Clock::duration compile {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(readAndSplit());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(readAndCompile());
        const auto t2 = Clock::now();
        split += t1 - t0;
        compile += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = std::chrono::duration<double>(compile).count()
        / std::chrono::duration<double>(split).count();
    state.counters["split_ms"] = std::chrono::duration<double, std::milli>(split).count()
        / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompileAgainstSplit)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
