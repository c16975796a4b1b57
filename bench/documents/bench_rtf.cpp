// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
// Reading a 1.1 MB rich-text file that LibreOffice wrote, against unrtf --text on the same file
// in the same run, and writing the same document back. The closing lines give the ratios:
// reading should take no longer than unrtf, writing no longer than reading.
#include "bench/benchmain.h"
#include "bench/documents/unrtf.h"
#include "documents/core/rtfreader.h"
#include "documents/core/rtfwriter.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/textdocument/rtfdocumentwriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTextDocument>

namespace {

const QByteArray &largeFile()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(QZ_BENCH_RTF_FILE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", QZ_BENCH_RTF_FILE);
        return file.readAll();
    }();
    return bytes;
}

QFont documentFont()
{
    QFont font;
    font.setFamilies({documents::documentFontFamily()});
    font.setPointSize(10);
    return font;
}

void BM_UnrtfText(benchmark::State &state)
{
    const std::string path = qzbench::findUnrtf(state);
    if (path.empty())
        return;
    for (auto _ : state) {
        if (!qzbench::runUnrtf(path)) {
            state.SkipWithError("unrtf failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * largeFile().size());
}

// what Open does: the file into a text document
void BM_ReadRtfDocument(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(documentFont());
        documents::readRtf(largeFile(), &document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * largeFile().size());
}

// what the compiler and qz300c read: the text alone
void BM_ReadRtfPlainText(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(documents::readRtfPlainText(largeFile()).size());
    state.SetBytesProcessed(state.iterations() * largeFile().size());
}

void BM_WriteRtfDocument(benchmark::State &state)
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    documents::readRtf(largeFile(), &document);
    for (auto _ : state)
        benchmark::DoNotOptimize(documents::writeRtf(&document).size());
    state.SetBytesProcessed(state.iterations() * largeFile().size());
}

BENCHMARK(BM_UnrtfText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfDocument)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRtfPlainText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRtfDocument)->UseRealTime()->Unit(benchmark::kMillisecond);

// The console report, then the ratios of this run's times.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            m_times[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("read into a document / unrtf --text", "BM_ReadRtfDocument", "BM_UnrtfText", 1.0);
        ratio("read the text only   / unrtf --text", "BM_ReadRtfPlainText", "BM_UnrtfText", 1.0);
        ratio("write the document   / read it     ", "BM_WriteRtfDocument", "BM_ReadRtfDocument",
              1.0);
    }

private:
    void ratio(const char *label, const std::string &a, const std::string &b, double target)
    {
        const auto x = m_times.find(a);
        const auto y = m_times.find(b);
        if (x == m_times.end() || y == m_times.end() || y->second <= 0)
            return;
        const double r = x->second / y->second;
        std::printf("%s: %.2fx (target at most %.0fx)%s\n", label, r, target,
                    r <= target ? "" : "  MISSED");
    }

    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter;
    return qzbench::runBenchmarks<QGuiApplication>(argc, argv, qzbench::Screen::Offscreen,
                                                   &reporter);
}
