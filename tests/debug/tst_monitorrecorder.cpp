// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/monitorrecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::MonitorRecorder;

class tst_MonitorRecorder : public QObject
{
    Q_OBJECT
private slots:
    void writesHeaderAndRowsAsTheyCome();
    void aFullDiskStopsIt();
    void statusTexts_data();
    void statusTexts();
};

void tst_MonitorRecorder::writesHeaderAndRowsAsTheyCome()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"r.csv"_s);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("what was there before, and longer than the header and two rows together\n");
    }
    MonitorRecorder recorder;
    QVERIFY(recorder.start(path, debug::InitChannels()));
    debug::PassRow row;
    row.time = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    row.values.fill(0.5f);
    QVERIFY(recorder.write(row));
    // on the disk before the next row comes, without closing
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             debug::monitorCsvHeader(debug::InitChannels()) + debug::monitorCsvRow(row));
    QVERIFY(recorder.write(row));
    QCOMPARE(recorder.rows(), 2);
    recorder.stop();
    QVERIFY(!recorder.isRecording());
    QVERIFY(!recorder.write(row));
    QCOMPARE(recorder.rows(), 2);
}

void tst_MonitorRecorder::aFullDiskStopsIt()
{
    if (!QFile::exists(u"/dev/full"_s))
        QSKIP("no /dev/full here");
    // every write to /dev/full fails with "No space left on device" once it reaches the disk
    MonitorRecorder recorder;
    QVERIFY(!recorder.start(u"/dev/full"_s, debug::InitChannels()));
    QVERIFY(!recorder.isRecording());
    QVERIFY(!recorder.errorString().isEmpty());
}

void tst_MonitorRecorder::statusTexts_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("text");
    QTest::newRow("recording") << qint64(0) << true << QString()
                               << u"Recording to /tmp/a.csv: 0 rows"_s;
    QTest::newRow("one row") << qint64(1) << true << QString()
                             << u"Recording to /tmp/a.csv: 1 row"_s;
    QTest::newRow("stopped") << qint64(12) << false << QString()
                             << u"Recorded /tmp/a.csv: 12 rows"_s;
    QTest::newRow("stopped by itself")
        << qint64(3) << false << u"No space left on device"_s
        << u"Recording stopped (No space left on device): /tmp/a.csv: 3 rows"_s;
}

void tst_MonitorRecorder::statusTexts()
{
    QFETCH(qint64, rows);
    QFETCH(bool, recording);
    QFETCH(QString, why);
    QFETCH(QString, text);
    QCOMPARE(debug::recordingText(u"/tmp/a.csv"_s, rows, recording, why), text);
}

QTEST_GUILESS_MAIN(tst_MonitorRecorder)
#include "tst_monitorrecorder.moc"
