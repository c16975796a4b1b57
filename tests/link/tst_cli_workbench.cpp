// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// qz300c on a workbench of several simulated devices, as a script drives it: ports by name,
// many devices at once, machine-readable results and the protocol trace.

#include "tests/support/filecontent.h"
#include "tests/support/toolprocess.h"

#include <memory>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBlink = QStringLiteral(QZ_SOURCE_DIR "/examples/blink.qzs");
const QString kInstrlist = QStringLiteral(QZ_SOURCE_DIR "/examples/Instrlist.txt");

using Sim = testsupport::SimProcess;
using testsupport::contentOf;

} // namespace

class tst_CliWorkbench : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void threeDevicesAtOnce();
    void worstStatusWins();
    void jsonParsesForEveryCommand_data();
    void jsonParsesForEveryCommand();
    void traceSaysWhatEachFrameIs();
    void portsShowsTheMappedDevices();

private:
    testsupport::ToolRun qz300c(const QStringList &args, int timeoutMs = 30000);
    // Three simulators; Ports.cnf makes the first two COM1 and COM2.
    bool startBench(const QStringList &simArgs = {});

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::unique_ptr<Sim>> m_sims;
};

void tst_CliWorkbench::init()
{
    m_sims.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QFile::copy(kInstrlist, m_dir->filePath(QStringLiteral("Instrlist.txt"))));
}

bool tst_CliWorkbench::startBench(const QStringList &simArgs)
{
    for (int i = 0; i < 3; ++i) {
        m_sims.push_back(std::make_unique<Sim>(QStringLiteral(QZ300_SIM),
                                               QStringList {QStringLiteral("--quiet")} + simArgs));
        if (m_sims.back()->path().isEmpty())
            return false;
    }
    QFile ports(m_dir->filePath(QStringLiteral("Ports.cnf")));
    if (!ports.open(QIODevice::WriteOnly))
        return false;
    ports.write("\"" + m_sims[0]->path().toUtf8() + "\"\r\n\"" + m_sims[1]->path().toUtf8()
                + "\"\r\n");
    return true;
}

testsupport::ToolRun tst_CliWorkbench::qz300c(const QStringList &args, int timeoutMs)
{
    return testsupport::runTool(QStringLiteral(QZ300C),
                                QStringList {QStringLiteral("--program-dir"), m_dir->path()} + args,
                                {.timeoutMs = timeoutMs});
}

void tst_CliWorkbench::threeDevicesAtOnce()
{
    if (!startBench())
        QSKIP("qz300-sim found no pseudo-terminal");
    const QString third = m_sims[2]->path();
    const auto r = qz300c({QStringLiteral("put"), QStringLiteral("--port"), QStringLiteral("COM1"),
                           QStringLiteral("--port"), QStringLiteral("com2"),
                           QStringLiteral("--port"), third, kBlink});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.outLines();
    QCOMPARE(lines.size(), 3);
    const QStringList names {QStringLiteral("COM1"), QStringLiteral("com2"), third};
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = lines.at(i).split(u'\t');
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(0), names.at(i));
        QCOMPARE(fields.at(1), QStringLiteral("ok"));
        bool number = false;
        QVERIFY(fields.at(2).toDouble(&number) > 0 && number);
    }
    // each device's messages after its name, each its own transfer log: one line per byte
    for (const QString &name : names)
        QVERIFY2(r.err.contains(name + QStringLiteral(": Verify OK")), qPrintable(r.err));
    const QString tag = third.mid(5).replace(u'/', u'-');
    for (const QString &log :
         {QStringLiteral("QZ300VB-COM1.log"), QStringLiteral("QZ300VB-COM2.log"),
          QStringLiteral("QZ300VB-%1.log").arg(tag)})
        QCOMPARE(contentOf(m_dir->filePath(log)).count("\r\n"), 48);
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("QZ300VB.log"))));

    // the same device twice is refused before anything is sent
    const auto twice
        = qz300c({QStringLiteral("get"), QStringLiteral("--port"), QStringLiteral("COM1"),
                  QStringLiteral("--port"), m_sims[0]->path()});
    QCOMPARE(twice.status, 2);
}

void tst_CliWorkbench::worstStatusWins()
{
    if (!startBench())
        QSKIP("qz300-sim found no pseudo-terminal");
    // COM1 answers, the other port does not exist: every device is tried, the worst status
    const auto r = qz300c({QStringLiteral("get"), QStringLiteral("--port"), QStringLiteral("COM1"),
                           QStringLiteral("--port"), QStringLiteral("/nonexistent/ttyQZ")});
    QCOMPARE(r.status, 3);
    const QStringList lines = r.outLines();
    QVERIFY2(lines.contains(QStringLiteral("COM1:")), qPrintable(r.out)); // its listing
    QVERIFY2(lines.last().startsWith(QStringLiteral("/nonexistent/ttyQZ\tport not opened\t")),
             qPrintable(r.out));
    QVERIFY2(r.err.contains(QStringLiteral("/nonexistent/ttyQZ: Invalid com port!, 8002")),
             qPrintable(r.err));
}

void tst_CliWorkbench::jsonParsesForEveryCommand_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key"); // a field the result must hold
    QTest::newRow("compile") << QStringList {QStringLiteral("compile"), kBlink} << 0
                             << QStringLiteral("illegalLines");
    QTest::newRow("put") << QStringList {QStringLiteral("put"), kBlink} << 0
                         << QStringLiteral("ports");
    QTest::newRow("compare") << QStringList {QStringLiteral("compare"), QStringLiteral("--port"),
                                             QStringLiteral("COM2"), kBlink}
                             << 5 << QStringLiteral("ports");
    QTest::newRow("get") << QStringList {QStringLiteral("get")} << 0 << QStringLiteral("ports");
    QTest::newRow("monitor") << QStringList {QStringLiteral("monitor"), QStringLiteral("--ticks"),
                                             QStringLiteral("3")}
                             << 0 << QStringLiteral("fields");
    QTest::newRow("set") << QStringList {QStringLiteral("set"), QStringLiteral("17"),
                                         QStringLiteral("0,5")}
                         << 0 << QStringLiteral("received");
    QTest::newRow("ports") << QStringList {QStringLiteral("ports")} << 0
                           << QStringLiteral("mapping");
    QTest::newRow("port not opened")
        << QStringList {QStringLiteral("get"), QStringLiteral("--port"),
                        QStringLiteral("/nonexistent/ttyQZ")}
        << 3 << QStringLiteral("ports");
}

void tst_CliWorkbench::jsonParsesForEveryCommand()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, key);
    if (!startBench())
        QSKIP("qz300-sim found no pseudo-terminal");
    const auto r = qz300c(args + QStringList {QStringLiteral("--json")});
    QCOMPARE(r.status, status);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(r.out));
    const QJsonObject o = doc.object();
    QVERIFY2(o.contains(key), qPrintable(r.out));
    if (args.first() != QStringLiteral("ports")) {
        QCOMPARE(o.value(u"command").toString(), args.first());
        QCOMPARE(o.value(u"status").toInt(), status);
    }
    if (args.first() == QStringLiteral("put")) {
        const QJsonObject port = o.value(u"ports").toArray().first().toObject();
        QCOMPARE(port.value(u"port").toString(), QStringLiteral("COM1")); // the default
        QCOMPARE(port.value(u"messages").toArray(), QJsonArray {QStringLiteral("Verify OK")});
        QVERIFY(port.value(u"sent").toString().startsWith(u"10 02 27 ff"));
        QVERIFY(port.value(u"received").toString().contains(u"3f 00"));
    }
    if (args.first() == QStringLiteral("get") && status == 0) {
        const QJsonArray listing
            = o.value(u"ports").toArray().first().toObject().value(u"listing").toArray();
        QVERIFY(!listing.isEmpty());
    }
}

void tst_CliWorkbench::traceSaysWhatEachFrameIs()
{
    if (!startBench({QStringLiteral("--fault"), QStringLiteral("bad-crc")}))
        QSKIP("qz300-sim found no pseudo-terminal");
    const QString trace = m_dir->filePath(QStringLiteral("put.trace"));
    QCOMPARE(qz300c({QStringLiteral("put"), QStringLiteral("--trace"), trace, kBlink}).status, 0);
    const QString put = QString::fromUtf8(contentOf(trace));
    for (const char *expected :
         {" ms  == port opened: ", " -> program frame bytes 1-5 of 48: 10 02 27 ff 00",
          " <- acknowledgement after byte 5 ",
          " -> program frame bytes 46-48 of 48: ", " -> read request: 10 02 00 ff 09 01 08 10 03",
          " <- program reply, 265 bytes, 39 code bytes, checksum ok", "== message: Verify OK"})
        QVERIFY2(put.contains(QString::fromLatin1(expected)), expected);

    // the simulator spoils every monitor reply's checksum: the trace says so
    const QString monitorTrace = m_dir->filePath(QStringLiteral("monitor.trace"));
    qz300c({QStringLiteral("monitor"), QStringLiteral("--ticks"), QStringLiteral("3"),
            QStringLiteral("--trace"), monitorTrace});
    const QString monitor = QString::fromUtf8(contentOf(monitorTrace));
    QVERIFY2(monitor.contains(u" -> monitor request, analog in 1: 10 02 00 ff 13"),
             qPrintable(monitor));
    QVERIFY2(monitor.contains(u"value reply, analog in 1 = "), qPrintable(monitor));
    QVERIFY2(monitor.contains(u"checksum bad"), qPrintable(monitor));

    // a device that never answers: the trace names the time-out
    m_sims.clear();
    Sim silent(QStringLiteral(QZ300_SIM),
               {QStringLiteral("--quiet"), QStringLiteral("--fault"), QStringLiteral("silent")});
    const QString silentTrace = m_dir->filePath(QStringLiteral("silent.trace"));
    QCOMPARE(qz300c({QStringLiteral("put"), QStringLiteral("--port"), silent.path(),
                     QStringLiteral("--trace"), silentTrace, kBlink})
                 .status,
             4);
    const QString timedOut = QString::fromUtf8(contentOf(silentTrace));
    QVERIFY2(timedOut.contains(u"!! time-out: no acknowledgement after byte 5 of 48"),
             qPrintable(timedOut));
}

void tst_CliWorkbench::portsShowsTheMappedDevices()
{
    if (!startBench())
        QSKIP("qz300-sim found no pseudo-terminal");
    const auto r = qz300c({QStringLiteral("ports")});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.startsWith(QStringLiteral("COM1: %1").arg(m_sims[0]->path())),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("\nCOM2: %1").arg(m_sims[1]->path())),
             qPrintable(r.out));
    QVERIFY2(
        r.out.contains(
            QStringLiteral("Ports.cnf: %1\n").arg(m_dir->filePath(QStringLiteral("Ports.cnf")))),
        qPrintable(r.out));
    QVERIFY2(r.out.contains(u"  COM1  (not listed by the system: a pseudo-terminal or a link)"),
             qPrintable(r.out));
}

QTEST_GUILESS_MAIN(tst_CliWorkbench)
#include "tst_cli_workbench.moc"
