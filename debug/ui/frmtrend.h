// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/core/monitorcsv.h"
#include "debug/core/monitorrecorder.h"
#include "debug/core/trenddata.h"

#include <array>
#include <chrono>
#include <optional>

#include <QLocale>
#include <QTimer>
#include <QWidget>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QScrollBar;
class QStatusBar;
QT_END_NAMESPACE

namespace debug {

class DebugMonitor;
class TrendPlot;

// The trend window beside the debug window: the chosen channels over the last 1, 5 or 30
// minutes, live or paused and scrolled back through the session, a cursor that reads every
// lane at a moment, the picture saved as PNG, and the passes recorded as CSV. It reads the
// monitor's history only; what the poll sends is the poll's affair.
class frmTrend final : public QWidget
{
    Q_OBJECT
public:
    // The spans the window offers.
    static constexpr std::array<std::chrono::minutes, 3> kSpans {
        std::chrono::minutes(1), std::chrono::minutes(5), std::chrono::minutes(30)};

    frmTrend(DebugMonitor &monitor, common::Prompts &prompts, QLocale locale,
             QWidget *parent = nullptr);
    ~frmTrend() override;

    TrendPlot *plot() const { return m_plot; }
    QCheckBox *channelBox(int channel) const { return m_channelBoxes.at(std::size_t(channel)); }
    QComboBox *spanBox() const { return m_span; }
    QPushButton *pauseButton() const { return m_pause; }
    QPushButton *savePictureButton() const { return m_savePicture; }
    QPushButton *recordButton() const { return m_record; }
    QScrollBar *scrollBar() const { return m_scroll; }
    QStatusBar *statusBar() const { return m_statusBar; }
    QString recordingStatus() const;
    const MonitorRecorder &recorder() const { return m_recorder; }
    bool isPaused() const { return m_paused; }

    // Brings the view up to the monitor's present (live) and the scroll bar to the session;
    // the window's timer calls it, tests call it after moving their clock.
    void refresh();

    void savePicture();
    void record();
    void stopRecording(const QString &why = {});

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    QLayout *buildViewControls(); // the span, Pause, Save picture and Record along the top
    QLayout *buildChannelBoxes(); // one check box per channel, all chosen
    void buildStatusBar();
    void orderTabs();
    void setPaused(bool paused);
    void onScrolled(int value);
    void onPass(const PassRow &row);
    void updateTimer();
    // A save dialog starting where the last file of the session went; name holds %1 for the
    // date and time.
    std::optional<QString> chooseSaveFile(const QString &title, const QString &name,
                                          const QString &filter);
    std::chrono::milliseconds span() const;
    qint64 oldest() const;

    DebugMonitor &m_monitor;
    common::Prompts &m_prompts;
    MonitorRecorder m_recorder;
    QTimer m_refresh;
    TrendPlot *m_plot = nullptr;
    std::array<QCheckBox *, kChannelCount> m_channelBoxes {};
    QComboBox *m_span = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_savePicture = nullptr;
    QPushButton *m_record = nullptr;
    QScrollBar *m_scroll = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_recordingLabel = nullptr;
    QString m_folder; // where the last file was saved in this session
    qint64 m_origin = 0; // the scroll bar counts seconds from here
    qint64 m_lowEnd = 0; // the exact view ends at the scroll bar's two ends
    qint64 m_highEnd = 0;
    bool m_paused = false;
    bool m_scrolling = false; // the scroll bar is being set, not moved by the user
};

} // namespace debug
