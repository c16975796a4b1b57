// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Compiling a source of 32767 lines (the most a program may have), against reading and splitting
// the same text into lines. Both start from the file's bytes; the figures to watch are the
// "ratio" counters, measured side by side in one run: BM_CompileAgainstSplit against the
// tool's own reading (decodeText and splitLines), BM_CompileAgainstFloor against the least any
// reader must do (QString::fromUtf8, one pass turning CR LF into LF, a reserved indexOf split),
// on the mix below and on a realistic source (every number form in both cases, comments, two
// to five words a line). BM_CliCompileAgainstAwk: qz300c compile of the realistic source as a
// whole process, from its start to its exit, against awk '{print toupper($0)}' on the same
// file, in turn; BM_CliStartAgainstTrue: qz300c --version against true, the start-up alone.
#include "bench/benchmain.h"
#include "common/textfile.h"
#include "compiler/core/compiler.h"
#include "compiler/core/instructiontable.h"
#include "compiler/core/programimage.h"
#include "tests/support/toolprocess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const compiler::InstructionTable &exampleTable()
{
    static const compiler::InstructionTable table
        = compiler::InstructionTable::loadFile(
              QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"))
              .table;
    return table;
}

// A program as long as a source may be: lines over and over, then STOP as the last line.
template<std::size_t N>
QByteArray toTheLineLimit(const char *const (&lines)[N])
{
    QByteArray out;
    for (int i = 0; i < compiler::kMaxSourceLines - 1; ++i) {
        out += lines[i % N];
        out += "\r\n";
    }
    out += "STOP\r\n";
    return out;
}

// 32767 lines in the mix of a real program: instructions, numbers in both notations, comments,
// blank lines and the odd illegal word. STOP is the last line, so every line is decoded.
const QByteArray &source()
{
    static const char *const kLines[] = {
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
    static const QByteArray bytes = toTheLineLimit(kLines);
    return bytes;
}

// 32767 lines as a person writes them: two to five words a line, every number form (integer,
// decimal point and comma, exponent, &H and &O, signs) in upper and lower case, comments on
// their own and after the code. The last line is STOP.
const QByteArray &realisticSource()
{
    static const char *const kLines[] = {
        "LDAI1 LDK 0,5 MUL STAO1        % scale the input",
        "ldr1 ldk 1 add str1",
        "LDK &HFF AND STR2",
        "ldk &h7f OR str3 % mask",
        "LDK &O17 XOR",
        "LDK 1.5E3 CMPGT JZ 12",
        "ldk -2.25e-1 ADD",
        "LDK +3,75 MUL STR4",
        "% a comment line with several words in it",
        "WAIT 0.25",
        "LDR2 LDR3 SUB STR4 STDO1",
        "ldk 2D2 DIV",
        "LDDI1 JNZ 4",
        "LDK .5 NEG ABS",
    };
    static const QByteArray bytes = toTheLineLimit(kLines);
    return bytes;
}

qsizetype readAndSplit(const QByteArray &bytes = source())
{
    const common::DecodedText text = common::decodeText(bytes);
    return common::splitLines(text.text).size();
}

// The least a reader of the file must do: decode it, make its line ends one kind, split it.
// The line ends in one pass from CR to CR, each stretch between them moved down whole and
// found many characters at a time: as fast as a loop over every character at its best, and
// unlike one, the same from build to build whatever the compiler makes of the code around it.
[[gnu::noinline]] qsizetype honestFloor(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const char16_t *const end = begin + text.size();
    if (const qsizetype cr = text.indexOf(u'\r'); cr >= 0) {
        char16_t *dst = begin + cr;
        const char16_t *src = begin + cr;
        while (src != end) {
            if (*src == u'\r' && src + 1 != end && src[1] == u'\n')
                ++src; // the CR of a CR LF
            const qsizetype next = QStringView(src + 1, end).indexOf(u'\r');
            const char16_t *const to = next < 0 ? end : src + 1 + next;
            std::memmove(dst, src, static_cast<std::size_t>(to - src) * sizeof(char16_t));
            dst += to - src;
            src = to;
        }
        text.truncate(dst - begin);
    }
    QList<QStringView> lines;
    lines.reserve(text.size() / 8);
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', start)) {
        lines.append(QStringView(text).sliced(start, at - start));
        start = at + 1;
    }
    lines.append(QStringView(text).sliced(start));
    return lines.size();
}

int readAndCompile(const QByteArray &bytes = source())
{
    const common::DecodedText text = common::decodeText(bytes);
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

// The CPU time this thread has taken: unlike the wall clock, it does not count the time other
// processes of a loaded machine take the processor away.
double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A floor and the compile, alternately in every iteration, so that a noisy machine slows both
// alike: ratio of the wall times, cpu_ratio of the thread's CPU times, and the floor's time.
template<typename Floor, typename Compile>
void inTurn(benchmark::State &state, const char *floorName, Floor floor, Compile compile)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration floorWall {};
    Clock::duration compileWall {};
    double floorCpu = 0;
    double compileCpu = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadSeconds();
        benchmark::DoNotOptimize(floor());
        const auto t1 = Clock::now();
        const double c1 = threadSeconds();
        benchmark::DoNotOptimize(compile());
        const auto t2 = Clock::now();
        const double c2 = threadSeconds();
        floorWall += t1 - t0;
        compileWall += t2 - t1;
        floorCpu += c1 - c0;
        compileCpu += c2 - c1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = std::chrono::duration<double>(compileWall).count()
        / std::chrono::duration<double>(floorWall).count();
    state.counters["cpu_ratio"] = compileCpu / floorCpu;
    state.counters[floorName] = std::chrono::duration<double, std::milli>(floorWall).count()
        / static_cast<double>(state.iterations());
}

void BM_CompileAgainstSplit(benchmark::State &state)
{
    inTurn(
        state, "split_ms", [] { return readAndSplit(); }, [] { return readAndCompile(); });
}
BENCHMARK(BM_CompileAgainstSplit)->UseManualTime()->Unit(benchmark::kMillisecond);

// The compile against the honest floor; argument 0 the mix above, 1 the realistic source.
void BM_CompileAgainstFloor(benchmark::State &state)
{
    const QByteArray &bytes = state.range(0) == 0 ? source() : realisticSource();
    state.SetLabel(state.range(0) == 0 ? "mix" : "realistic");
    inTurn(
        state, "floor_ms", [&bytes] { return honestFloor(bytes); },
        [&bytes] { return readAndCompile(bytes); });
}
BENCHMARK(BM_CompileAgainstFloor)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One run of a program from its start to its exit, as a script waits for it, its output
// thrown away: the seconds it took, or a negative number when it did not run to its end.
double wholeProcessSeconds(const QString &program, const QStringList &args)
{
    testsupport::ToolOptions options;
    options.standardOutputFile = QProcess::nullDevice();
    QElapsedTimer clock;
    clock.start();
    return testsupport::runTool(program, args, options).status < 0
        ? -1
        : double(clock.nsecsElapsed()) * 1e-9;
}

// Command a and command b run in turn, whole processes; the medians of each and their ratio.
void wholeProcessesInTurn(benchmark::State &state, const QString &a, const QStringList &aArgs,
                          const QString &b, const QStringList &bArgs)
{
    std::vector<double> aTimes, bTimes;
    for (auto _ : state) {
        const double ran = wholeProcessSeconds(a, aArgs);
        const double floor = wholeProcessSeconds(b, bArgs);
        if (ran < 0 || floor < 0) {
            state.SkipWithError("a command did not run to its end");
            return;
        }
        aTimes.push_back(ran);
        bTimes.push_back(floor);
        state.SetIterationTime(ran);
    }
    state.counters["ms"] = qzbench::median(aTimes) * 1e3;
    state.counters["floor_ms"] = qzbench::median(bTimes) * 1e3;
    state.counters["ratio"] = qzbench::median(aTimes) / qzbench::median(bTimes);
}

void BM_CliCompileAgainstAwk(benchmark::State &state)
{
    const QString awk = QStandardPaths::findExecutable(QStringLiteral("awk"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("realistic.qzs"));
    QFile out(file);
    if (awk.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(realisticSource()) < 0) {
        state.SkipWithError("no awk, or the source cannot be written");
        return;
    }
    out.close();
    wholeProcessesInTurn(state, QStringLiteral(QZ300C),
                         {QStringLiteral("compile"), QStringLiteral("--instrlist"),
                          QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"), file},
                         awk, {QStringLiteral("{print toupper($0)}"), file});
}
BENCHMARK(BM_CliCompileAgainstAwk)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

void BM_CliStartAgainstTrue(benchmark::State &state)
{
    wholeProcessesInTurn(state, QStringLiteral(QZ300C), {QStringLiteral("--version")},
                         QStandardPaths::findExecutable(QStringLiteral("true")), {});
}
BENCHMARK(BM_CliStartAgainstTrue)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // the allocator keeps what it was given, so that neither side of a ratio pays for pages
    // the other one handed back: both run on memory already mapped
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    return qzbench::runBenchmarks<QCoreApplication>(argc, argv);
}
