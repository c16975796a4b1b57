// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c put, compare and get against qz300-sim, as a script would run them.

#include "tests/support/toolprocess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 1 followed by STOP
const QByteArray kFrame = QByteArray::fromHex("100206ff006e0000803f7302a51003");

const QString kInstrlist = QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt");

struct Run
{
    int status = -1;
    QString out;
    QStringList errLines;
};

class Simulator : public testsupport::SimProcess
{
public:
    explicit Simulator(const QStringList &args = {}) : SimProcess(QStringLiteral(QZ300_SIM), args)
    {
    }
};

} // namespace

class tst_CliTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void putGetCompare();
    void putSourceGetCompare();
    void compareReportAndRecoveredSource();
    void disasmSourceRefusesInfinity();
    void refusedSourceSendsNothing_data();
    void refusedSourceSendsNothing();
    void exitStatuses_data();
    void exitStatuses();
    void getToAFullDisk();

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
    const testsupport::ToolRun r = testsupport::runTool(
        QStringLiteral(QZ300C), QStringList {QStringLiteral("--program-dir"), m_dir.path()} + args);
    return Run {r.status, r.out, r.errLines()};
}

void tst_CliTransfer::putGetCompare()
{
    Simulator sim;
    SKIP_WITHOUT_SIMULATOR(sim);
    const QString log = m_dir.filePath(QStringLiteral("put.log"));
    const Run put = qz300c({QStringLiteral("put"), QStringLiteral("--port"), sim.path(),
                            QStringLiteral("--log"), log, QStringLiteral("--image"), m_image});
    QCOMPARE(put.status, 0);
    QCOMPARE(put.errLines, QStringList {QStringLiteral("Verify OK")});
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    QCOMPARE(logFile.readAll().count("\r\n"), kFrame.size());

    const QString got = m_dir.filePath(QStringLiteral("got.img"));
    const Run get
        = qz300c({QStringLiteral("get"), QStringLiteral("--port"), sim.path(),
                  QStringLiteral("--instrlist"), kInstrlist, QStringLiteral("--image"), got});
    QCOMPARE(get.status, 0);
    const QStringList lines = get.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 3 && lines.first().endsWith(QStringLiteral("  Disassemblato")),
             qPrintable(get.out));
    QCOMPARE(lines.last(), QStringLiteral("STOP"));
    QFile gotFile(got);
    QVERIFY(gotFile.open(QIODevice::ReadOnly));
    const QByteArray received = gotFile.readAll();
    QCOMPARE(received.size(), 265);
    QCOMPARE(received.left(kFrame.size()), kFrame);

    const Run compare = qz300c({QStringLiteral("compare"), QStringLiteral("--port"), sim.path(),
                                QStringLiteral("--image"), m_image});
    QCOMPARE(compare.status, 0);
    QCOMPARE(compare.errLines, QStringList {QStringLiteral("Verify OK")});
}

// A source file compiled on the way: put writes the log of what it sent, get lists the program
// with the disassembler, compare checks the device against the source.
void tst_CliTransfer::putSourceGetCompare()
{
    Simulator sim;
    SKIP_WITHOUT_SIMULATOR(sim);
    const QString source = QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs");
    const QString compiledLog = m_dir.filePath(QStringLiteral("compiled.log"));
    QCOMPARE(qz300c({QStringLiteral("compile"), QStringLiteral("--instrlist"), kInstrlist,
                     QStringLiteral("--log"), compiledLog, source})
                 .status,
             0);

    const QString log = m_dir.filePath(QStringLiteral("put.log"));
    const Run put
        = qz300c({QStringLiteral("put"), QStringLiteral("--port"), sim.path(),
                  QStringLiteral("--instrlist"), kInstrlist, QStringLiteral("--log"), log, source});
    QCOMPARE(put.status, 0);
    QCOMPARE(put.errLines, QStringList {QStringLiteral("Verify OK")});
    QVERIFY(put.out.isEmpty());
    QFile putLog(log), compileLog(compiledLog);
    QVERIFY(putLog.open(QIODevice::ReadOnly) && compileLog.open(QIODevice::ReadOnly));
    QCOMPARE(putLog.readAll(), compileLog.readAll()); // the frame that went out is the compiled one

    const Run get = qz300c({QStringLiteral("get"), QStringLiteral("--port"), sim.path(),
                            QStringLiteral("--instrlist"), kInstrlist});
    QCOMPARE(get.status, 0);
    QStringList lines = get.out.split(u'\n');
    QVERIFY2(lines.size() > 1 && lines.takeFirst().endsWith(QStringLiteral("  Disassemblato")),
             qPrintable(get.out));
    // examples/blink.qzs, element by element
    const QStringList expected
        = QStringLiteral("LDAI1 LDK 5.0E-01 MUL STAO1 LDK 1.0E+00 STDO1 WAIT "
                         "5.0E-01 LDK 0.0E+00 STDO1 LDR1 LDK 1.0E+00 ADD "
                         "STR1 STOP ")
              .split(u' '); // the last line ends too
    QCOMPARE(lines, expected);

    const Run compare = qz300c({QStringLiteral("compare"), QStringLiteral("--port"), sim.path(),
                                QStringLiteral("--instrlist"), kInstrlist, source});
    QCOMPARE(compare.status, 0);
    QCOMPARE(compare.errLines, QStringList {QStringLiteral("Verify OK")});
}

// One number changed after the put: compare says what differs, line by line; the source read
// back from the device compiles to its program.
void tst_CliTransfer::compareReportAndRecoveredSource()
{
    Simulator sim;
    SKIP_WITHOUT_SIMULATOR(sim);
    QFile original(QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs"));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray text = original.readAll();
    const QString source = m_dir.filePath(QStringLiteral("blink.qzs"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(source, text));
    const QStringList common {QStringLiteral("--port"), sim.path(), QStringLiteral("--instrlist"),
                              kInstrlist};
    QCOMPARE(qz300c(QStringList {QStringLiteral("put")} + common + QStringList {source}).status, 0);

    QVERIFY(write(source, text.replace("LDK 0,5 MUL", "LDK 0,75 MUL")));
    const Run compare
        = qz300c(QStringList {QStringLiteral("compare")} + common + QStringList {source});
    QCOMPARE(compare.status, 5);
    QCOMPARE(compare.errLines, QStringList {QStringLiteral("Bad Program!")});
    QCOMPARE(compare.out,
             QStringLiteral("Checksum: compiled 06 D5, on the device 06 95\r\n"
                            "Line 6, \"0,75\" at byte 7: compiled 6E 00 00 40 3F, on the device "
                            "6E 00 00 00 3F = 5.0E-01\r\n"));
    // the JSON document holds the same lines, with the source line each names
    const Run json = qz300c(QStringList {QStringLiteral("compare"), QStringLiteral("--json")}
                            + common + QStringList {source});
    QCOMPARE(json.status, 5);
    const QJsonArray report = QJsonDocument::fromJson(json.out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("ports"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("report"))
                                  .toArray();
    QCOMPARE(report.size(), 2);
    QVERIFY(report.at(0).toObject().value(QStringLiteral("sourceLine")).isNull());
    QCOMPARE(report.at(1).toObject().value(QStringLiteral("sourceLine")).toInt(), 6);
    QCOMPARE(report.at(1).toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("Line 6, \"0,75\" at byte 7: compiled 6E 00 00 40 3F, on the device "
                            "6E 00 00 00 3F = 5.0E-01"));

    const QString recovered = m_dir.filePath(QStringLiteral("recovered.qzs"));
    const Run get = qz300c(QStringList {QStringLiteral("get")} + common
                           + QStringList {QStringLiteral("--source"), recovered});
    QCOMPARE(get.status, 0);
    QFile recoveredFile(recovered);
    QVERIFY(recoveredFile.open(QIODevice::ReadOnly));
    QVERIFY(recoveredFile.readAll().startsWith("LDAI1\r\nLDK\r\n0.5\r\nMUL\r\n"));
    const Run again
        = qz300c(QStringList {QStringLiteral("compare")} + common + QStringList {recovered});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.errLines, QStringList {QStringLiteral("Verify OK")});
    QVERIFY(again.out.isEmpty());
}

// An infinity has no source: status 7, its position, and no file.
void tst_CliTransfer::disasmSourceRefusesInfinity()
{
    // 1E39 (an infinity: 6E 00 00 80 7F) and STOP
    const QString image = m_dir.filePath(QStringLiteral("inf.img"));
    QFile f(image);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("100206ff006e0000807f7302e51003"));
    f.close();
    const QString out = m_dir.filePath(QStringLiteral("inf.qzs"));
    const Run run = qz300c({QStringLiteral("disasm"), QStringLiteral("--instrlist"), kInstrlist,
                            QStringLiteral("--source"), out, image});
    QCOMPARE(run.status, 7);
    QCOMPARE(run.errLines.value(0), QStringLiteral("qz300c: byte 5: the number is an infinity"));
    QVERIFY(!QFile::exists(out));
}

// A source that does not compile to a finished image is not put: the compiler's message, status
// 1, and the device keeps its program. A source with illegal lines is not put either (status 7)
// unless --allow-illegal is given; its illegal lines are shown in any case.
void tst_CliTransfer::refusedSourceSendsNothing_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errLines"); // after the file's path where marked
    QTest::newRow("no STOP: 1") << QByteArray("LDK 1\n") << QStringList() << 1
                                << QStringList {QStringLiteral("The program does not"),
                                                QStringLiteral("contains the STOP instruction!")};
    QTest::newRow("a mistyped word: 7, nothing sent")
        << QByteArray("LDAI1\nLDKK 1 STDO1\nSTOP\n") << QStringList() << 7
        << QStringList {QStringLiteral("@:2: Illegal statement: LDKK 1 STDO1"),
                        QStringLiteral("qz300c: @ has illegal lines; nothing is sent "
                                       "(--allow-illegal takes the program without them)")};
    QTest::newRow("illegal word, --allow-illegal: put, and the line shown")
        << QByteArray("LDK 1 FOO\nSTOP\n") << QStringList {QStringLiteral("--allow-illegal")} << 0
        << QStringList {QStringLiteral("@:1: Illegal statement: LDK 1 FOO"),
                        QStringLiteral("Verify OK")};
}

void tst_CliTransfer::refusedSourceSendsNothing()
{
    QFETCH(QByteArray, source);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, errLines);
    Simulator sim({QStringLiteral("--image"), m_image});
    SKIP_WITHOUT_SIMULATOR(sim);
    const QString file = m_dir.filePath(QStringLiteral("prog.qzs"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(source);
    f.close();
    for (QString &line : errLines)
        line.replace(u'@', file);

    const QStringList args = QStringList {QStringLiteral("--port"), sim.path(),
                                          QStringLiteral("--instrlist"), kInstrlist, file}
        + options;
    const Run put = qz300c(QStringList {QStringLiteral("put")} + args);
    QCOMPARE(put.status, status);
    QCOMPARE(put.errLines, errLines);
    if (status == 7) {
        // compare refuses such a source as put does
        const Run refused = qz300c(QStringList {QStringLiteral("compare")} + args);
        QCOMPARE(refused.status, 7);
        QCOMPARE(refused.errLines, errLines);
    }
    // the device holds the new program only when it was put
    const Run compare = qz300c({QStringLiteral("compare"), QStringLiteral("--port"), sim.path(),
                                QStringLiteral("--image"), m_image});
    QCOMPARE(compare.status, status == 0 ? 5 : 0);
}

void tst_CliTransfer::exitStatuses_data()
{
    QTest::addColumn<QStringList>("simArgs"); // empty list of one "-": no simulator, no device
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("errLines");
    QTest::newRow("changed body: 5")
        << QStringList {QStringLiteral("--fault"), QStringLiteral("changed-body")}
        << QStringLiteral("put") << 5 << QStringList {QStringLiteral("Bad Program!")};
    QTest::newRow("silent, put: 4")
        << QStringList {QStringLiteral("--fault"), QStringLiteral("silent")}
        << QStringLiteral("put") << 4
        << QStringList {QStringLiteral("Unable to connect with QZ300")};
    QTest::newRow("silent, get: 4")
        << QStringList {QStringLiteral("--fault"), QStringLiteral("silent")}
        << QStringLiteral("get") << 4
        << QStringList {QStringLiteral("Error: unable to connect with QZ300")};
    QTest::newRow("no device: 3")
        << QStringList {QStringLiteral("-")} << QStringLiteral("compare") << 3
        << QStringList {QStringLiteral("/nonexistent/ttyQZ: No such file or directory"),
                        QStringLiteral("Invalid com port!, 8002"),
                        QStringLiteral("Unable  to open com port")};
}

void tst_CliTransfer::exitStatuses()
{
    QFETCH(QStringList, simArgs);
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(QStringList, errLines);
    std::optional<Simulator> sim;
    QString port = QStringLiteral("/nonexistent/ttyQZ");
    if (simArgs != QStringList {QStringLiteral("-")}) {
        sim.emplace(simArgs);
        if (sim->path().isEmpty())
            QSKIP("qz300-sim found no pseudo-terminal");
        port = sim->path();
    }
    QStringList args {command, QStringLiteral("--port"), port};
    if (command != QStringLiteral("get"))
        args << QStringLiteral("--image") << m_image;
    else
        args << QStringLiteral("--instrlist") << kInstrlist;
    const Run run = qz300c(args);
    QCOMPARE(run.status, status);
    QCOMPARE(run.errLines, errLines);
}

// the Download list cannot be written: "write error" and the system's reason, status 2
void tst_CliTransfer::getToAFullDisk()
{
    Simulator sim({QStringLiteral("--image"), m_image});
    SKIP_WITHOUT_SIMULATOR(sim);
    const testsupport::ToolRun r = testsupport::runTool(
        QStringLiteral(QZ300C),
        {QStringLiteral("--program-dir"), m_dir.path(), QStringLiteral("get"),
         QStringLiteral("--port"), sim.path(), QStringLiteral("--instrlist"), kInstrlist},
        {.standardOutputFile = QStringLiteral("/dev/full")});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.err, QStringLiteral("qz300c: write error: No space left on device\n"));
}

QTEST_GUILESS_MAIN(tst_CliTransfer)
#include "tst_cli_transfer.moc"
