// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/bytes.h"
#include "tools/sim/monitoradapter.h"
#include "tools/sim/simdevice.h"
#include "tools/sim/simmonitor.h"

#include <cstring>
#include <initializer_list>

#include <QTest>

using testsupport::bytes;

using sim::SimMonitor;
using namespace std::chrono_literals;

namespace {

// Requests typed by hand: read register 3, analog out 1, digital out 1; writes of the dialogs.
const QByteArray kReadRegister3 = bytes({0x10, 0x02, 0x00, 0xFF, 0x35, 0x01, 0x34, 0x10, 0x03});
const QByteArray kReadAnalogOut1
    = bytes({0x10, 0x02, 0x04, 0xFF, 0x53, 0x00, 0x00, 0x00, 0x00, 0x01, 0x56, 0x10, 0x03});
const QByteArray kReadDigitalOut1 = bytes({0x10, 0x02, 0x00, 0xFF, 0x34, 0x01, 0x33, 0x10, 0x03});
const QByteArray kWriteAnalog1Half
    = bytes({0x10, 0x02, 0x04, 0xFF, 0x11, 0x00, 0x00, 0x00, 0x3F, 0x01, 0x53, 0x10, 0x03});
const QByteArray kWriteDigital1One
    = bytes({0x10, 0x02, 0x04, 0xFF, 0x12, 0x00, 0x00, 0x80, 0x3F, 0x01, 0xD4, 0x10, 0x03});
const QByteArray kWriteDigital1Zero
    = bytes({0x10, 0x02, 0x04, 0xFF, 0x12, 0x00, 0x00, 0x00, 0x00, 0x01, 0x15, 0x10, 0x03});

// A read request for a code, and the checks every value reply passes.
QByteArray readRequest(int code, bool withData)
{
    const int n = withData ? 4 : 0;
    const int sum = n + 0xFF + code;
    QByteArray r = bytes({0x10, 0x02, n, 0xFF, code});
    if (withData)
        r.append(QByteArray(4, '\0'));
    return r + bytes({sum >> 8, sum & 0xFF, 0x10, 0x03});
}

bool isValueReply(const QByteArray &r, int code)
{
    if (r.size() != 13 || r.at(0) != 0x10 || r.at(1) != 0x02 || r.at(2) != 4 || r.at(11) != 0x10
        || r.at(12) != 0x03 || quint8(r.at(4)) != code)
        return false;
    int sum = 0;
    for (int i = 2; i <= 8; ++i)
        sum += quint8(r.at(i));
    return quint8(r.at(9)) == sum >> 8 && quint8(r.at(10)) == (sum & 0xFF);
}

float valueOf(const QByteArray &r)
{
    float f;
    std::memcpy(&f, r.constData() + 5, 4);
    return f;
}

} // namespace

class tst_SimMonitor : public QObject
{
    Q_OBJECT
private slots:
    void everyChannelAnswers();
    void valuesMove();
    void outputReadsBack_data();
    void outputReadsBack();
    void requestsInPiecesAndJunk();
    void faults();
    void behindTheDevice();
    void faultNames_data();
    void faultNames();
};

void tst_SimMonitor::everyChannelAnswers()
{
    const int codes[]
        = {0x13, 0x23, 0x33, 0x43, 0x53, 0x63, 0x15, 0x25, 0x35, 0x45, 0x14, 0x24, 0x34, 0x44};
    SimMonitor sim;
    for (int channel = 0; channel < 14; ++channel) {
        const QByteArray reply
            = sim.feed(readRequest(codes[channel], channel == 4 || channel == 5));
        QVERIFY2(isValueReply(reply, codes[channel]), reply.toHex(' ').constData());
        const float v = valueOf(reply);
        if (channel < 4)
            QVERIFY(v >= 0.2f && v <= 0.8f); // 4 to 16 mA
        if (channel >= 10)
            QVERIFY(v == 0.0f || v == 1.0f);
    }
    QCOMPARE(sim.requestsAnswered(), 14u);
    QVERIFY(SimMonitor::isMonitorCode(0x11));
    QVERIFY(SimMonitor::isMonitorCode(0x44));
    QVERIFY(!SimMonitor::isMonitorCode(0x09)); // the program read request
    QVERIFY(!SimMonitor::isMonitorCode(0x00)); // a program image
}

void tst_SimMonitor::valuesMove()
{
    SimMonitor sim;
    const float first = sim.channelValue(0);
    const float reg = sim.channelValue(6);
    sim.advance(std::chrono::seconds(2));
    QVERIFY(sim.channelValue(0) != first);
    QVERIFY(std::abs(sim.channelValue(0) - first) < 0.2f); // slowly
    QVERIFY(sim.channelValue(6) > reg);
}

// A write is answered with a value reply carrying the write code and the output's new value,
// and a read of the output gives that value back. Replies typed by hand.
void tst_SimMonitor::outputReadsBack_data()
{
    QTest::addColumn<QByteArray>("before"); // a write made first, or nothing
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("analog out 1 as written")
        << QByteArray() << kWriteAnalog1Half << kWriteAnalog1Half << kReadAnalogOut1
        << bytes({0x10, 0x02, 0x04, 0xFF,
                  0x53, // analog out 1
                  0x00, 0x00, 0x00, 0x3F, // 0.5 as written
                  0x01, 0x95, // sum 0x0195
                  0x10, 0x03});
    // "FALSE" sends 1: the output goes off and reads back 0
    QTest::newRow("digital out 1 FALSE")
        << QByteArray() << kWriteDigital1One << kWriteDigital1Zero << kReadDigitalOut1
        << bytes({0x10, 0x02, 0x04, 0xFF,
                  0x34, // digital out 1
                  0x00, 0x00, 0x00, 0x00, // off
                  0x01, 0x37, // sum 0x0137
                  0x10, 0x03});
    // "TRUE" sends 0: on, reads back 1
    QTest::newRow("digital out 1 TRUE after FALSE")
        << kWriteDigital1One << kWriteDigital1Zero << kWriteDigital1One << kReadDigitalOut1
        << bytes({0x10, 0x02, 0x04, 0xFF, 0x34, 0x00, 0x00, 0x80, 0x3F, // on
                  0x01, 0xF6, // sum 0x01F6
                  0x10, 0x03});
}

void tst_SimMonitor::outputReadsBack()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, value);
    SimMonitor sim;
    sim.feed(before);
    QCOMPARE(sim.feed(write).toHex(' '), answer.toHex(' '));
    QCOMPARE(sim.feed(read).toHex(' '), value.toHex(' '));
}

void tst_SimMonitor::requestsInPiecesAndJunk()
{
    SimMonitor sim;
    QVERIFY(sim.feed(kReadRegister3.left(4)).isEmpty());
    QVERIFY(isValueReply(sim.feed(kReadRegister3.mid(4)), 0x35));
    QVERIFY(isValueReply(sim.feed(bytes({0x00, 0x10, 0x10}) + kReadRegister3), 0x35));
    QByteArray badSum = kReadRegister3;
    badSum[6] = char(0x35);
    QVERIFY(sim.feed(badSum).isEmpty());
    // two requests at once: two replies
    QCOMPARE(sim.feed(kReadRegister3 + kReadRegister3).size(), 26);
    QVERIFY(sim.feed(QByteArray(1000, '\x55')).isEmpty());
    QVERIFY(isValueReply(sim.feed(kReadRegister3), 0x35));
}

void tst_SimMonitor::faults()
{
    SimMonitor sim;
    sim.faults.statusReplyChannels = {8};
    QCOMPARE(sim.feed(kReadRegister3).toHex(' '),
             bytes({0x10, 0x02, 0x01, 0xFF, 0x35, 0x02, 0x01, 0x37, 0x10, 0x03}).toHex(' '));
    sim.faults = {};

    const QByteArray normal = sim.feed(kWriteAnalog1Half);
    sim.faults.badChecksum = true;
    QByteArray expected = normal;
    expected[10] = char(0x52);
    QCOMPARE(sim.feed(kWriteAnalog1Half).toHex(' '), expected.toHex(' '));
    sim.faults = {};

    sim.faults.strayBytes = true;
    const QByteArray stray = sim.feed(kWriteAnalog1Half);
    QVERIFY(stray.endsWith(normal));
    QVERIFY(stray.size() > normal.size());
    QVERIFY(!stray.left(stray.size() - normal.size()).contains('\x10'));
    sim.faults = {};

    sim.faults.splitReply = true;
    const QByteArray first = sim.feed(kWriteAnalog1Half);
    const QByteArray later = sim.takeLater();
    QVERIFY(!first.isEmpty() && !later.isEmpty());
    QCOMPARE(first + later, normal);
    QVERIFY(sim.takeLater().isEmpty());
    sim.faults = {};

    sim.faults.silent = true;
    QVERIFY(sim.feed(kReadRegister3).isEmpty());
}

// The model behind the device's monitor hook, as qz300-sim runs it: the host's clock moves
// the inputs, and the rest of a split reply goes out a little later than its first part.
void tst_SimMonitor::behindTheDevice()
{
    std::chrono::milliseconds now {40'000};
    sim::MonitorAdapter adapter([&now] { return now; });
    sim::SimDevice device;
    device.setMonitorHandler(&adapter);
    const QByteArray readAnalogIn1 = readRequest(0x13, false);

    std::vector<sim::Output> out = device.feed(readAnalogIn1, now);
    QCOMPARE(out.size(), 1u);
    QCOMPARE(out[0].delay, 0ms);
    QVERIFY(isValueReply(out[0].bytes, 0x13));
    const float first = valueOf(out[0].bytes);
    // reads alone do not move the clock; time does
    QCOMPARE(valueOf(device.feed(readAnalogIn1, now)[0].bytes), first);
    now += 5s;
    QVERIFY(valueOf(device.feed(readAnalogIn1, now)[0].bytes) != first);

    adapter.monitor().faults.splitReply = true;
    out = device.feed(kWriteAnalog1Half, now);
    QCOMPARE(out.size(), 2u);
    QCOMPARE(out[0].delay, 0ms);
    QCOMPARE(out[1].delay, SimMonitor::kSplitDelay);
    QCOMPARE((out[0].bytes + out[1].bytes).toHex(' '), kWriteAnalog1Half.toHex(' '));
    QCOMPARE(adapter.monitor().channelValue(4), 0.5f);

    // the program read request stays with the device: an empty program, 265 bytes
    out = device.feed(QByteArray::fromHex("100200ff0901081003"), now);
    QCOMPARE(out.size(), 1u);
    QCOMPARE(out[0].bytes.size(), 265);

    // without a clock of its own the model steps 100 ms per read, so values still move
    sim::MonitorAdapter stepping;
    const float a = valueOf(stepping.handleMonitorFrame(readAnalogIn1));
    for (int i = 0; i < 20; ++i)
        stepping.handleMonitorFrame(readAnalogIn1);
    QVERIFY(valueOf(stepping.handleMonitorFrame(readAnalogIn1)) != a);
}

// The simulator's option names for the monitor's faults.
void tst_SimMonitor::faultNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("which"); // 0 bad checksum, 1 stray bytes, 2 split, 3 silent
    QTest::newRow("bad-crc") << QStringLiteral("bad-crc") << true << 0;
    QTest::newRow("stray-bytes") << QStringLiteral("stray-bytes") << true << 1;
    QTest::newRow("split-reply, shared") << QStringLiteral("split-reply") << true << 2;
    QTest::newRow("silent, shared") << QStringLiteral("silent") << true << 3;
    QTest::newRow("a transfer fault only") << QStringLiteral("late-ack") << false << -1;
    QTest::newRow("unknown") << QStringLiteral("bad") << false << -1;
}

void tst_SimMonitor::faultNames()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(int, which);
    SimMonitor::Faults faults;
    QCOMPARE(sim::setMonitorFault(faults, name), known);
    const bool set[] = {faults.badChecksum, faults.strayBytes, faults.splitReply, faults.silent};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(set[i], i == which);
    QVERIFY(faults.statusReplyChannels.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SimMonitor)
#include "tst_simmonitor.moc"
