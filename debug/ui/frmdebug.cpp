// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/frmdebug.h"

#include "common/delay.h"
#include "common/messages.h"
#include "common/prompts.h"
#include "debug/core/debugmonitor.h"
#include "debug/core/setvalue.h"
#include "debug/ui/dlgdout.h"
#include "debug/ui/dlgsetvalue.h"
#include "debug/ui/frmtrend.h"
#include "debug/ui/steadywidgets.h"
#include "debug/ui/twips.h"
#include "link/core/linkerrors.h"

#include <chrono>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace debug {

namespace {

constexpr int kClientWidth = 7665;
// the fields' layout, with the status bar along its bottom edge
constexpr int kLayoutHeight = 4320;
constexpr int kStatusBarHeight = 255;
// below it the window grows by the statistics line, and the status bar keeps to the bottom
constexpr int kStatisticsTop = kLayoutHeight - kStatusBarHeight;
constexpr int kStatisticsHeight = 285;
constexpr int kClientHeight = kLayoutHeight + kStatisticsHeight;
// the statistics line counts every reply; drawn at every tick it would repaint ten times a second
constexpr std::chrono::milliseconds kStatisticsInterval(250);
constexpr int kFieldWidth = 1095;
constexpr int kFieldHeight = 285;
constexpr int kFirstRowTop = 480;
constexpr int kRowStep = 360;

int rowTop(int row) // rows from 0
{
    return kFirstRowTop + row * kRowStep;
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width,
                 int height = 255)
{
    auto *l = new QLabel(text, parent);
    l->setFont(twips::labelFont());
    twips::place(l, left, top, width, height);
    return l;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                       const QString &toolTip, const twips::Box &box)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(twips::labelFont());
    b->setToolTip(toolTip);
    twips::place(b, box);
    return b;
}

} // namespace

frmDebug::frmDebug(DebugWindowSetup setup, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_setup(std::move(setup))
{
    Q_ASSERT(m_setup.prompts);
    if (!m_setup.runDialog)
        m_setup.runDialog = [](QDialog &dialog) { return dialog.exec(); };
    if (!m_setup.delay)
        m_setup.delay = &common::Delay;
    setObjectName(QStringLiteral("frmDebug"));
    announceAsWindow();
    setWindowTitle(QStringLiteral("QZ300 REGISTERS, INPUTS AND OUTPUTS"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::toPixels(this, kClientWidth), twips::toPixels(this, kClientHeight));
    buildControls();
    m_markTimer.setInterval(std::chrono::milliseconds(500));
    connect(&m_markTimer, &QTimer::timeout, this, &frmDebug::refreshMarks);
}

frmDebug::~frmDebug()
{
    // the trend window reads the monitor: it goes first
    delete m_trend.data();
}

// A top-level widget is a "client" area to a screen reader; this one is a window of its own.
void frmDebug::announceAsWindow()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) {
            auto *widget = qobject_cast<QWidget *>(object);
            return className == QLatin1String(staticMetaObject.className()) && widget
                ? static_cast<QAccessibleInterface *>(
                    new QAccessibleWidget(widget, QAccessible::Window))
                : nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

void frmDebug::buildControls()
{
    buildFieldGrid();
    buildSetButtons();
    buildFooter();
}

// The rows of labels and fields, under a header over the field columns.
void frmDebug::buildFieldGrid()
{
    // labels reach up to the next column
    addLabel(this, QStringLiteral("Current (mA)"), 1680, 120, 1500);
    addLabel(this, QStringLiteral("Value"), 3240, 120, kFieldWidth);
    addLabel(this, QStringLiteral("Value"), 6360, 120, kFieldWidth);

    // row, label at 240, field at 1680, field at 3240 (-1: none), label at 5040, field at 6360
    const struct
    {
        const char16_t *left;
        int current, value;
        const char16_t *right;
        int rightField;
    } rows[] = {
        {u"ANALOG IN 1", 0, 12, u"REGISTER 1", 6},
        {u"ANALOG IN 2", 1, 13, u"REGISTER 2", 7},
        {u"ANALOG IN 3", 2, 14, u"REGISTER 3", 8},
        {u"ANALOG IN 4", 3, 15, u"REGISTER 4", 9},
        {u"ANALOG OUT 1", 4, 16, u"DIGITAL IN 1", 10},
        {u"ANALOG OUT 2", 5, 17, u"DIGITAL IN 2", 11},
        {u"DIGITAL OUT 1", 18, -1, nullptr, -1},
        {u"DIGITAL OUT 2", 19, -1, nullptr, -1},
    };
    for (int row = 0; row < 8; ++row) {
        const auto &r = rows[row];
        const int top = rowTop(row);
        const QString left = QString::fromUtf16(r.left);
        addLabel(this, left, 240, top, 1420);
        // a row without a value column (a digital output) shows its value in the first field
        addField(r.current, 1680, top, left, r.value >= 0);
        if (r.value >= 0) {
            // the unit sits a little lower than the row
            addLabel(this, QStringLiteral("mA"), 2880, top + 120, 375, 195);
            addField(r.value, 3240, top, left, false);
        }
        if (r.right) {
            const QString right = QString::fromUtf16(r.right);
            addLabel(this, right, 5040, top, 1300);
            addField(r.rightField, 6360, top, right, false);
        }
    }
    // the fields in index order among the children, so findChildren() lists them that way
    for (int i = 0; i < kFieldCount; ++i)
        m_txtDataField.at(std::size_t(i))->raise();
}

// A field is named after its row and its column, as a screen reader reads it.
void frmDebug::addField(int index, int left, int top, const QString &row, bool current)
{
    auto *f = new SteadyField(this);
    f->setObjectName(QStringLiteral("txtDataField"));
    f->setProperty("index", index);
    f->setReadOnly(true);
    f->setAccessibleName(
        row.at(0) + row.mid(1).toLower()
        + (current ? QStringLiteral(", current (mA)") : QStringLiteral(", value")));
    // read-only, and in the Tab chain so the keyboard reaches (and can copy) each value
    f->setFocusPolicy(Qt::StrongFocus);
    twips::place(f, left, top, kFieldWidth, kFieldHeight);
    m_txtDataField.at(std::size_t(index)) = f;
}

// The four SET buttons beside the outputs' rows.
void frmDebug::buildSetButtons()
{
    const auto button = [this](const QString &name, const QString &toolTip, int left, int top) {
        QPushButton *b
            = addButton(this, name, QStringLiteral("SET"), toolTip, {left, top, 495, 255});
        // the four buttons read "SET": a screen reader says which output each one sets
        b->setAccessibleName(toolTip.at(0) + toolTip.mid(1).toLower());
        return b;
    };
    m_buttSet[0]
        = button(QStringLiteral("buttSet"), QStringLiteral("Set Analog Out 1"), 4440, rowTop(4));
    m_buttSet[1]
        = button(QStringLiteral("buttSet"), QStringLiteral("Set Analog Out 2"), 4440, rowTop(5));
    m_buttSetDO[0]
        = button(QStringLiteral("buttSetDO"), QStringLiteral("Set Digital Out 1"), 2880, rowTop(6));
    m_buttSetDO[1]
        = button(QStringLiteral("buttSetDO"), QStringLiteral("Set Digital Out 2"), 2880, rowTop(7));
    for (int i = 0; i < 2; ++i) {
        m_buttSet.at(std::size_t(i))->setProperty("index", i);
        m_buttSetDO.at(std::size_t(i))->setProperty("index", i);
        connect(m_buttSet.at(std::size_t(i)), &QPushButton::clicked, this,
                [this, i] { buttSet_Click(i); });
        connect(m_buttSetDO.at(std::size_t(i)), &QPushButton::clicked, this,
                [this, i] { buttSetDO_Click(i); });
    }
}

// "&Close" and "&Trend", the poll's statistics and the status bar.
void frmDebug::buildFooter()
{
    m_ButtClose = addButton(this, QStringLiteral("ButtClose"), QStringLiteral("&Close"),
                            QStringLiteral("Close Debug Window"), {3480, 3600, 1095, 375});
    connect(m_ButtClose, &QPushButton::clicked, this, &frmDebug::ButtClose_Click);

    // beside "&Close", where nothing else lies
    m_ButtTrend = addButton(this, QStringLiteral("ButtTrend"), QStringLiteral("&Trend"),
                            QStringLiteral("Show the channels' trend"), {4680, 3600, 1095, 375});
    connect(m_ButtTrend, &QPushButton::clicked, this, &frmDebug::ButtTrend_Click);

    m_statistics = new QLabel(this);
    m_statistics->setObjectName(QStringLiteral("lblStatistics"));
    m_statistics->setAccessibleName(QStringLiteral("Poll statistics"));
    twips::place(m_statistics, 240, kStatisticsTop, kClientWidth - 480, kStatisticsHeight);
    // a fixed size: a new text every pass asks for no layout
    m_statistics->setFixedSize(m_statistics->size());
    // opaque: a new text repaints the line alone, not the window behind it
    m_statistics->setAutoFillBackground(true);
    // plain text: a new text is not searched for markup first
    m_statistics->setTextFormat(Qt::PlainText);

    // a permanent label: a status bar message would be wiped by a menu or a tool tip
    m_StatusBar1 = new QStatusBar(this);
    m_StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_StatusBar1->setSizeGripEnabled(false);
    m_statusPanel = new SteadyTextLine(m_StatusBar1);
    m_statusPanel->setObjectName(QStringLiteral("statusPanel"));
    // opaque: the status bar is not painted again under every new text
    m_statusPanel->setAutoFillBackground(true);
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_StatusBar1->addWidget(m_statusPanel, 1);
    twips::place(m_StatusBar1, 0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
}

void frmDebug::showWindow()
{
    if (!m_loaded)
        Form_Load();
    show();
    raise();
    activateWindow();
}

void frmDebug::Form_Load()
{
    m_loaded = true;
    std::unique_ptr<devicelink::ByteChannel> channel
        = m_setup.makeChannel ? m_setup.makeChannel() : nullptr;
    if (!channel) {
        if (m_setup.reportOpenFailure)
            m_setup.reportOpenFailure(devicelink::ChannelError::Other, QString());
        return;
    }
    auto *port = channel.get();
    m_monitor = std::make_unique<DebugMonitor>(std::move(channel), m_setup.locale);
    if (m_setup.clock)
        m_monitor->setClock(m_setup.clock);
    connect(m_monitor.get(), &DebugMonitor::fieldTextChanged, this,
            [this](int index, const QString &text) { txtDataField(index)->setText(text); });
    connect(m_monitor.get(), &DebugMonitor::statusTextChanged, this, &frmDebug::setStatusText);
    // each tick brings the marks up to date and puts the timer off: it wakes the window only
    // while nothing is polled
    connect(m_monitor.get(), &DebugMonitor::ticked, this, [this] {
        refreshMarks();
        m_markTimer.start();
    });
    m_markTimer.start();

    const devicelink::PortSpec where
        = m_setup.portSpec ? m_setup.portSpec() : devicelink::PortSpec {};
    const devicelink::ChannelError error = m_monitor->start(where);
    if (error != devicelink::ChannelError::None) {
        // the window stays, without a poll; the system's description goes to its status bar
        setStatusText(port->errorString());
        if (m_setup.reportOpenFailure)
            m_setup.reportOpenFailure(error, port->errorString());
        // after the box: how to gain the right to the device
        if (error == devicelink::ChannelError::NoPermission)
            setStatusText(devicelink::permissionCureFor(where.devicePath));
    }
}

QString frmDebug::statusText() const
{
    return m_statusPanel->text();
}

void frmDebug::setStatusText(const QString &text)
{
    // once the status bar has laid it out, the panel keeps that size: a new text then asks for
    // no layout of the status bar (the window's size is fixed)
    if (m_statusPanel->isVisible() && m_statusPanel->minimumSize() != m_statusPanel->maximumSize())
        m_statusPanel->setFixedSize(m_statusPanel->size());
    m_statusPanel->setText(text);
}

void frmDebug::TxMessage2(std::int16_t codice, const QString &strValue)
{
    if (!m_monitor)
        return;
    if (m_monitor->TxMessage2(codice, strValue) == WriteOutcome::NotNumeric)
        m_setup.prompts->showMessage(common::message(common::MessageId::ValueNotNumeric));
}

void frmDebug::buttSet_Click(int index)
{
    if (!m_monitor)
        return;
    dlgSetValue dialog(valueSender(), *m_setup.prompts, m_setup.locale, this);
    runSetDialog(dialog, std::size_t(index + 4),
                 m_monitor->channels().AnalogOutCode.at(std::size_t(index)));
}

void frmDebug::buttSetDO_Click(int index)
{
    if (!m_monitor)
        return;
    dlgDOUT dialog(valueSender(), *m_setup.prompts, m_setup.delay, this);
    // the output's field tells the present state
    const bool on = txtDataField(index + 18)->text() == QStringLiteral("TRUE");
    dialog.cbOptions()->setCurrentIndex(on ? 1 : 0);
    runSetDialog(dialog, std::size_t(index + 12),
                 m_monitor->channels().DigitalOutCode.at(std::size_t(index)));
}

ValueSender frmDebug::valueSender()
{
    return [this](std::int16_t code, const QString &text) { TxMessage2(code, text); };
}

void frmDebug::runSetDialog(SetDialog &dialog, std::size_t channel, std::int16_t code)
{
    m_monitor->suspend();
    dialog.setWindowTitle(QStringLiteral("Set ") + m_monitor->channels().ChannelName.at(channel));
    dialog.setTag(QString::number(code));
    m_setup.runDialog(dialog);
    m_monitor->resume();
}

void frmDebug::refreshMarks()
{
    if (!m_monitor)
        return;
    const MonitorHistory &history = m_monitor->history();
    const qint64 now = m_monitor->now();
    // the passes' own length, never less than fourteen ticks of the poll's rhythm
    const auto tick = DebugMonitor::kTickInterval;
    std::array<FieldMark, kChannelCount> byChannel;
    for (int c = 0; c < kChannelCount; ++c)
        byChannel[std::size_t(c)] = fieldMark(history, c, now, tick);
    for (int f = 0; f < kFieldCount; ++f) {
        const FieldMark &mark = byChannel[std::size_t(channelOfField(f))];
        FieldMark &shown = m_marks[std::size_t(f)];
        if (mark == shown)
            continue;
        QLineEdit *field = txtDataField(f);
        if (mark.grey != shown.grey || mark.failed != shown.failed) {
            QString style;
            if (mark.grey)
                style += QStringLiteral("color: gray;");
            if (mark.failed)
                style += QStringLiteral("border: 2px solid #d00000;");
            field->setStyleSheet(style.isEmpty() ? QString()
                                                 : QStringLiteral("QLineEdit { %1 }").arg(style));
        }
        if (mark.toolTip != shown.toolTip) {
            // the keyboard's and the screen reader's way to the same words
            field->setToolTip(mark.toolTip);
            field->setAccessibleDescription(mark.toolTip);
        }
        shown = mark;
    }
    showStatistics(false);
}

QLabel *frmDebug::statisticsLine()
{
    showStatistics(true);
    return m_statistics;
}

void frmDebug::showStatistics(bool now)
{
    if (!m_monitor)
        return;
    const PollStatistics &counts = m_monitor->history().statistics();
    const bool trouble = counts.failures != m_statisticsShown.failures
        || counts.lostReplies != m_statisticsShown.lostReplies;
    if (!now && !trouble && m_statisticsAge.isValid()
        && !m_statisticsAge.hasExpired(kStatisticsInterval.count()))
        return;
    m_statisticsShown = counts;
    m_statisticsAge.start();
    const QString text = statisticsText(counts, m_setup.locale);
    if (m_statistics->text() != text)
        m_statistics->setText(text);
}

frmTrend *frmDebug::trendWindow() const
{
    return m_trend.data();
}

void frmDebug::ButtTrend_Click()
{
    if (!m_monitor)
        return;
    if (!m_trend)
        m_trend = new frmTrend(*m_monitor, *m_setup.prompts, m_setup.locale, this);
    m_trend->show();
    m_trend->raise();
    m_trend->activateWindow();
}

void frmDebug::ButtClose_Click()
{
    if (m_monitor)
        m_monitor->stop();
    close();
}

void frmDebug::closeEvent(QCloseEvent *event)
{
    // the port is free the moment the window goes, not only once it is deleted
    if (m_monitor)
        m_monitor->stop();
    m_markTimer.stop();
    if (m_trend)
        m_trend->close();
    QWidget::closeEvent(event);
}

} // namespace debug
