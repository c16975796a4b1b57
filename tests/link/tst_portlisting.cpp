// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/portlisting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace devicelink;
using State = PortAccess::State;

namespace {

// The stable name of the workbench's FTDI adapter.
const QString kFtdiById
    = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0");

// A workbench: an FTDI adapter (reached through its by-id link in Ports.cnf), a CP210x the
// user may not open, a modem-class adapter held by another program, a motherboard port, and a
// simulator on a pseudo-terminal. The ids are those the adapters report.
PortEnvironment workbench()
{
    PortEnvironment e;
    e.enumerate = [] {
        SystemPort ftdi {QStringLiteral("/dev/ttyUSB0"),
                         QStringLiteral("FT232R USB UART"),
                         QStringLiteral("FTDI"),
                         0x0403,
                         0x6001,
                         QStringLiteral("A10KZ3Q1")};
        SystemPort cp {QStringLiteral("/dev/ttyUSB1"),
                       QStringLiteral("CP2102 USB to UART"),
                       QStringLiteral("Silicon Labs"),
                       0x10c4,
                       0xea60,
                       QStringLiteral("0001")};
        SystemPort acm {QStringLiteral("/dev/ttyACM0"),
                        QStringLiteral("USB Serial"),
                        QString(),
                        0x2341,
                        0x0043,
                        QString()};
        SystemPort board {QStringLiteral("/dev/ttyS4"), QString(), QString(), {}, {}, QString()};
        return QList<SystemPort> {cp, ftdi, board, acm}; // in no particular order
    };
    e.byIdLinks = [] {
        return QList<std::pair<QString, QString>> {
            {kFtdiById, QStringLiteral("/dev/ttyUSB0")},
            {QStringLiteral("/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0"),
             QStringLiteral("/dev/ttyUSB1")}};
    };
    e.canonicalPath = [](const QString &path) {
        if (path.startsWith(QStringLiteral("/dev/serial/by-id/usb-FTDI")))
            return QStringLiteral("/dev/ttyUSB0");
        if (path == QStringLiteral("/tmp/qz300-sim"))
            return QStringLiteral("/dev/pts/7");
        return path;
    };
    e.access = [](const QString &path) {
        PortAccess a;
        if (path == QStringLiteral("/dev/ttyUSB1")) {
            a.state = State::PermissionDenied;
            a.group = QStringLiteral("dialout");
        } else if (path == QStringLiteral("/dev/ttyACM0")) {
            a.state = State::Busy;
            a.holder = QStringLiteral("pid 812 (ModemManager)");
        } else if (path == QStringLiteral("/dev/ttyS1")) {
            a.state = State::Missing;
        }
        return a;
    };
    return e;
}

PortMap::LoadResult mapOf(const QString &com1, const QString &com2)
{
    PortMap::LoadResult r;
    r.ports = PortMap(com1, com2);
    return r;
}

const QStringList kDirs {QStringLiteral("/home/anna/.local/share/QZ300"),
                         QStringLiteral("/etc/qz300"), QStringLiteral("/usr/share/qz300")};

} // namespace

class tst_PortListing : public QObject
{
    Q_OBJECT
private slots:
    void enumeratedPortsWithTheirStableNamesAndAccess();
    void mappedDevicesTheSystemDoesNotListAreShown();
    void aMissingMappedDeviceIsSaidPlainly();
    void textOfAWorkbench();
    void jsonHoldsTheSameAsTheText();
    void accessTexts_data();
    void accessTexts();
};

void tst_PortListing::enumeratedPortsWithTheirStableNamesAndAccess()
{
    const PortListing l = listPorts(workbench(), mapOf(kFtdiById, QStringLiteral("/dev/ttyACM0")),
                                    QStringLiteral("/etc/qz300/Ports.cnf"), true, kDirs);
    QCOMPARE(l.ports.size(), 4);
    QStringList paths;
    for (const ListedPort &p : l.ports)
        paths << p.devicePath;
    QCOMPARE(paths,
             (QStringList {QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyS4"),
                           QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1")}));
    const ListedPort &ftdi = l.ports.at(2);
    QCOMPARE(ftdi.byId, kFtdiById);
    QCOMPARE(ftdi.comPorts, QList<int> {1}); // through its by-id link
    QCOMPARE(l.ports.at(0).comPorts, QList<int> {2});
    QCOMPARE(l.ports.at(0).access.state, State::Busy);
    QCOMPARE(l.ports.at(3).access.state, State::PermissionDenied);
    QVERIFY(l.ports.at(1).byId.isEmpty());
    QCOMPARE(l.mapped[0].devicePath, QStringLiteral("/dev/ttyUSB0"));
}

void tst_PortListing::mappedDevicesTheSystemDoesNotListAreShown()
{
    // the simulator's pseudo-terminal is no port the system enumerates
    const PortListing l = listPorts(
        workbench(), mapOf(QStringLiteral("/tmp/qz300-sim"), QStringLiteral("/dev/ttyS4")),
        QStringLiteral("/x/Ports.cnf"), true, kDirs);
    QCOMPARE(l.ports.size(), 5);
    const ListedPort &pty = l.ports.last();
    QCOMPARE(pty.devicePath, QStringLiteral("/dev/pts/7"));
    QVERIFY(!pty.enumerated);
    QCOMPARE(pty.comPorts, QList<int> {1});
    QCOMPARE(l.ports.at(1).comPorts, QList<int> {2}); // ttyS4
}

void tst_PortListing::aMissingMappedDeviceIsSaidPlainly()
{
    const PortListing l = listPorts(
        workbench(), mapOf(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS1")),
        QStringLiteral("/x/Ports.cnf"), false, kDirs);
    QCOMPARE(l.ports.size(), 4); // nothing made up for it
    QCOMPARE(l.mapped[1].access.state, State::Missing);
    const QString text = formatPortListing(l);
    QVERIFY2(text.contains(u"COM2: /dev/ttyS1 (missing: no such device)\n"), qPrintable(text));
    QVERIFY2(text.contains(u"Ports.cnf: none (/x/Ports.cnf would be read)\n"), qPrintable(text));
}

void tst_PortListing::textOfAWorkbench()
{
    const PortListing l
        = listPorts(workbench(), mapOf(kFtdiById, QStringLiteral("/tmp/qz300-sim")),
                    QStringLiteral("/home/anna/.local/share/QZ300/Ports.cnf"), true, kDirs);
    const QString expected = QStringLiteral(
        "COM1: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0 -> /dev/ttyUSB0 "
        "(ok)\n"
        "COM2: /tmp/qz300-sim -> /dev/pts/7 (ok)\n"
        "Ports.cnf: /home/anna/.local/share/QZ300/Ports.cnf\n"
        "read from: /home/anna/.local/share/QZ300, /etc/qz300, /usr/share/qz300\n"
        "\n"
        "/dev/ttyACM0\n"
        "  description:   USB Serial\n"
        "  USB id:        2341:0043\n"
        "  access:        busy (held by pid 812 (ModemManager))\n"
        "\n"
        "/dev/ttyS4\n"
        "  access:        ok\n"
        "\n"
        "/dev/ttyUSB0  COM1\n"
        "  by-id:         /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3Q1-if00-port0\n"
        "  description:   FT232R USB UART\n"
        "  manufacturer:  FTDI\n"
        "  USB id:        0403:6001\n"
        "  serial number: A10KZ3Q1\n"
        "  access:        ok\n"
        "\n"
        "/dev/ttyUSB1\n"
        "  by-id:         /dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0\n"
        "  description:   CP2102 USB to UART\n"
        "  manufacturer:  Silicon Labs\n"
        "  USB id:        10c4:ea60\n"
        "  serial number: 0001\n"
        "  access:        permission denied: not in the dialout group \u2014 sudo usermod -aG "
        "dialout $USER, then log in again\n"
        "\n"
        "/dev/pts/7  COM2  (not listed by the system: a pseudo-terminal or a link)\n"
        "  access:        ok\n");
    QCOMPARE(formatPortListing(l), expected);
}

void tst_PortListing::jsonHoldsTheSameAsTheText()
{
    const PortListing l = listPorts(
        workbench(), mapOf(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("/dev/ttyS1")),
        QStringLiteral("/etc/qz300/Ports.cnf"), true, kDirs);
    // through the text form of JSON and back, as a script reads it
    const QJsonObject o
        = QJsonDocument::fromJson(QJsonDocument(portListingJson(l)).toJson()).object();
    const QJsonArray ports = o.value(u"ports").toArray();
    QCOMPARE(ports.size(), 4);
    const QJsonObject cp = ports.at(3).toObject();
    QCOMPARE(cp.value(u"device").toString(), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(cp.value(u"vendorId").toString(), QStringLiteral("10c4"));
    QCOMPARE(cp.value(u"productId").toString(), QStringLiteral("ea60"));
    QCOMPARE(cp.value(u"access").toString(), QStringLiteral("permission denied"));
    QVERIFY(cp.value(u"accessText").toString().contains(u"usermod -aG dialout"));
    QCOMPARE(cp.value(u"com").toArray(), QJsonArray {QStringLiteral("COM1")});
    QVERIFY(ports.at(1).toObject().value(u"vendorId").isNull()); // ttyS4: no USB
    const QJsonObject com2 = o.value(u"mapping").toObject().value(u"COM2").toObject();
    QCOMPARE(com2.value(u"access").toString(), QStringLiteral("missing"));
    QCOMPARE(o.value(u"portsFile").toString(), QStringLiteral("/etc/qz300/Ports.cnf"));
    QCOMPARE(o.value(u"readFrom").toArray().size(), 3);
}

void tst_PortListing::accessTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << int(State::Ok) << QString() << QStringLiteral("ok");
    QTest::newRow("busy") << int(State::Busy) << QString() << QStringLiteral("busy");
    QTest::newRow("dialout")
        << int(State::PermissionDenied) << QStringLiteral("dialout")
        << QStringLiteral("permission denied: not in the dialout group \u2014 sudo usermod -aG "
                          "dialout $USER, then log in again");
    QTest::newRow("another group")
        << int(State::PermissionDenied) << QStringLiteral("uucp")
        << QStringLiteral("permission denied: not in the uucp group \u2014 sudo usermod -aG uucp "
                          "$USER, then log in again");
    QTest::newRow("missing") << int(State::Missing) << QString()
                             << QStringLiteral("missing: no such device");
}

void tst_PortListing::accessTexts()
{
    QFETCH(int, state);
    QFETCH(QString, group);
    QFETCH(QString, text);
    PortAccess a;
    a.state = static_cast<State>(state);
    a.group = group;
    QCOMPARE(accessText(a), text);
}

QTEST_GUILESS_MAIN(tst_PortListing)
#include "tst_portlisting.moc"
