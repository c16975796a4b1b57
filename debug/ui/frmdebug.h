// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/core/monitorhistory.h"
#include "debug/ui/valuesender.h"
#include "link/core/bytechannel.h"
#include "link/core/channelmaker.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
QT_END_NAMESPACE

namespace debug {

class DebugMonitor;
class SetDialog;
class frmTrend;

// What the debug window is given by its opener (the main window, or a test).
struct DebugWindowSetup
{
    // Makes the window's own port object. The window opens it at load, on the device
    // portSpec() names for the port number of that moment, and holds it open until it closes.
    devicelink::ChannelMaker makeChannel;
    std::function<devicelink::PortSpec()> portSpec;
    // Tells the user that the port could not be opened, as the port layer of the transfer
    // commands does (busy, no such port, any other failure); the description is the system's.
    std::function<void(devicelink::ChannelError error, const QString &description)>
        reportOpenFailure;
    // Message boxes ("Value is not numeric", the set-value dialogs' failures); must be set.
    common::Prompts *prompts = nullptr;
    // Numbers in the fields use its decimal mark; the dialogs read either mark.
    QLocale locale;
    // Shows a set-value dialog modally and returns when it is closed; exec() when not set.
    std::function<int(QDialog &dialog)> runDialog;
    // The wait after a digital write; the monotonic Delay when not set.
    DelayFunction delay;
    // The time the poll's samples are stamped with (milliseconds since the epoch); the monitor's
    // own monotonic clock when not set.
    std::function<qint64()> clock;
};

// The debug window: a top-level window of its own beside the main window that polls the
// device's fourteen channels, one per 100 ms tick, and sets its outputs. It unloads when it
// closes; the opener keeps one instance at a time (a QPointer) and calls showWindow().
class frmDebug final : public QWidget
{
    Q_OBJECT
public:
    explicit frmDebug(DebugWindowSetup setup, QWidget *parent = nullptr);
    ~frmDebug() override;

    // Loads the window on first use (opens its port, fills the channel table, asks for channel
    // 0); when it is loaded already, only brings it up: the poll goes on undisturbed.
    void showWindow();
    bool isLoaded() const { return m_loaded; }

    // Sends a write request; says "Value is not numeric" when the text is no number.
    void TxMessage2(std::int16_t codice, const QString &strValue);

    // The poll; null before the window has loaded.
    DebugMonitor *monitor() const { return m_monitor.get(); }

    QLineEdit *txtDataField(int index) const { return m_txtDataField.at(std::size_t(index)); }
    QPushButton *buttSet(int index) const { return m_buttSet.at(std::size_t(index)); }
    QPushButton *buttSetDO(int index) const { return m_buttSetDO.at(std::size_t(index)); }
    QPushButton *ButtClose() const { return m_ButtClose; }
    QString statusText() const;

    // Below the fields: the trend window's button beside "&Close", and the poll's statistics
    // on a line of their own between the buttons and the status bar; the line is brought up to
    // date with the latest counts before it is handed out.
    QPushButton *ButtTrend() const { return m_ButtTrend; }
    QLabel *statisticsLine();
    // The trend window, once "Trend" has opened it.
    frmTrend *trendWindow() const;

    // Brings the fields' stale and failed marks and the statistics line up to date; the poll's
    // ticks and a timer of the window's own call it, so marks come while nothing is polled too.
    void refreshMarks();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void buttSet_Click(int index);
    void buttSetDO_Click(int index);
    ValueSender valueSender();
    // Shows a set-value dialog with the poll held meanwhile: its caption names the channel, its
    // Tag holds the output's write code.
    void runSetDialog(SetDialog &dialog, std::size_t channel, std::int16_t code);
    void ButtClose_Click();
    void ButtTrend_Click();
    void buildControls();
    void buildFieldGrid();
    void addField(int index, int left, int top, const QString &row, bool current);
    void buildSetButtons();
    void buildFooter();
    static void announceAsWindow();
    void setStatusText(const QString &text);
    // Draws the poll's counts on the statistics line: at most every kStatisticsInterval, and at
    // once when a failure or a lost reply is counted or when `now` is set.
    void showStatistics(bool now);

    DebugWindowSetup m_setup;
    std::unique_ptr<DebugMonitor> m_monitor;
    bool m_loaded = false;
    std::array<QLineEdit *, 20> m_txtDataField {};
    std::array<QPushButton *, 2> m_buttSet {};
    std::array<QPushButton *, 2> m_buttSetDO {};
    QPushButton *m_ButtClose = nullptr;
    QPushButton *m_ButtTrend = nullptr;
    QLabel *m_statistics = nullptr;
    // the counts the statistics line shows, and since when
    PollStatistics m_statisticsShown;
    QElapsedTimer m_statisticsAge;
    std::array<FieldMark, 20> m_marks {};
    QTimer m_markTimer;
    QPointer<frmTrend> m_trend;
    QStatusBar *m_StatusBar1 = nullptr;
    QLabel *m_statusPanel = nullptr;
};

} // namespace debug
