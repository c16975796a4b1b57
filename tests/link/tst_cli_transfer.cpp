// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c put, compare and get against qz300-sim, as a script would run them.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 1 followed by STOP
const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");

struct Run
{
    int status = -1;
    QString out;
    QStringList errLines;
};

// qz300-sim in the background, on its own pseudo-terminal.
class Simulator
{
public:
    explicit Simulator(const QStringList &args = {})
    {
        m_process.setProgram(QStringLiteral(QZ300_SIM));
        m_process.setArguments(QStringList { QStringLiteral("--quiet") } + args);
        m_process.start();
        if (m_process.waitForReadyRead(5000))
            m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }
    ~Simulator()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
    }
    const QString &path() const { return m_path; }

private:
    QProcess m_process;
    QString m_path;
};

} // namespace

class tst_CliTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void putGetCompare();
    void exitStatuses_data();
    void exitStatuses();

private:
    Run qz300c(const QStringList &args);
    QTemporaryDir m_dir;
    QString m_image;
};

void tst_CliTransfer::init()
{
    QVERIFY(m_dir.isValid());
    m_image = m_dir.filePath(QStringLiteral("one.img"));
    QFile f(m_image);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kFrame);
}

Run tst_CliTransfer::qz300c(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QZ300C),
            QStringList { QStringLiteral("--program-dir"), m_dir.path() } + args);
    Run run;
    if (!p.waitForFinished(15000)) {
        p.kill();
        return run;
    }
    run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.errLines = QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

void tst_CliTransfer::putGetCompare()
{
    Simulator sim;
    if (sim.path().isEmpty())
        QSKIP("qz300-sim found no pseudo-terminal");
    const QString log = m_dir.filePath(QStringLiteral("put.log"));
    const Run put = qz300c({ QStringLiteral("put"), QStringLiteral("--port"), sim.path(),
                             QStringLiteral("--log"), log, QStringLiteral("--image"), m_image });
    QCOMPARE(put.status, 0);
    QCOMPARE(put.errLines, QStringList { QStringLiteral("Verify OK") });
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QCOMPARE(logFile.readAll().count("\r\n"), kFrame.size());

    const QString got = m_dir.filePath(QStringLiteral("got.img"));
    const Run get = qz300c({ QStringLiteral("get"), QStringLiteral("--port"), sim.path(),
                             QStringLiteral("--instrlist"),
                             QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt"),
                             QStringLiteral("--image"), got });
    QCOMPARE(get.status, 0);
    const QStringList lines = get.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 3 && lines.first().endsWith(QStringLiteral("  Disassemblato")),
             qPrintable(get.out));
    QCOMPARE(lines.last(), QStringLiteral("STOP"));
    QFile gotFile(got);
    QVERIFY(gotFile.open(QIODevice::ReadOnly));
    const QByteArray received = gotFile.readAll();
    QCOMPARE(received.size(), 265);
    QCOMPARE(received.left(kFrame.size()), kFrame);

    const Run compare = qz300c({ QStringLiteral("compare"), QStringLiteral("--port"), sim.path(),
                                 QStringLiteral("--image"), m_image });
    QCOMPARE(compare.status, 0);
    QCOMPARE(compare.errLines, QStringList { QStringLiteral("Verify OK") });
}

void tst_CliTransfer::exitStatuses_data()
{
    QTest::addColumn<QStringList>("simArgs"); // empty list of one "-": no simulator, no device
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errLines");
    QTest::newRow("changed body: 5") << QStringList { QStringLiteral("--fault"),
                                                      QStringLiteral("changed-body") }
                                     << QStringLiteral("put") << 5
                                     << QStringList { QStringLiteral("Bad Program!") };
    QTest::newRow("silent, put: 4") << QStringList { QStringLiteral("--fault"), QStringLiteral("silent") }
                                    << QStringLiteral("put") << 4
                                    << QStringList { QStringLiteral("Unable to connect with QZ300") };
    QTest::newRow("silent, get: 4") << QStringList { QStringLiteral("--fault"), QStringLiteral("silent") }
                                    << QStringLiteral("get") << 4
                                    << QStringList { QStringLiteral("Error: unable to connect with QZ300") };
    QTest::newRow("no device: 3")
            << QStringList { QStringLiteral("-") } << QStringLiteral("compare") << 3
            << QStringList { QStringLiteral("/nonexistent/ttyQZ: No such file or directory"),
                             QStringLiteral("Invalid com port!, 8002"),
                             QStringLiteral("Unable  to open com port") };
}

void tst_CliTransfer::exitStatuses()
{
    QFETCH(QStringList, simArgs);
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QStringList, errLines);
    std::optional<Simulator> sim;
    QString port = QStringLiteral("/nonexistent/ttyQZ");
    if (simArgs != QStringList { QStringLiteral("-") }) {
        sim.emplace(simArgs);
        if (sim->path().isEmpty())
            QSKIP("qz300-sim found no pseudo-terminal");
        port = sim->path();
    }
    QStringList args { command, QStringLiteral("--port"), port };
    if (command != QStringLiteral("get"))
        args << QStringLiteral("--image") << m_image;
    else
        args << QStringLiteral("--instrlist") << QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt");
    const Run run = qz300c(args);
    QCOMPARE(run.status, status);
    QCOMPARE(run.errLines, errLines);
}

QTEST_GUILESS_MAIN(tst_CliTransfer)
#include "tst_cli_transfer.moc"
