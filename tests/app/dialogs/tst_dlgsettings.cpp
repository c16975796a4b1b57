// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/dlgsettings.h"
#include "common/sessionstate.h"
#include "tests/support/scriptedprompts.h"

#include <memory>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// 0x00BBGGRR
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;

// The results window's colour as the dialog sees it.
struct Output
{
    std::uint32_t backColor = kRed; // a new results window's colour
    app::dlgSettings::OutputColour colour()
    {
        return {[this] { return backColor; }, [this](std::uint32_t bgr) { backColor = bgr; }};
    }
};

template<typename T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

std::uint32_t swatch(QWidget *dialog)
{
    const QColor c = child<QFrame>(dialog, "Shape1")->palette().color(QPalette::Window);
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

} // namespace

class tst_dlgSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstOpening();
    void openingOnPort2();
    void portBoxClicks_data();
    void portBoxClicks();
    void cancelAfterCom2KeepsPort2();
    void okAppliesThePickedColour();
    void pickThenCancelAcrossRestarts_data();
    void pickThenCancelAcrossRestarts();
    void pickerStartsFromThePreviousPick();
    void cancelledPickerChangesNothing();
    void escapeActsAsCancel();

private:
    common::SessionState m_session;
    std::unique_ptr<Output> m_output;
    testsupport::ScriptedPrompts m_prompts;
    std::unique_ptr<app::dlgSettings> open()
    {
        return std::make_unique<app::dlgSettings>(m_session, m_output->colour(), m_prompts);
    }
};

void tst_dlgSettings::init()
{
    m_session = {};
    m_output = std::make_unique<Output>();
    m_prompts = {};
}

void tst_dlgSettings::firstOpening()
{
    const auto dialog = open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
    QVERIFY(dialog->isModal());
    QCOMPARE(child<QGroupBox>(dialog.get(), "Frame2")->title(), QStringLiteral("Select Com"));
    QCOMPARE(child<QLabel>(dialog.get(), "Label1")->text(),
             QStringLiteral("Compiler Output Background "));
    QCOMPARE(child<QCheckBox>(dialog.get(), "chkCom1")->text(), QStringLiteral("COM1"));
    QCOMPARE(child<QCheckBox>(dialog.get(), "chkCom2")->text(), QStringLiteral("COM2"));
    QCOMPARE(child<QPushButton>(dialog.get(), "ButtBackColor")->text(), QStringLiteral("&SELECT"));
    QCOMPARE(child<QPushButton>(dialog.get(), "OKButton")->text(), QStringLiteral("&OK"));
    QCOMPARE(child<QPushButton>(dialog.get(), "CancelButton")->text(), QStringLiteral("&Cancel"));

    QVERIFY(child<QCheckBox>(dialog.get(), "chkCom1")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog.get(), "chkCom2")->isChecked());
    QCOMPARE(swatch(dialog.get()), kRed);
    QCOMPARE(m_session.outputBackColor, kRed);
}

void tst_dlgSettings::openingOnPort2()
{
    m_session.comPort = 2;
    m_output->backColor = kGreen;
    const auto dialog = open();
    QVERIFY(!child<QCheckBox>(dialog.get(), "chkCom1")->isChecked());
    QVERIFY(child<QCheckBox>(dialog.get(), "chkCom2")->isChecked());
    // setting the boxes at the opening is no click
    QCOMPARE(m_session.comPort, 2);
    QCOMPARE(swatch(dialog.get()), kGreen);
}

// How a box is toggled: the mouse on its indicator, the space key, a screen reader's Toggle
// action, and the button's own toggle().
enum class Way { Mouse, Space, AccessibleToggle, Toggle };

void tst_dlgSettings::portBoxClicks_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("startPort");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("com1");
    QTest::addColumn<bool>("com2");
    QTest::addColumn<int>("port");
    const std::pair<Way, const char *> ways[] = {{Way::Mouse, "mouse"},
                                                 {Way::Space, "space"},
                                                 {Way::AccessibleToggle, "accessible toggle"},
                                                 {Way::Toggle, "toggle()"}};
    for (const auto &[way, name] : ways) {
        const auto row = [name = name](const char *what) -> QTestData & {
            return QTest::addRow("%s: %s", name, what);
        };
        row("COM2") << way << 1 << QList<int> {2} << false << true << 2;
        row("checked COM1 clears both, port stays 1")
            << way << 1 << QList<int> {1} << false << false << 1;
        row("COM2 then COM1") << way << 1 << QList<int> {2, 1} << true << false << 1;
        row("checked COM2 cleared, port stays 2")
            << way << 2 << QList<int> {2} << false << false << 2;
        row("COM1 cleared, then COM2") << way << 1 << QList<int> {1, 2} << false << true << 2;
        row("COM2 on and off again") << way << 1 << QList<int> {2, 2} << false << false << 2;
        row("COM1 from port 2") << way << 2 << QList<int> {1} << true << false << 1;
    }
}

void tst_dlgSettings::portBoxClicks()
{
    QFETCH(Way, way);
    QFETCH(int, startPort);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, com1);
    QFETCH(bool, com2);
    QFETCH(int, port);
    m_session.comPort = startPort;
    const auto dialog = open();
    dialog->show();
    for (int box : clicks) {
        auto *check = child<QCheckBox>(dialog.get(), box == 1 ? "chkCom1" : "chkCom2");
        switch (way) {
        case Way::Mouse: {
            // on the box itself: the check box takes clicks on its indicator and its text only
            QStyleOptionButton option;
            option.initFrom(check);
            const QRect indicator
                = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
            QTest::mouseClick(check, Qt::LeftButton, {}, indicator.center());
            break;
        }
        case Way::Space:
            check->setFocus();
            QTest::keyClick(check, Qt::Key_Space);
            break;
        case Way::AccessibleToggle: {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(check);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            break;
        }
        case Way::Toggle:
            check->toggle();
            break;
        }
    }
    QCOMPARE(child<QCheckBox>(dialog.get(), "chkCom1")->isChecked(), com1);
    QCOMPARE(child<QCheckBox>(dialog.get(), "chkCom2")->isChecked(), com2);
    QCOMPARE(m_session.comPort, port);
}

void tst_dlgSettings::cancelAfterCom2KeepsPort2()
{
    const auto dialog = open();
    child<QCheckBox>(dialog.get(), "chkCom2")->click();
    child<QPushButton>(dialog.get(), "CancelButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(m_session.comPort, 2);
    // the next opening shows the port in use
    const auto again = open();
    QVERIFY(child<QCheckBox>(again.get(), "chkCom2")->isChecked());
}

void tst_dlgSettings::okAppliesThePickedColour()
{
    const auto dialog = open();
    m_prompts.colours.enqueue(kBlue);
    child<QPushButton>(dialog.get(), "ButtBackColor")->click();
    QCOMPARE(swatch(dialog.get()), kBlue);
    QCOMPARE(m_session.outputBackColor, kBlue);
    // the results window changes only at OK
    QCOMPARE(m_output->backColor, kRed);
    child<QPushButton>(dialog.get(), "OKButton")->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_output->backColor, kBlue);
    QCOMPARE(m_session.outputBackColor, kBlue);
}

void tst_dlgSettings::pickThenCancelAcrossRestarts_data()
{
    // Exit saves the session's colour; the next start gives it to the results window.
    QTest::addColumn<bool>("reopenAndCancel");
    QTest::addColumn<quint32>("nextStart");
    QTest::newRow("pick blue, Cancel, exit: blue next time") << false << quint32(kBlue);
    QTest::newRow("pick blue, Cancel, reopen, Cancel, exit: former colour")
        << true << quint32(kRed);
}

void tst_dlgSettings::pickThenCancelAcrossRestarts()
{
    QFETCH(bool, reopenAndCancel);
    QFETCH(quint32, nextStart);
    {
        const auto dialog = open();
        m_prompts.colours.enqueue(kBlue);
        child<QPushButton>(dialog.get(), "ButtBackColor")->click();
        child<QPushButton>(dialog.get(), "CancelButton")->click();
    }
    QCOMPARE(m_output->backColor, kRed);
    if (reopenAndCancel) {
        const auto dialog = open();
        QCOMPARE(swatch(dialog.get()), kRed);
        child<QPushButton>(dialog.get(), "CancelButton")->click();
    }
    // the next start's results window takes the saved colour
    QCOMPARE(m_session.outputBackColor, nextStart);
}

void tst_dlgSettings::pickerStartsFromThePreviousPick()
{
    {
        const auto dialog = open();
        auto *select = child<QPushButton>(dialog.get(), "ButtBackColor");
        m_prompts.colours.enqueue(kGreen);
        select->click();
        m_prompts.colours.enqueue(kBlue);
        select->click();
        select->click(); // cancelled
        QCOMPARE(swatch(dialog.get()), kBlue);
    }
    // black at the first use, then the colour picked before; a new opening starts again
    const auto dialog = open();
    child<QPushButton>(dialog.get(), "ButtBackColor")->click();
    QCOMPARE(m_prompts.colourDialogs, (QList<quint32> {0, kGreen, kBlue, 0}));
}

void tst_dlgSettings::cancelledPickerChangesNothing()
{
    m_output->backColor = kGreen;
    const auto dialog = open();
    child<QPushButton>(dialog.get(), "ButtBackColor")->click();
    QCOMPARE(m_prompts.colourDialogs.size(), 1);
    QCOMPARE(swatch(dialog.get()), kGreen);
    QCOMPARE(m_session.outputBackColor, kGreen);
    QVERIFY(m_prompts.shown.isEmpty());
}

void tst_dlgSettings::escapeActsAsCancel()
{
    const auto dialog = open();
    dialog->show();
    m_prompts.colours.enqueue(kBlue);
    child<QPushButton>(dialog.get(), "ButtBackColor")->click();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_output->backColor, kRed);
    QCOMPARE(m_session.outputBackColor, kBlue);
}

QTEST_MAIN(tst_dlgSettings)
#include "tst_dlgsettings.moc"
