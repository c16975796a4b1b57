// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The debug window and its trend as a user meets them, on the serial port to qz300-sim over a
// pseudo-terminal: the simulator's channels move in the trend; the simulator stopped (SIGSTOP)
// turns the fields stale, then failed, and the statistics count it; continued, they come back;
// the recorded CSV reads back in a spreadsheet's reader with one row per pass.
#include "debug/core/debugmonitor.h"
#include "debug/core/trenddata.h"
#include "debug/ui/frmdebug.h"
#include "debug/ui/frmtrend.h"
#include "link/serial/qtserialchannel.h"
#include "tests/support/scriptedprompts.h"
#include "tests/support/toolprocess.h"

#include <csignal>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool anyGrey(const debug::frmDebug &w)
{
    for (int f = 0; f < debug::kFieldCount; ++f) {
        if (w.txtDataField(f)->styleSheet().contains(u"color: gray"_s))
            return true;
    }
    return false;
}

int redFrames(const debug::frmDebug &w)
{
    int n = 0;
    for (int f = 0; f < debug::kFieldCount; ++f)
        n += w.txtDataField(f)->styleSheet().contains(u"border"_s) ? 1 : 0;
    return n;
}

bool allPlain(const debug::frmDebug &w)
{
    for (int f = 0; f < debug::kFieldCount; ++f) {
        if (!w.txtDataField(f)->styleSheet().isEmpty())
            return false;
    }
    return true;
}

// The CSV read back: the row count and the column count of each row, one line per row, as a
// spreadsheet's reader sees them. LibreOffice converts it where it is installed; Python's csv
// module reads it otherwise.
QStringList readBack(const QString &csv, QString *reader)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    QString path = csv;
    QTemporaryDir out;
    if (!soffice.isEmpty()) {
        // into the spreadsheet and out again as its own CSV
        const testsupport::ToolRun convert = testsupport::runTool(
            soffice, {u"--headless"_s, u"--convert-to"_s, u"csv"_s, u"--outdir"_s, out.path(), csv},
            {.timeoutMs = 120000});
        const QString converted = QDir(out.path()).filePath(QFileInfo(csv).fileName());
        if (convert.status == 0 && QFile::exists(converted)) {
            path = converted;
            *reader = u"LibreOffice"_s;
        }
    }
    if (reader->isEmpty())
        *reader = u"Python csv"_s;
    const testsupport::ToolRun python
        = testsupport::runTool(u"python3"_s,
                               {u"-c"_s,
                                u"import csv, sys\n"
                                "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                "print(len(rows))\n"
                                "for r in rows: print(len(r), r[0], r[1])\n"_s,
                                path},
                               {.timeoutMs = 30000});
    return python.status == 0 ? python.outLines() : QStringList();
}

} // namespace

class tst_TrendSim : public QObject
{
    Q_OBJECT
private slots:
    void stopAndContinueTheSimulator();
};

void tst_TrendSim::stopAndContinueTheSimulator()
{
    testsupport::SimProcess simulator(QStringLiteral(QZ300_SIM), {u"--pace"_s});
    SKIP_WITHOUT_SIMULATOR(simulator);
    const auto pid = pid_t(simulator.processId());
    // whatever happens below, the simulator is not left stopped
    const auto carryOn = qScopeGuard([pid] { ::kill(pid, SIGCONT); });

    testsupport::ScriptedPrompts prompts;
    debug::DebugWindowSetup setup;
    setup.makeChannel = [] { return std::make_unique<devicelink::QtSerialChannel>(); };
    setup.portSpec = [&] { return devicelink::PortSpec {simulator.path()}; };
    setup.prompts = &prompts;
    setup.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    debug::frmDebug window(setup);
    window.showWindow();
    QVERIFY(window.monitor()->isTimerEnabled());

    window.ButtTrend()->click();
    debug::frmTrend *trend = window.trendWindow();
    QVERIFY(trend);
    QTemporaryDir dir;
    const QString csv = dir.filePath(u"session.csv"_s);
    prompts.files.enqueue(csv);
    trend->recordButton()->click();
    QVERIFY(trend->recorder().isRecording());

    // three passes with every channel answering
    const debug::MonitorHistory &history = window.monitor()->history();
    QTRY_VERIFY_WITH_TIMEOUT(history.statistics().passes >= 3, 15000);
    QVERIFY(allPlain(window));
    // 1.40 s on an idle machine; a busy one stretches the ticks a little
    QVERIFY2(window.statisticsLine()->text().startsWith(u"pass 1."_s),
             qPrintable(window.statisticsLine()->text()));
    QVERIFY(window.statisticsLine()->text().contains(u"failures 0"_s));

    // the trend shows the simulator's moving channels: analog in 1 and register 1 change
    trend->refresh();
    const qint64 now = window.monitor()->now();
    const auto series = debug::trendColumns(history.ring(), now - 60'000, now, 600,
                                            debug::ChannelSet().set(0).set(6));
    QVERIFY(series[0].has && series[0].low < series[0].high);
    QVERIFY(series[6].has && series[6].low < series[6].high);

    // the simulator stops: stale first, then failed, and the statistics say so
    QCOMPARE(::kill(pid, SIGSTOP), 0);
    QTRY_VERIFY_WITH_TIMEOUT(anyGrey(window), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(redFrames(window) >= 4, 15000);
    QVERIFY(!window.statisticsLine()->text().contains(u"failures 0 "_s));
    QVERIFY(window.statusText().startsWith(u"ERROR:Unable to read "_s));

    // continued, every field comes back
    QCOMPARE(::kill(pid, SIGCONT), 0);
    QTRY_VERIFY_WITH_TIMEOUT(allPlain(window), 30000);
    const std::uint64_t passesBack = history.statistics().passes;
    QTRY_VERIFY_WITH_TIMEOUT(history.statistics().passes >= passesBack + 1, 15000);

    trend->recordButton()->click();
    QVERIFY(!trend->recorder().isRecording());
    const qint64 rows = trend->recorder().rows();
    QVERIFY(rows >= 5);
    QCOMPARE(trend->recordingStatus(), u"Recorded %1: %2 rows"_s.arg(csv).arg(rows));

    QString reader;
    const QStringList lines = readBack(csv, &reader);
    QVERIFY2(!lines.isEmpty(), "the CSV did not read back");
    qInfo("read back with %s", qPrintable(reader));
    QCOMPARE(lines.first().toLongLong(), 1 + rows); // the header and one row per pass
    QCOMPARE(lines.at(1), u"21 time analog in 1 (mA)"_s);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(u' ');
        QCOMPARE(parts.first(), u"21"_s);
        QVERIFY2(QDateTime::fromString(parts.at(1), Qt::ISODateWithMs).isValid(),
                 qPrintable(lines.at(i)));
    }
}

QTEST_MAIN(tst_TrendSim)
#include "tst_trend_sim.moc"
