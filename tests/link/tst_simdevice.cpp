// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/sim/monitorhandler.h"
#include "tools/sim/simdevice.h"

#include <QTest>

using namespace std::chrono_literals;
using sim::Fault;
using sim::Output;
using sim::SimDevice;

namespace {

// Worked frames of the program image (typed in by hand):
//                     DLE STX  L  fill sel  code ...                 sum hi/lo  DLE ETX
const QByteArray kStopOnly = QByteArray::fromHex("1002"
                                                 "01"
                                                 "ff"
                                                 "00"
                                                 "73"
                                                 "0173"
                                                 "1003");
const QByteArray kOneStop = QByteArray::fromHex("1002"
                                                "06"
                                                "ff"
                                                "00"
                                                "6e0000803f"
                                                "73"
                                                "02a5"
                                                "1003");
const QByteArray kReadRequest = QByteArray::fromHex("1002"
                                                    "00"
                                                    "ff"
                                                    "09"
                                                    "0108"
                                                    "1003");

// Feeds a frame byte by byte, as a line delivers it; all outputs with the count of bytes fed
// when each came.
std::vector<std::pair<int, Output>> feedBytes(SimDevice &device, const QByteArray &bytes,
                                              std::chrono::milliseconds at = 0ms)
{
    std::vector<std::pair<int, Output>> out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        for (const Output &o : device.feed(bytes.mid(i, 1), at))
            out.emplace_back(int(i + 1), o);
    }
    return out;
}

class RecordingMonitor final : public sim::MonitorHandler
{
public:
    QByteArray handleMonitorFrame(QByteArrayView frame) override
    {
        frames.append(frame.toByteArray());
        return reply;
    }
    QList<QByteArray> frames;
    QByteArray reply;
};

} // namespace

class tst_SimDevice : public QObject
{
    Q_OBJECT
private slots:
    void acknowledgesEveryFifthByteButTheLastBlock_data();
    void acknowledgesEveryFifthByteButTheLastBlock();
    void storesOnlyASoundFrame();
    void answersTheReadRequest();
    void faults();
    void lateAcknowledgementKeepsTheFrame();
    void unfinishedFrameIsGivenUp();
    void strayBytesAreDropped();
    void monitorFramesGoToTheHandler();
};

void tst_SimDevice::acknowledgesEveryFifthByteButTheLastBlock_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("acksAfter");
    QTest::newRow("STOP alone, 10 bytes") << kStopOnly << QList<int> {5};
    QTest::newRow("1 and STOP, 15 bytes") << kOneStop << QList<int> {5, 10};
}

void tst_SimDevice::acknowledgesEveryFifthByteButTheLastBlock()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, acksAfter);
    SimDevice device;
    QList<int> positions;
    for (const auto &[fed, output] : feedBytes(device, frame)) {
        positions.append(fed);
        QCOMPARE(output.bytes, SimDevice::defaultAck());
        QCOMPARE(output.delay, 0ms);
    }
    QCOMPARE(positions, acksAfter);
    QCOMPARE(device.lastFrameAcks(), acksAfter);
    QCOMPARE(device.storedFrame(), frame);
    // the acknowledgement holds the mark 3F 00 at an even offset and is nine bytes long
    const QByteArray ack = SimDevice::defaultAck();
    QCOMPARE(ack.size(), 9);
    QCOMPARE(ack.mid(2, 2), QByteArray::fromHex("3f00"));

    // a frame that comes in one piece gets the same answers
    SimDevice whole;
    QCOMPARE(whole.feed(frame, 0ms).size(), std::size_t(acksAfter.size()));
}

void tst_SimDevice::storesOnlyASoundFrame()
{
    SimDevice device;
    QVERIFY(device.storeFrame(kStopOnly));
    QByteArray wrongSum = kOneStop;
    wrongSum[12] = char(0xA6);
    feedBytes(device, wrongSum);
    QCOMPARE(device.storedFrame(), kStopOnly); // kept the earlier program
    QByteArray wrongEnd = kOneStop;
    wrongEnd[14] = char(0x04);
    feedBytes(device, wrongEnd);
    QCOMPARE(device.storedFrame(), kStopOnly);
    QVERIFY(!device.storeFrame(wrongSum));
    feedBytes(device, kOneStop);
    QCOMPARE(device.storedFrame(), kOneStop);
}

void tst_SimDevice::answersTheReadRequest()
{
    SimDevice device;
    // before any program: an empty one (L = 0), padded to 265 bytes
    auto before = device.feed(kReadRequest, 0ms);
    QCOMPARE(before.size(), std::size_t(1));
    QCOMPARE(before[0].bytes.size(), 265);
    QCOMPARE(before[0].bytes.left(9), QByteArray::fromHex("100200ff0000ff1003"));

    feedBytes(device, kOneStop);
    const auto reply = device.feed(kReadRequest, 0ms);
    QCOMPARE(reply.size(), std::size_t(1));
    QCOMPARE(reply[0].bytes.size(), 265);
    QCOMPARE(reply[0].bytes.left(kOneStop.size()), kOneStop); // the body from index 5
    QCOMPARE(reply[0].bytes.mid(kOneStop.size()), QByteArray(265 - kOneStop.size(), '\0'));
    QCOMPARE(device.readRequests(), 2);

    // a request with a wrong checksum is not answered
    QByteArray wrong = kReadRequest;
    wrong[6] = 0x09;
    QVERIFY(device.feed(wrong, 0ms).empty());
}

void tst_SimDevice::faults()
{
    sim::SimConfig config;
    config.faults = Fault::Silent;
    SimDevice silent(config);
    QVERIFY(feedBytes(silent, kOneStop).empty());
    QVERIFY(silent.feed(kReadRequest, 0ms).empty());

    config.faults = Fault::ShortAck;
    SimDevice shortAck(config);
    for (const auto &[fed, o] : feedBytes(shortAck, kOneStop))
        QCOMPARE(o.bytes, SimDevice::defaultAck().left(8));

    config.faults = Fault::LateAck;
    config.lateAckIndex = 1;
    config.lateBy = 1500ms;
    SimDevice late(config);
    const auto acks = feedBytes(late, kOneStop);
    QCOMPARE(acks.size(), std::size_t(2));
    QCOMPARE(acks[0].second.delay, 0ms);
    QCOMPARE(acks[1].second.delay, 1500ms);

    config.faults = Fault::ChangedBody | Fault::LongReply;
    SimDevice changed(config);
    feedBytes(changed, kOneStop);
    QCOMPARE(changed.storedFrame(), kOneStop); // stored right, read back changed
    const QByteArray reply = changed.feed(kReadRequest, 0ms).at(0).bytes;
    QCOMPARE(reply.size(), config.longReplySize);
    QVERIFY(reply.size() > 265);
    QVERIFY(reply.at(5) != kOneStop.at(5));
    QCOMPARE(reply.mid(6, kOneStop.size() - 6), kOneStop.mid(6));

    config.faults = Fault::SplitReply;
    config.splitPause = 300ms;
    SimDevice split(config);
    const auto parts = split.feed(kReadRequest, 0ms);
    QCOMPARE(parts.size(), std::size_t(2));
    QCOMPARE(parts[0].delay, 0ms);
    QCOMPARE(parts[1].delay, 300ms);
    QCOMPARE(parts[0].bytes.size() + parts[1].bytes.size(), 265);

    for (Fault f : sim::allFaults())
        QCOMPARE(sim::faultFromName(sim::faultName(f)), std::optional<Fault>(f));
    QVERIFY(!sim::faultFromName(u"no-such-fault"));
}

void tst_SimDevice::lateAcknowledgementKeepsTheFrame()
{
    // an acknowledgement 900 ms late is still in time for the tool; the next block comes
    // right after it and belongs to the same frame
    sim::SimConfig config;
    config.faults = Fault::LateAck;
    config.lateAckIndex = 0;
    config.lateBy = 900ms;
    SimDevice device(config);
    QCOMPARE(device.feed(kOneStop.left(5), 0ms).at(0).delay, 900ms);
    device.feed(kOneStop.mid(5, 5), 901ms);
    device.feed(kOneStop.mid(10), 910ms);
    QCOMPARE(device.storedFrame(), kOneStop);
}

void tst_SimDevice::unfinishedFrameIsGivenUp()
{
    SimDevice device;
    device.feed(kOneStop.left(5), 0ms); // the tool gave up after the first block
    // a second later a Get: the request is not taken for the rest of the old frame
    const auto reply = device.feed(kReadRequest, 1100ms);
    QCOMPARE(reply.size(), std::size_t(1));
    QCOMPARE(reply[0].bytes.size(), 265);
    QVERIFY(device.storedFrame().isEmpty());
}

void tst_SimDevice::strayBytesAreDropped()
{
    SimDevice device;
    QStringList log;
    device.setLogger([&](const QString &line) { log.append(line); });
    const auto reply = device.feed(QByteArray::fromHex("00ff1010") + kReadRequest, 0ms);
    QCOMPARE(reply.size(), std::size_t(1));
    QVERIFY2(log.first().contains(QStringLiteral("stray")), qPrintable(log.join(u'\n')));
}

void tst_SimDevice::monitorFramesGoToTheHandler()
{
    // read requests of the monitor: "analog in 1" (9 bytes) and "analog out 1" (13 bytes)
    const QByteArray analogIn1 = QByteArray::fromHex("100200ff13"
                                                     "0112"
                                                     "1003");
    const QByteArray analogOut1 = QByteArray::fromHex("100204ff53"
                                                      "00000000"
                                                      "0156"
                                                      "1003");
    SimDevice device;
    QVERIFY(device.feed(analogIn1, 0ms).empty()); // no handler: no answer

    RecordingMonitor monitor;
    monitor.reply = QByteArray::fromHex("100204ff130000803e01d41003");
    device.setMonitorHandler(&monitor);
    const auto first = device.feed(analogIn1 + analogOut1, 0ms);
    QCOMPARE(monitor.frames, QList<QByteArray>({analogIn1, analogOut1}));
    QCOMPARE(first.size(), std::size_t(2));
    QCOMPARE(first[0].bytes, monitor.reply);
    // the program frames and the read request stay with the device
    feedBytes(device, kStopOnly);
    device.feed(kReadRequest, 0ms);
    QCOMPARE(monitor.frames.size(), 2);
}

QTEST_GUILESS_MAIN(tst_SimDevice)
#include "tst_simdevice.moc"
