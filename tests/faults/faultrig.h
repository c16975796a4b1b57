// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

// What the fault cases share: the built programs run as processes with a time bound, and
// hostile file contents. The simulator as a process is testsupport::SimProcess.

#include <csignal>
#include <sys/resource.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTest>

namespace faults {

// The outcome of a program run.
struct Run
{
    int exitCode = -1; // -1: it crashed, was killed by a signal, or outlived its bound
    bool timedOut = false;
    qint64 ms = 0;
    QString out;
    QString err;

    QString describe() const
    {
        return QStringLiteral("exit %1%2 after %3 ms\nstdout:\n%4\nstderr:\n%5")
            .arg(exitCode)
            .arg(timedOut ? QStringLiteral(" (timed out)") : QString())
            .arg(ms)
            .arg(out.left(2000), err.left(2000));
    }
};

inline QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Waits for a started process, killing it after timeoutMs.
inline Run finish(QProcess &process, int timeoutMs)
{
    Run r;
    QElapsedTimer clock;
    clock.start();
    if (!process.waitForFinished(timeoutMs)) {
        r.timedOut = true;
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        r.exitCode = process.exitCode();
    }
    r.ms = clock.elapsed();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

inline Run runProgram(const QString &program, const QStringList &args, const QString &workDir,
                      int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setWorkingDirectory(workDir);
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return {};
    return finish(process, timeoutMs);
}

// As runProgram, under a file size limit (ulimit -f) of limitBytes, with the signal such a
// limit raises at its default (ending the program) as in a user's shell.
inline Run runUnderFileSizeLimit(const QString &program, const QStringList &args,
                                 const QString &workDir, rlim_t limitBytes, int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setWorkingDirectory(workDir);
    process.setChildProcessModifier([limitBytes] {
        const rlimit limit {limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return {};
    return finish(process, timeoutMs);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of every value, NUL and the line ends included, from a fixed seed.
inline QByteArray binaryNoise(qsizetype size, quint32 seed = 300)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

// The rows of damaged and hostile rich text that every way of reading a file is given: a
// column "rtf" of QByteArray. The noise differs by seed from one test to the next; the 16 MB
// of paragraphs end in programEnd.
inline void addHostileRichTextRows(quint32 noiseSeed, const QByteArray &programEnd)
{
    QTest::newRow("truncated") << QByteArray(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 LDK 1\\par STO");
    QTest::newRow("binary noise after the header")
        << QByteArray("{\\rtf1 ") + binaryNoise(256 * 1024, noiseSeed);
    QTest::newRow("a million nested groups") << QByteArray("{\\rtf1 ") + QByteArray(1'000'000, '{')
            + "STOP" + QByteArray(1'000'000, '}') + "}";
    QByteArray paragraphs("{\\rtf1 ");
    while (paragraphs.size() < 16 * 1024 * 1024)
        paragraphs += "LDK 1\\par ";
    QTest::newRow("huge: 16 MB of paragraphs") << paragraphs + programEnd;
    QTest::newRow("numbers beyond every range")
        << QByteArray("{\\rtf1\\u99999999999999999999 \\bin99999999999 \\fs-99999999999 x}");
}

// The example program's frame, as `qz300c compile --image` writes it to dir/name; empty when
// it could not be made.
inline QByteArray compileExampleImage(const QString &cli, const QString &imagePath)
{
    const Run r = runProgram(cli,
                             {QStringLiteral("compile"), QStringLiteral("--image"), imagePath,
                              QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs")},
                             QFileInfo(imagePath).absolutePath());
    return r.exitCode == 0 ? readFile(imagePath) : QByteArray();
}

} // namespace faults
