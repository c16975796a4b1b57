// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/frmtrend.h"

#include "common/prompts.h"
#include "debug/core/debugmonitor.h"
#include "debug/ui/trendplot.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace debug {

namespace {

constexpr qint64 kScrollUnit = 1000; // ms per scroll bar step: it moves once a second, live

QPixmap swatch(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(colour);
    return pixmap;
}

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

} // namespace

frmTrend::frmTrend(DebugMonitor &monitor, common::Prompts &prompts, QLocale locale, QWidget *parent)
    : QWidget(parent, Qt::Window), m_monitor(monitor), m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmTrend"));
    setWindowTitle(QStringLiteral("QZ300 Trend"));
    setLocale(locale);
    const SampleRing &ring = m_monitor.history().ring();
    m_origin = ring.empty() ? m_monitor.now() : ring.at(0).time;
    buildControls();

    connect(&m_refresh, &QTimer::timeout, this, &frmTrend::refresh);
    connect(&m_monitor, &DebugMonitor::passCompleted, this, &frmTrend::onPass);
    connect(&m_monitor, &DebugMonitor::portLost, this, [this](const QString &description) {
        if (m_recorder.isRecording())
            stopRecording(description);
    });
    refresh();
}

frmTrend::~frmTrend()
{
    stopRecording();
}

void frmTrend::buildControls()
{
    m_plot = new TrendPlot(m_monitor.history(), this);
    m_plot->setLocale(locale());
    QLayout *top = buildViewControls();
    QLayout *boxes = buildChannelBoxes();
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("sbTime"));
    m_scroll->setAccessibleName(QStringLiteral("Time"));
    m_scroll->setFocusPolicy(Qt::StrongFocus); // the keyboard scrolls back through the session too
    auto *plotColumn = new QVBoxLayout;
    plotColumn->addWidget(m_plot, 1);
    plotColumn->addWidget(m_scroll);
    auto *middle = new QHBoxLayout;
    middle->addLayout(boxes);
    middle->addLayout(plotColumn, 1);
    buildStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(m_statusBar);
    orderTabs();

    connect(m_span, &QComboBox::currentIndexChanged, this, [this] {
        refresh();
        updateTimer();
    });
    connect(m_pause, &QPushButton::toggled, this, &frmTrend::setPaused);
    connect(m_scroll, &QScrollBar::valueChanged, this, &frmTrend::onScrolled);
    connect(m_savePicture, &QPushButton::clicked, this, &frmTrend::savePicture);
    connect(m_record, &QPushButton::clicked, this, &frmTrend::record);
}

QLayout *frmTrend::buildViewControls()
{
    m_span = new QComboBox(this);
    m_span->setObjectName(QStringLiteral("cbSpan"));
    m_span->setAccessibleName(QStringLiteral("Time span"));
    m_span->addItems({QStringLiteral("Last minute"), QStringLiteral("Last 5 minutes"),
                      QStringLiteral("Last 30 minutes")});
    auto *spanLabel = new QLabel(QStringLiteral("&Show:"), this);
    spanLabel->setBuddy(m_span);
    m_pause = new QPushButton(QStringLiteral("&Pause"), this);
    m_pause->setObjectName(QStringLiteral("ButtPause"));
    m_pause->setCheckable(true);
    m_pause->setToolTip(QStringLiteral("Hold the view; scroll back through the session"));
    m_savePicture = new QPushButton(QStringLiteral("Save p&icture…"), this);
    m_savePicture->setObjectName(QStringLiteral("ButtSavePicture"));
    m_savePicture->setToolTip(QStringLiteral("Save the plot as a PNG picture"));
    m_record = new QPushButton(QStringLiteral("&Record…"), this);
    m_record->setObjectName(QStringLiteral("ButtRecord"));
    m_record->setToolTip(QStringLiteral("Write every completed pass to a CSV file"));

    auto *top = new QHBoxLayout;
    top->addWidget(spanLabel);
    top->addWidget(m_span);
    top->addWidget(m_pause);
    top->addStretch(1);
    top->addWidget(m_savePicture);
    top->addWidget(m_record);
    return top;
}

QLayout *frmTrend::buildChannelBoxes()
{
    auto *boxes = new QVBoxLayout;
    const ChannelTable &table = m_monitor.channels();
    ChannelSet chosen;
    for (int c = 0; c < kChannelCount; ++c) {
        auto *box = new QCheckBox(table.ChannelName[std::size_t(c)], this);
        box->setObjectName(QStringLiteral("chkChannel"));
        box->setProperty("index", c);
        box->setIcon(swatch(channelColour(c)));
        box->setChecked(true);
        chosen.set(std::size_t(c));
        connect(box, &QCheckBox::toggled, this, [this, c](bool on) {
            ChannelSet set = m_plot->channels();
            set.set(std::size_t(c), on);
            m_plot->setChannels(set);
        });
        m_channelBoxes.at(std::size_t(c)) = box;
        boxes->addWidget(box);
    }
    boxes->addStretch(1);
    m_plot->setChannels(chosen);
    return boxes;
}

void frmTrend::buildStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("trendStatus"));
    m_statusBar->setSizeGripEnabled(false);
    m_recordingLabel = new QLabel(m_statusBar);
    m_recordingLabel->setObjectName(QStringLiteral("recordingStatus"));
    m_statusBar->addPermanentWidget(m_recordingLabel);
}

// Tab: the view's controls along the top, the channels, the plot, the time.
void frmTrend::orderTabs()
{
    QWidget *previous = m_span;
    for (QWidget *next : std::initializer_list<QWidget *> {m_pause, m_savePicture, m_record}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QCheckBox *box : m_channelBoxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_plot);
    setTabOrder(m_plot, m_scroll);
}

std::chrono::milliseconds frmTrend::span() const
{
    return kSpans.at(std::size_t(std::clamp(m_span->currentIndex(), 0, int(kSpans.size()) - 1)));
}

qint64 frmTrend::oldest() const
{
    const SampleRing &ring = m_monitor.history().ring();
    return ring.empty() ? m_monitor.now() : std::max(ring.at(0).time, m_origin);
}

void frmTrend::refresh()
{
    const qint64 now = m_monitor.now();
    const qint64 spanMs = span().count();
    const qint64 end = m_paused ? std::clamp(m_plot->viewEnd(), oldest(), now) : now;
    // the scroll bar's value is the view's end (seconds from the origin): from a view
    // starting at the oldest sample kept, or where a paused view ends if that is earlier, to a
    // view ending now
    const auto units = [this](qint64 time) { return int((time - m_origin) / kScrollUnit); };
    m_highEnd = now;
    m_lowEnd = std::min({now, oldest() + spanMs, end});
    const int high = units(m_highEnd);
    const int low = units(m_lowEnd);
    m_scrolling = true;
    m_scroll->setRange(low, high);
    m_scroll->setPageStep(std::max(1, int(spanMs / kScrollUnit)));
    m_scroll->setSingleStep(std::max(1, int(spanMs / kScrollUnit / 20)));
    m_scroll->setValue(units(end));
    m_scrolling = false;
    m_plot->setView(end, span());
}

void frmTrend::updateTimer()
{
    // live, the picture moves one pixel column per span / width: no sooner is a repaint worth it
    using std::chrono::milliseconds;
    const milliseconds perColumn(span().count() / std::max(1, m_plot->plotArea().width()));
    m_refresh.setInterval(m_paused ? milliseconds(1000)
                                   : std::clamp(perColumn, milliseconds(100), milliseconds(2000)));
    if (!m_refresh.isActive())
        m_refresh.start();
}

void frmTrend::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (m_pause->isChecked() != paused)
        m_pause->setChecked(paused);
    refresh();
    updateTimer();
}

void frmTrend::onScrolled(int value)
{
    if (m_scrolling)
        return;
    // moving the bar holds the view where it was moved to
    const qint64 end = value >= m_scroll->maximum() ? m_highEnd
        : value <= m_scroll->minimum()              ? m_lowEnd
                                                    : m_origin + qint64(value) * kScrollUnit;
    m_plot->setView(end, span());
    setPaused(true);
}

void frmTrend::onPass(const PassRow &row)
{
    if (!m_recorder.isRecording())
        return;
    if (!m_recorder.write(row)) {
        stopRecording(m_recorder.errorString());
        return;
    }
    m_recordingLabel->setText(recordingText(m_recorder.path(), m_recorder.rows(), true));
}

QString frmTrend::recordingStatus() const
{
    return m_recordingLabel->text();
}

std::optional<QString> frmTrend::chooseSaveFile(const QString &title, const QString &name,
                                                const QString &filter)
{
    common::FileDialogRequest request;
    request.title = title;
    request.folder = m_folder;
    request.proposedName = name.arg(stamp());
    request.filter = filter;
    request.pathMustExist = true;
    request.confirmOverwrite = true;
    std::optional<QString> path = m_prompts.chooseSaveFile(request);
    if (path)
        m_folder = QFileInfo(*path).absolutePath();
    return path;
}

void frmTrend::record()
{
    if (m_recorder.isRecording()) {
        stopRecording();
        return;
    }
    const std::optional<QString> path
        = chooseSaveFile(QStringLiteral("Record to"), QStringLiteral("qz300-%1.csv"),
                         QStringLiteral("CSV files (*.csv)"));
    if (!path)
        return;
    if (!m_recorder.start(*path, m_monitor.channels())) {
        m_recordingLabel->setText(
            QStringLiteral("Unable to record to %1: %2")
                .arg(QDir::toNativeSeparators(*path), m_recorder.errorString()));
        return;
    }
    m_record->setText(QStringLiteral("Stop &recording"));
    m_recordingLabel->setText(recordingText(m_recorder.path(), 0, true));
}

void frmTrend::stopRecording(const QString &why)
{
    if (!m_recorder.isRecording())
        return;
    m_recorder.stop();
    m_record->setText(QStringLiteral("&Record…"));
    m_recordingLabel->setText(recordingText(m_recorder.path(), m_recorder.rows(), false, why));
}

void frmTrend::savePicture()
{
    const std::optional<QString> path
        = chooseSaveFile(QStringLiteral("Save picture"), QStringLiteral("qz300-trend-%1.png"),
                         QStringLiteral("PNG pictures (*.png)"));
    if (!path)
        return;
    const QString file = QDir::toNativeSeparators(*path);
    if (m_plot->grab().save(*path, "PNG"))
        m_statusBar->showMessage(QStringLiteral("Picture saved to %1").arg(file));
    else
        m_statusBar->showMessage(QStringLiteral("Unable to save the picture to %1").arg(file));
}

void frmTrend::closeEvent(QCloseEvent *event)
{
    stopRecording();
    QWidget::closeEvent(event);
}

void frmTrend::showEvent(QShowEvent *event)
{
    refresh();
    updateTimer();
    QWidget::showEvent(event);
}

void frmTrend::hideEvent(QHideEvent *event)
{
    // nobody looks: nothing to repaint; the recording goes on with the passes, not the timer
    m_refresh.stop();
    QWidget::hideEvent(event);
}

void frmTrend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        updateTimer();
}

} // namespace debug
