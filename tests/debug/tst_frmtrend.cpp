// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/debugmonitor.h"
#include "debug/core/valuetext.h"
#include "debug/ui/frmdebug.h"
#include "debug/ui/frmtrend.h"
#include "debug/ui/trendplot.h"
#include "tests/debug/debugwindowrig.h"
#include "tests/debug/tabstops.h"
#include "tests/support/filecontent.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::frmDebug;
using debug::frmTrend;

namespace {

// The debug window shown and polling, with a way to its trend window.
struct Rig : debugtest::DebugWindowRig
{
    Rig() { load(); }

    frmTrend *openTrend()
    {
        window->ButtTrend()->click();
        return window->trendWindow();
    }

    // Record… clicked and the file dialog answered with name in a folder of the test's own;
    // returns the path chosen.
    QString recordTo(frmTrend *trend, const QString &name)
    {
        const QString path = files.filePath(name);
        prompts.files.enqueue(path);
        trend->recordButton()->click();
        return path;
    }

    QTemporaryDir files;
};

QStringList fileLines(const QString &path)
{
    return QString::fromUtf8(testsupport::contentOf(path)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_frmTrend : public QObject
{
    Q_OBJECT
private slots:
    void trendButtonOpensOneWindow();
    void checkBoxesChooseTheLanes();
    void liveViewFollowsThePoll_data();
    void liveViewFollowsThePoll();
    void pauseHoldsTheViewAndScrollsBack();
    void cursorReadsEveryChannel();
    void savePicture();
    void recordWritesEveryPass();
    void recordingStops_data();
    void recordingStops();
    void recordToAFileThatCannotBeWritten();
};

void tst_frmTrend::trendButtonOpensOneWindow()
{
    Rig rig;
    frmTrend *trend = rig.openTrend();
    QVERIFY(trend);
    QVERIFY(trend->isVisible());
    QVERIFY(trend->isWindow());
    QCOMPARE(trend->windowTitle(), u"QZ300 Trend"_s);
    QCOMPARE(rig.openTrend(), trend);
    for (int c = 0; c < debug::kChannelCount; ++c) {
        QCOMPARE(trend->channelBox(c)->text(), debug::InitChannels().ChannelName[std::size_t(c)]);
        QVERIFY(trend->channelBox(c)->isChecked());
    }
    QCOMPARE(trend->spanBox()->count(), 3);
    // Tab goes along the top, down the channels, then to the plot and the time
    QCOMPARE(debugtest::nextTabStop(trend->spanBox()), trend->pauseButton());
    QCOMPARE(debugtest::nextTabStop(trend->pauseButton()), trend->savePictureButton());
    QCOMPARE(debugtest::nextTabStop(trend->savePictureButton()), trend->recordButton());
    QWidget *w = trend->recordButton();
    for (int c = 0; c < debug::kChannelCount; ++c) {
        w = debugtest::nextTabStop(w);
        QCOMPARE(w, trend->channelBox(c));
    }
    QCOMPARE(debugtest::nextTabStop(w), trend->plot());
    QCOMPARE(debugtest::nextTabStop(trend->plot()), trend->scrollBar());
    // the poll goes on as before: the trend only reads
    const qsizetype writes = rig.channel->writes.size();
    rig.tick(3);
    QCOMPARE(rig.channel->writes.size(), writes + 3);
}

void tst_frmTrend::checkBoxesChooseTheLanes()
{
    Rig rig;
    frmTrend *trend = rig.openTrend();
    trend->channelBox(3)->setChecked(false);
    trend->channelBox(12)->setChecked(false);
    debug::ChannelSet expected;
    expected.set();
    expected.reset(3);
    expected.reset(12);
    QCOMPARE(trend->plot()->channels(), expected);
}

void tst_frmTrend::liveViewFollowsThePoll_data()
{
    QTest::addColumn<int>("spanIndex");
    QTest::addColumn<qint64>("spanMs");
    QTest::newRow("1 minute") << 0 << qint64(60'000);
    QTest::newRow("5 minutes") << 1 << qint64(300'000);
    QTest::newRow("30 minutes") << 2 << qint64(1'800'000);
}

void tst_frmTrend::liveViewFollowsThePoll()
{
    QFETCH(int, spanIndex);
    QFETCH(qint64, spanMs);
    Rig rig;
    frmTrend *trend = rig.openTrend();
    trend->spanBox()->setCurrentIndex(spanIndex);
    rig.tick(50);
    trend->refresh();
    QCOMPARE(trend->plot()->viewEnd(), rig.clock);
    QCOMPARE(trend->plot()->span().count(), spanMs);
    QVERIFY(!trend->isPaused());
    QCOMPARE(trend->scrollBar()->value(), trend->scrollBar()->maximum());
}

void tst_frmTrend::pauseHoldsTheViewAndScrollsBack()
{
    Rig rig;
    rig.tick(1200); // two minutes
    frmTrend *trend = rig.openTrend();
    trend->refresh();
    const qint64 start = rig.clock - 1200 * 100;
    trend->pauseButton()->click();
    QVERIFY(trend->isPaused());
    const qint64 held = trend->plot()->viewEnd();
    QCOMPARE(held, rig.clock);
    rig.tick(100);
    trend->refresh();
    QCOMPARE(trend->plot()->viewEnd(), held);

    // back to the start of the session: the one-minute view begins where the samples do
    QScrollBar *bar = trend->scrollBar();
    bar->setValue(bar->minimum());
    QVERIFY(trend->isPaused());
    const qint64 first = rig.window->monitor()->history().ring().at(0).time;
    QCOMPARE(first, start + 100);
    QVERIFY(qAbs(trend->plot()->viewEnd() - (first + 60'000)) <= 100);
    trend->refresh();
    QVERIFY(qAbs(trend->plot()->viewEnd() - (first + 60'000)) <= 100);
    // and to the newest
    bar->setValue(bar->maximum());
    QCOMPARE(trend->plot()->viewEnd(), rig.clock);

    // moving the bar paused it; Pause again goes live
    trend->pauseButton()->click();
    QVERIFY(!trend->isPaused());
    rig.tick(10);
    trend->refresh();
    QCOMPARE(trend->plot()->viewEnd(), rig.clock);
}

void tst_frmTrend::cursorReadsEveryChannel()
{
    Rig rig;
    rig.tick(14 * 3);
    frmTrend *trend = rig.openTrend();
    trend->refresh();
    debug::TrendPlot *plot = trend->plot();
    const debug::SampleRing &ring = rig.window->monitor()->history().ring();
    // the moment just after the second pass: every channel reads its value of that pass
    const std::size_t secondPassEnd = 2 * 14 - 1;
    plot->setCursorTime(ring.at(secondPassEnd).time);
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (int c = 0; c < debug::kChannelCount; ++c) {
        const debug::Sample &s = ring.at(14 + std::size_t(c));
        QCOMPARE(int(s.channel), c);
        QString expected;
        switch (debug::channelKind(c)) {
        case debug::ChannelKind::AnalogIn:
        case debug::ChannelKind::AnalogOut:
            expected = debug::formatValue(s.value * 20.0f, locale) + u" mA"_s;
            break;
        case debug::ChannelKind::Register:
            expected = debug::formatValue(s.value, locale);
            break;
        default:
            expected = s.value >= 0.5f ? u"TRUE"_s : u"FALSE"_s;
            break;
        }
        QCOMPARE(plot->reading(c), expected);
    }
    // before anything was read, nothing to read
    plot->setCursorTime(ring.at(0).time - 1);
    QCOMPARE(plot->reading(0), u"-"_s);

    // the keys move the cursor and take it away
    plot->setCursorTime(ring.at(20).time);
    QTest::keyClick(plot, Qt::Key_Left);
    QVERIFY(*plot->cursorTime() < ring.at(20).time);
    QTest::keyClick(plot, Qt::Key_Escape);
    QVERIFY(!plot->cursorTime());
    // a click puts it where it falls
    const QRect area = plot->plotArea();
    QTest::mouseClick(plot, Qt::LeftButton, {},
                      QPoint(area.left() + area.width() / 2, area.center().y()));
    QCOMPARE(plot->cursorTime(), std::optional(plot->timeAtX(area.left() + area.width() / 2)));
}

void tst_frmTrend::savePicture()
{
    Rig rig;
    rig.tick(30);
    frmTrend *trend = rig.openTrend();
    trend->resize(800, 500);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"trend.png"_s);
    rig.prompts.files.enqueue(path);
    trend->savePictureButton()->click();
    QCOMPARE(rig.prompts.fileDialogs.size(), 1);
    QCOMPARE(rig.prompts.fileDialogs.first().filter, u"PNG pictures (*.png)"_s);
    QVERIFY(rig.prompts.fileDialogs.first().confirmOverwrite);
    QImage picture;
    QVERIFY(picture.load(path, "PNG"));
    QCOMPARE(picture.size(), trend->plot()->grab().size());
    QVERIFY(trend->statusBar()->currentMessage().contains(u"trend.png"_s));

    // cancelled: nothing written
    trend->savePictureButton()->click();
    QCOMPARE(rig.prompts.fileDialogs.size(), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {u"trend.png"_s});
}

void tst_frmTrend::recordWritesEveryPass()
{
    Rig rig;
    frmTrend *trend = rig.openTrend();
    const QString path = rig.recordTo(trend, u"session.csv"_s);
    QCOMPARE(rig.prompts.fileDialogs.first().filter, u"CSV files (*.csv)"_s);
    QVERIFY(trend->recorder().isRecording());
    QCOMPARE(trend->recordButton()->text(), u"Stop &recording"_s);
    QCOMPARE(fileLines(path),
             QStringList {debug::monitorCsvHeader(debug::InitChannels()).chopped(1)});

    // the first pass was under way when recording started; it still counts, being completed
    rig.tick(14 * 3);
    QStringList lines = fileLines(path); // flushed: readable while recording
    QCOMPARE(lines.size(), 1 + 3);
    QCOMPARE(trend->recordingStatus(), u"Recording to %1: 3 rows"_s.arg(path));
    // the device stops answering channel 2 for a pass: its columns are empty in that row. (The
    // simulated device answers as each request is written, a tick before the reply is read.)
    rig.tick(1); // reads channel 0, asks for channel 1
    rig.silent = true;
    rig.tick(1 + 5); // reads channel 1 and asks for channel 2; five misses, each asking again
    rig.silent = false;
    rig.tick(1 + 11); // the sixth miss moves on to channel 3; channels 3 to 13
    lines = fileLines(path);
    QCOMPARE(lines.size(), 1 + 4);
    const QStringList fields = lines.last().split(u',');
    QCOMPARE(fields.size(), debug::monitorCsvColumnCount());
    QVERIFY(fields.at(5).isEmpty() && fields.at(6).isEmpty()); // analog in 3, mA and value
    QVERIFY(!fields.at(1).isEmpty() && !fields.at(7).isEmpty());
    QCOMPARE(QDateTime::fromString(fields.at(0), Qt::ISODateWithMs).toMSecsSinceEpoch(), rig.clock);

    // Stop recording: the file is complete, the status says what was written
    trend->recordButton()->click();
    QVERIFY(!trend->recorder().isRecording());
    QCOMPARE(trend->recordingStatus(), u"Recorded %1: 4 rows"_s.arg(path));
    rig.tick(14);
    QCOMPARE(fileLines(path).size(), 1 + 4);
}

void tst_frmTrend::recordingStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("status");
    QTest::newRow("the port fails")
        << u"port"_s << u"Recording stopped (/dev/pts/41: Input/output error): %1: 1 row"_s;
    QTest::newRow("the trend window closes") << u"trend"_s << u"Recorded %1: 1 row"_s;
    QTest::newRow("the debug window closes") << u"debug"_s << QString();
}

void tst_frmTrend::recordingStops()
{
    QFETCH(QString, how);
    QFETCH(QString, status);
    Rig rig;
    QPointer<frmTrend> trend = rig.openTrend();
    const QString path = rig.recordTo(trend, u"session.csv"_s);
    rig.tick(14 + 5);
    if (how == u"port") {
        rig.channel->fail(u"/dev/pts/41: Input/output error"_s);
    } else if (how == u"trend") {
        trend->close();
    } else {
        rig.window->ButtClose()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(rig.window.isNull());
        QVERIFY(trend.isNull()); // it went with the debug window
    }
    if (trend) {
        QVERIFY(!trend->recorder().isRecording());
        QCOMPARE(trend->recordingStatus(), status.arg(path));
    }
    // every completed pass is in the file, and nothing is written after
    QCOMPARE(fileLines(path).size(), 1 + 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith('\n'));
}

void tst_frmTrend::recordToAFileThatCannotBeWritten()
{
    Rig rig;
    frmTrend *trend = rig.openTrend();
    const QString path = rig.recordTo(trend, u"no such folder/session.csv"_s);
    QVERIFY(!trend->recorder().isRecording());
    QVERIFY2(trend->recordingStatus().startsWith(u"Unable to record to %1: "_s.arg(path)),
             qPrintable(trend->recordingStatus()));
    QCOMPARE(trend->recordButton()->text(), u"&Record…"_s);
    QVERIFY(rig.prompts.shown.isEmpty());
}

QTEST_MAIN(tst_frmTrend)
#include "tst_frmtrend.moc"
