// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// Put of a program of 241 code bytes (the largest) on qz300-sim at 9600 baud, with its Compare.
// Reported against the time the bytes on the wire need at 9600 baud (ten bits a byte) plus the
// half second between the Put and its Compare, counted from the bytes of this very run:
//   ratio         wall time / line time          (target: at most 1.15)
//   cpu_fraction  CPU time of the tool / wall    (target: at most 0.10)
// The simulator runs as its own process, so the CPU time is the tool's alone.

#include "bench/benchmain.h"
#include "bench/pacedsimulator.h"
#include "common/prompts.h"
#include "common/statussink.h"
#include "compiler/core/programimage.h"
#include "link/core/transfercommands.h"
#include "link/serial/qtserialchannel.h"

#include <benchmark/benchmark.h>
#include <ctime>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

namespace {

using namespace devicelink;

double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The serial port, counting the bytes that cross it.
class CountingChannel final : public ByteChannel
{
public:
    explicit CountingChannel(qint64 &count) : m_count(count)
    {
        connect(&m_port, &ByteChannel::bytesReceived, this, [this](const QByteArray &b) {
            m_count += b.size();
            Q_EMIT bytesReceived(b);
        });
        connect(&m_port, &ByteChannel::errorOccurred, this,
                [this](ChannelError e) { Q_EMIT errorOccurred(e); });
    }
    ChannelError open(const PortSpec &spec) override { return m_port.open(spec); }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    bool write(const QByteArray &bytes) override
    {
        m_count += bytes.size();
        return m_port.write(bytes);
    }
    QString errorString() const override { return m_port.errorString(); }

private:
    qint64 &m_count;
    QtSerialChannel m_port;
};

class QuietPrompts final : public common::Prompts
{
public:
    void showMessage(const common::Message &m) override { last = m.text; }
    common::Button ask(const common::Message &, common::Buttons) override
    {
        return common::Button::Cancel;
    }
    std::optional<QString> chooseOpenFile(const common::FileDialogRequest &) override { return {}; }
    std::optional<QString> chooseSaveFile(const common::FileDialogRequest &) override { return {}; }
    std::optional<quint32> chooseColour(quint32) override { return {}; }
    QString last;
};

compiler::ProgramImage largestProgram()
{
    const int length = compiler::kMaxCodeLength;
    QByteArray code;
    for (int i = 0; i < length; ++i)
        code.append(char(i == length - 1 ? 0x73 : 0x20 + i % 64));
    return compiler::ProgramImage::fromBytes(
        compiler::frame::encode(compiler::frame::kProgramSelector, code));
}

void BM_PutAndCompareAt9600(benchmark::State &state)
{
    const qzbench::PacedSimulator simulator;
    if (simulator.path().isEmpty()) {
        state.SkipWithError("qz300-sim did not start");
        return;
    }
    const QString device = simulator.path();
    QTemporaryDir programDir;

    qint64 bytesOnWire = 0;
    QuietPrompts prompts;
    common::NullStatusSink status;
    TransferCommands commands([&] { return std::make_unique<CountingChannel>(bytesOnWire); },
                              prompts, status);
    commands.setPortMap(PortMap(device, device));
    commands.setLogPath(programDir.filePath(QStringLiteral("QZ300VB.log")));
    const compiler::ProgramImage image = largestProgram();

    double wall = 0, cpu = 0, line = 0;
    for (auto _ : state) {
        bytesOnWire = 0;
        QEventLoop loop;
        std::optional<CommandOutcome> outcome;
        QObject::connect(&commands, &TransferCommands::finished, &loop,
                         [&](TransferCommand, CommandOutcome o) {
                             outcome = o;
                             loop.quit();
                         });
        QElapsedTimer clock;
        const double cpu0 = cpuSeconds();
        clock.start();
        commands.put(image, 1);
        if (!outcome)
            loop.exec();
        const double w = double(clock.nsecsElapsed()) * 1e-9;
        const double c = cpuSeconds() - cpu0;
        if (outcome != CommandOutcome::Ok) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the Put did not verify: ") + prompts.last));
            break;
        }
        state.SetIterationTime(w);
        wall += w;
        cpu += c;
        line += double(bytesOnWire) * 10.0 / 9600.0 + 0.5;
    }
    const auto n = double(state.iterations());
    state.counters["wall_s"] = wall / n;
    state.counters["line_s"] = line / n;
    state.counters["ratio"] = wall / line;
    state.counters["cpu_fraction"] = cpu / wall;
}

BENCHMARK(BM_PutAndCompareAt9600)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

QZBENCH_MAIN(QCoreApplication, qzbench::Screen::Offscreen)
