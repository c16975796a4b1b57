// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/programfolder.h"
#include "link/core/portmap.h"
#include "tests/support/specialfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using devicelink::PortMap;

class tst_PortMap : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void loadFromTheProgramFolder();
    void specialFileIsRefused_data();
    void specialFileIsRefused();
    void canonicalPathResolvesLinks();
    void resolvePortNames_data();
    void resolvePortNames();
};

void tst_PortMap::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("port1");
    QTest::addColumn<QString>("port2");
    QTest::addColumn<int>("problems");
    QTest::newRow("two lines") << QByteArray("\"/dev/ttyUSB0\"\r\n\"/dev/ttyUSB1\"\r\n")
                               << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB1")
                               << 0;
    QTest::newRow("one line") << QByteArray("\"/tmp/qz300-sim\"\r\n")
                              << QStringLiteral("/tmp/qz300-sim") << QStringLiteral("/dev/ttyS1")
                              << 0;
    QTest::newRow("empty first line")
        << QByteArray("\"\"\r\n\"/dev/ttyACM0\"\n") << QStringLiteral("/dev/ttyS0")
        << QStringLiteral("/dev/ttyACM0") << 0;
    QTest::newRow("unquoted path") << QByteArray("/dev/ttyUSB0\n") << QStringLiteral("/dev/ttyUSB0")
                                   << QStringLiteral("/dev/ttyS1") << 0;
    QTest::newRow("a number is no path")
        << QByteArray("1\n\"/dev/ttyUSB1\"\n") << QStringLiteral("/dev/ttyS0")
        << QStringLiteral("/dev/ttyUSB1") << 1;
    QTest::newRow("a third line") << QByteArray("\"/a\"\n\"/b\"\n\"/c\"\n") << QStringLiteral("/a")
                                  << QStringLiteral("/b") << 1;
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("/dev/ttyS0")
                                << QStringLiteral("/dev/ttyS1") << 0;
}

void tst_PortMap::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, port1);
    QFETCH(QString, port2);
    QFETCH(int, problems);
    const auto result = PortMap::parse(bytes, QStringLiteral("Ports.cnf"));
    QCOMPARE(result.ports.devicePath(1), port1);
    QCOMPARE(result.ports.devicePath(2), port2);
    QCOMPARE(result.problems.size(), problems);
    for (const QString &p : result.problems)
        QVERIFY2(p.contains(QStringLiteral("Ports.cnf")), qPrintable(p));
    // there are two ports only
    QVERIFY(result.ports.devicePath(0).isEmpty());
    QVERIFY(result.ports.devicePath(3).isEmpty());
}

void tst_PortMap::loadFromTheProgramFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto folder = common::ProgramFolder::fixed(dir.path());
    // absent: the machine's first and second serial ports
    auto absent = PortMap::load(folder);
    QCOMPARE(absent.ports.devicePath(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(absent.ports.devicePath(2), QStringLiteral("/dev/ttyS1"));
    QVERIFY(absent.problems.isEmpty());

    QFile file(dir.filePath(QStringLiteral("Ports.cnf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\"/dev/ttyUSB0\"\r\n\"/tmp/qz300-sim\"\r\n");
    file.close();
    auto present = PortMap::load(folder);
    QCOMPARE(present.ports.devicePath(1), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(present.ports.devicePath(2), QStringLiteral("/tmp/qz300-sim"));
}

void tst_PortMap::specialFileIsRefused_data()
{
    testsupport::addSpecialFileRows();
}

// a Ports.cnf that is a FIFO or /dev/zero must not keep the main window from showing: at once,
// the ports stay on their defaults and the message names the file and what it is
void tst_PortMap::specialFileIsRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Ports.cnf"));
    QVERIFY(testsupport::makeSpecialFile(file, kind));
    const auto loaded = PortMap::load(common::ProgramFolder::fixed(dir.path()));
    QCOMPARE(loaded.ports.devicePath(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(loaded.ports.devicePath(2), QStringLiteral("/dev/ttyS1"));
    QCOMPARE(loaded.problems,
             QStringList {QStringLiteral("%1 cannot be read (%2); the ports stay on /dev/ttyS0 and "
                                         "/dev/ttyS1.")
                              .arg(file, testsupport::specialFileProblem(kind))});
}

void tst_PortMap::canonicalPathResolvesLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("device"));
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString link = dir.filePath(QStringLiteral("COM1"));
    QVERIFY(QFile::link(target, link));
    const QString canonical = devicelink::canonicalDevicePath(target);
    QCOMPARE(devicelink::canonicalDevicePath(link), canonical);
    QCOMPARE(devicelink::canonicalDevicePath(dir.path() + QStringLiteral("/./COM1")), canonical);
    // a path that does not exist stays as it is, cleaned
    QCOMPARE(devicelink::canonicalDevicePath(QStringLiteral("/nonexistent/./tty")),
             QStringLiteral("/nonexistent/tty"));
}

void tst_PortMap::resolvePortNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("COM1") << QStringLiteral("COM1") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("com2 in lower case") << QStringLiteral("com2") << QStringLiteral("/dev/pts/9");
    QTest::newRow("a device path")
        << QStringLiteral("/dev/ttyACM0") << QStringLiteral("/dev/ttyACM0");
    QTest::newRow("no COM3") << QStringLiteral("COM3") << QStringLiteral("COM3");
    QTest::newRow("COM10 is no COM1") << QStringLiteral("COM10") << QStringLiteral("COM10");
    QTest::newRow("a relative file named COM1x")
        << QStringLiteral("./COM1") << QStringLiteral("./COM1");
}

void tst_PortMap::resolvePortNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const PortMap map(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/pts/9"));
    QCOMPARE(map.resolve(name), expected);
}

QTEST_GUILESS_MAIN(tst_PortMap)
#include "tst_portmap.moc"
