// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/debugmonitor.h"
#include "debug/ui/dlgdout.h"
#include "debug/ui/dlgsetvalue.h"
#include "debug/ui/frmdebug.h"
#include "debug/ui/twips.h"
#include "tests/debug/debugwindowrig.h"

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::frmDebug;
using Rig = debugtest::DebugWindowRig;

namespace {

bool isGrey(const QLineEdit *field)
{
    return field->styleSheet().contains(u"color: gray"_s);
}

bool hasRedFrame(const QLineEdit *field)
{
    return field->styleSheet().contains(u"border: 2px solid #d00000"_s);
}

QStringList labelTexts(const QWidget *w)
{
    QStringList texts;
    for (const QLabel *l : w->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        texts.append(l->text());
    return texts;
}

} // namespace

class tst_frmDebug : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void screenReaderAndKeyboard();
    void loadOpensThePortAndPolls();
    void showingAgainChangesNothing();
    void portThatCannotBeOpened();
    void setAnalogOutPassesCaptionAndCode_data();
    void setAnalogOutPassesCaptionAndCode();
    void setDigitalOutPreselects_data();
    void setDigitalOutPreselects();
    void tenMilliampsReadBack();
    void digitalOutputSwitches();
    void notNumericIsSaid();
    void closeButtonFreesThePort();
    void closeBoxFreesThePort();
    void deviceGoneIsShownAndThePollStops();
    void silentDeviceTurnsFieldsStaleThenFailed();
    void fieldsGoStaleWithThePollStopped();
};

void tst_frmDebug::layout()
{
    Rig rig;
    frmDebug *w = rig.window;
    QCOMPARE(w->objectName(), u"frmDebug"_s);
    QCOMPARE(w->windowTitle(), u"QZ300 REGISTERS, INPUTS AND OUTPUTS"_s);
    QVERIFY(w->isWindow());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // the specified 7665 x 4320, grown by the statistics line below it
    QCOMPARE(w->size(), debug::twips::rect(w, 0, 0, 7665, 4320 + 285).size());
    QCOMPARE(w->minimumSize(), w->maximumSize());

    // field index, left, top (twips)
    const int fields[][3] = {{0, 1680, 480},   {12, 3240, 480},  {6, 6360, 480},  {3, 1680, 1560},
                             {15, 3240, 1560}, {9, 6360, 1560},  {5, 1680, 2280}, {17, 3240, 2280},
                             {11, 6360, 2280}, {18, 1680, 2640}, {19, 1680, 3000}};
    for (const auto &f : fields)
        QCOMPARE(w->txtDataField(f[0])->geometry(), debug::twips::rect(w, f[1], f[2], 1095, 285));
    const QList<QLineEdit *> all = w->findChildren<QLineEdit *>(u"txtDataField"_s);
    QCOMPARE(all.size(), 20);
    for (int i = 0; i < 20; ++i) {
        QCOMPARE(all.at(i)->property("index").toInt(), i);
        QVERIFY(all.at(i)->text().isEmpty());
    }

    const QStringList labels = labelTexts(w);
    for (const char16_t *text : {u"Current (mA)", u"ANALOG IN 1", u"ANALOG OUT 2", u"REGISTER 4",
                                 u"DIGITAL IN 2", u"DIGITAL OUT 1", u"DIGITAL OUT 2"})
        QVERIFY2(labels.contains(QString::fromUtf16(text)), qPrintable(QString::fromUtf16(text)));
    QCOMPARE(labels.count(u"mA"_s), 6);
    QCOMPARE(labels.count(u"Value"_s), 2);

    QCOMPARE(w->buttSet(0)->text(), u"SET"_s);
    QCOMPARE(w->buttSet(0)->toolTip(), u"Set Analog Out 1"_s);
    QCOMPARE(w->buttSet(1)->toolTip(), u"Set Analog Out 2"_s);
    QCOMPARE(w->buttSetDO(0)->toolTip(), u"Set Digital Out 1"_s);
    QCOMPARE(w->buttSetDO(1)->toolTip(), u"Set Digital Out 2"_s);
    QCOMPARE(w->buttSet(1)->geometry(), debug::twips::rect(w, 4440, 2280, 495, 255));
    QCOMPARE(w->buttSetDO(1)->geometry(), debug::twips::rect(w, 2880, 3000, 495, 255));
    QCOMPARE(w->ButtClose()->text(), u"&Close"_s);
    QCOMPARE(w->ButtClose()->toolTip(), u"Close Debug Window"_s);
    QCOMPARE(w->ButtClose()->geometry(), debug::twips::rect(w, 3480, 3600, 1095, 375));
    // along the bottom edge, below the statistics line
    QCOMPARE(w->findChild<QStatusBar *>(u"StatusBar1"_s)->geometry(),
             debug::twips::rect(w, 0, 4065 + 285, 7665, 255));

    // the additions: "Trend" beside "&Close", the statistics where the status bar was; neither
    // covers any other control
    QCOMPARE(w->ButtTrend()->text(), u"&Trend"_s);
    QCOMPARE(w->ButtTrend()->geometry(), debug::twips::rect(w, 4680, 3600, 1095, 375));
    QCOMPARE(w->statisticsLine()->geometry(), debug::twips::rect(w, 240, 4065, 7665 - 480, 285));
    for (QWidget *added :
         {static_cast<QWidget *>(w->ButtTrend()), static_cast<QWidget *>(w->statisticsLine())}) {
        for (QWidget *other : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != added && other->isVisibleTo(w))
                QVERIFY2(!other->geometry().intersects(added->geometry()),
                         qPrintable(other->objectName() + u' ' + added->objectName()));
        }
    }

    const QFont font = w->buttSet(0)->font();
    QVERIFY(font.bold());
    QCOMPARE(font.pointSizeF(), 8.25);
    QCOMPARE(font.families().first(), u"Tahoma"_s);
    QCOMPARE(font.styleHint(), QFont::SansSerif);
}

// What a screen reader says of the window and its controls, and where Tab goes.
void tst_frmDebug::screenReaderAndKeyboard()
{
    Rig rig;
    frmDebug *w = rig.window;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(w);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"QZ300 REGISTERS, INPUTS AND OUTPUTS"_s);

    // field index, the name it is read out by
    const std::pair<int, const char16_t *> names[] = {
        {0, u"Analog in 1, current (mA)"}, {12, u"Analog in 1, value"},
        {3, u"Analog in 4, current (mA)"}, {4, u"Analog out 1, current (mA)"},
        {17, u"Analog out 2, value"},      {6, u"Register 1, value"},
        {7, u"Register 2, value"},         {10, u"Digital in 1, value"},
        {18, u"Digital out 1, value"},     {19, u"Digital out 2, value"},
    };
    for (const auto &[index, name] : names) {
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(w->txtDataField(index));
        QVERIFY(field);
        QCOMPARE(field->text(QAccessible::Name), QString::fromUtf16(name));
    }
    QSet<QString> distinct;
    for (int i = 0; i < 20; ++i)
        distinct.insert(w->txtDataField(i)->accessibleName());
    QCOMPARE(distinct.size(), 20);

    QCOMPARE(w->buttSet(0)->accessibleName(), u"Set analog out 1"_s);
    QCOMPARE(w->buttSet(1)->accessibleName(), u"Set analog out 2"_s);
    QCOMPARE(w->buttSetDO(0)->accessibleName(), u"Set digital out 1"_s);
    QCOMPARE(w->buttSetDO(1)->accessibleName(), u"Set digital out 2"_s);

    // Tab visits every field (read-only: nothing can be typed) as well as the buttons
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->txtDataField(0)->setFocus();
    QSet<QWidget *> visited;
    for (int i = 0; i < 40; ++i) {
        visited.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (int i = 0; i < 20; ++i)
        QVERIFY2(visited.contains(w->txtDataField(i)), qPrintable(QString::number(i)));
    QVERIFY(visited.contains(w->buttSetDO(1)));
    QVERIFY(visited.contains(w->ButtClose()));
    QTest::keyClicks(w->txtDataField(0), u"12"_s);
    QVERIFY(w->txtDataField(0)->text().isEmpty());
}

void tst_frmDebug::loadOpensThePortAndPolls()
{
    Rig rig;
    QVERIFY(!rig.window->isLoaded());
    rig.load();
    QVERIFY(rig.window->isVisible());
    QCOMPARE(rig.channel->opens.size(), 1);
    QCOMPARE(rig.channel->opens.first().devicePath, u"/dev/pts/41"_s);
    QCOMPARE(rig.channel->writes.size(), 1); // the request for channel 0
    QVERIFY(rig.window->monitor()->isTimerEnabled());
    rig.tick(14);
    for (int i = 0; i < 20; ++i)
        QVERIFY(!rig.window->txtDataField(i)->text().isEmpty());
    QCOMPARE(rig.window->statusText(), u"read  digital out 2  OK"_s);
    QCOMPARE(rig.window->txtDataField(16)->text(), u"0.000"_s); // analog out 1, never written
    QCOMPARE(rig.window->txtDataField(18)->text(), u"FALSE"_s);
}

void tst_frmDebug::showingAgainChangesNothing()
{
    Rig rig;
    rig.load();
    rig.tick(3);
    const qsizetype writes = rig.channel->writes.size();
    rig.window->showWindow();
    QCOMPARE(rig.channel->opens.size(), 1);
    QCOMPARE(rig.channel->writes.size(), writes);
    QCOMPARE(rig.window->monitor()->CurrentChannel(), 3);
}

void tst_frmDebug::portThatCannotBeOpened()
{
    Rig rig;
    rig.openResult = devicelink::ChannelError::Busy;
    rig.window->showWindow();
    QCOMPARE(rig.failures.size(), 1);
    QCOMPARE(rig.failures.first().first, devicelink::ChannelError::Busy);
    QCOMPARE(rig.failures.first().second, u"Permission denied"_s);
    QVERIFY(rig.window->isVisible());
    QVERIFY(!rig.window->monitor()->isTimerEnabled());
    QVERIFY(rig.channel->writes.isEmpty());
    QCOMPARE(rig.window->statusText(), u"Permission denied"_s);
    // a SET dialog does not start a poll on the closed port
    rig.window->buttSet(0)->click();
    QVERIFY(!rig.window->monitor()->isTimerEnabled());
}

void tst_frmDebug::setAnalogOutPassesCaptionAndCode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    QTest::newRow("analog out 1") << 0 << u"Set analog out 1"_s << u"17"_s;
    QTest::newRow("analog out 2") << 1 << u"Set analog out 2"_s << u"33"_s;
}

void tst_frmDebug::setAnalogOutPassesCaptionAndCode()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    Rig rig;
    rig.load();
    QString seenTag;
    rig.answer = [&](QDialog &dialog) {
        seenTag = qobject_cast<debug::dlgSetValue *>(&dialog)->tag();
        return int(QDialog::Rejected);
    };
    const qsizetype writes = rig.channel->writes.size();
    rig.window->buttSet(index)->click();
    QCOMPARE(rig.dialogs, QStringList {caption});
    QCOMPARE(seenTag, tag);
    QCOMPARE(rig.pollWhileOpen, QList<bool> {false}); // suspended while open
    QVERIFY(rig.window->monitor()->isTimerEnabled()); // and on again after
    QCOMPARE(rig.channel->writes.size(), writes); // Cancel sent nothing
}

void tst_frmDebug::setDigitalOutPreselects_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    QTest::newRow("TRUE") << 0 << u"TRUE"_s << 1 << u"Set digital out 1"_s << u"18"_s;
    QTest::newRow("FALSE") << 0 << u"FALSE"_s << 0 << u"Set digital out 1"_s << u"18"_s;
    QTest::newRow("empty") << 1 << QString() << 0 << u"Set digital out 2"_s << u"34"_s;
    QTest::newRow("not exactly TRUE") << 1 << u"true"_s << 0 << u"Set digital out 2"_s << u"34"_s;
}

void tst_frmDebug::setDigitalOutPreselects()
{
    QFETCH(int, index);
    QFETCH(QString, field);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    Rig rig;
    rig.load();
    rig.window->txtDataField(18 + index)->setText(field);
    int seen = -1;
    QString seenTag;
    rig.answer = [&](QDialog &dialog) {
        auto *d = qobject_cast<debug::dlgDOUT *>(&dialog);
        seen = d->cbOptions()->currentIndex();
        seenTag = d->tag();
        return int(QDialog::Rejected);
    };
    rig.window->buttSetDO(index)->click();
    QCOMPARE(seen, position);
    QCOMPARE(rig.dialogs, QStringList {caption});
    QCOMPARE(seenTag, tag);
    QCOMPARE(rig.pollWhileOpen, QList<bool> {false});
    QVERIFY(rig.delays.isEmpty());
}

void tst_frmDebug::tenMilliampsReadBack()
{
    Rig rig;
    rig.load();
    rig.answer = [](QDialog &dialog) {
        auto *d = qobject_cast<debug::dlgSetValue *>(&dialog);
        d->txtMA()->setText(u"10"_s);
        d->buttOK()->click();
        return d->result();
    };
    rig.window->buttSet(0)->click();
    QCOMPARE(rig.channel->writes.last().toHex(' '),
             QByteArray("10 02 04 ff 11 00 00 00 3f 01 53 10 03"));
    QVERIFY(rig.window->monitor()->isTimerEnabled());
    rig.tick(15);
    QCOMPARE(rig.window->txtDataField(16)->text(), u"0.500"_s);
    QCOMPARE(rig.window->txtDataField(4)->text(), u"10.000"_s);
    QVERIFY(rig.prompts.shown.isEmpty());
}

void tst_frmDebug::digitalOutputSwitches()
{
    Rig rig;
    rig.load();
    rig.tick(14);
    QCOMPARE(rig.window->txtDataField(19)->text(), u"FALSE"_s);
    rig.answer = [](QDialog &dialog) {
        auto *d = qobject_cast<debug::dlgDOUT *>(&dialog);
        d->cbOptions()->setCurrentIndex(1); // "TRUE"
        d->OKButton()->click();
        return d->result();
    };
    rig.window->buttSetDO(1)->click();
    // "TRUE" sends 0 to digital out 2 (0x22), then the dialog waits 1000 ms before closing
    QCOMPARE(rig.channel->writes.last().toHex(' '),
             QByteArray("10 02 04 ff 22 00 00 00 00 01 25 10 03"));
    QCOMPARE(rig.delays, QList<int> {1000});
    QCOMPARE(rig.writesAtDelay, rig.channel->writes.size());
    rig.tick(15);
    QCOMPARE(rig.window->txtDataField(19)->text(), u"TRUE"_s);
}

void tst_frmDebug::notNumericIsSaid()
{
    Rig rig;
    rig.load();
    bool closed = false;
    rig.answer = [&](QDialog &dialog) {
        auto *d = qobject_cast<debug::dlgSetValue *>(&dialog);
        d->txtValue()->setText(u"abc"_s);
        d->buttOK()->click();
        closed = d->result() == QDialog::Accepted;
        return d->result();
    };
    const qsizetype writes = rig.channel->writes.size();
    rig.window->buttSet(1)->click();
    QCOMPARE(rig.prompts.texts(), QStringList {u"Value is not numeric"_s});
    QCOMPARE(rig.prompts.shown.first().message.icon, common::Icon::Critical);
    QVERIFY(rig.prompts.shown.first().message.caption.isEmpty()); // the executable's name
    QVERIFY(closed);
    QCOMPARE(rig.channel->writes.size(), writes);
}

void tst_frmDebug::closeButtonFreesThePort()
{
    Rig rig;
    rig.load();
    rig.tick(2);
    QPointer<testsupport::MemoryChannel> channel = rig.channel;
    rig.window->ButtClose()->click();
    QVERIFY(!channel->isOpen());
    QVERIFY(!rig.window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rig.window.isNull()); // unloaded
    QVERIFY(channel.isNull());
}

void tst_frmDebug::closeBoxFreesThePort()
{
    Rig rig;
    rig.load();
    QPointer<testsupport::MemoryChannel> channel = rig.channel;
    rig.window->close();
    QVERIFY(!channel->isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rig.window.isNull());
}

void tst_frmDebug::deviceGoneIsShownAndThePollStops()
{
    Rig rig;
    rig.load();
    rig.tick(3);
    rig.channel->fail(u"/dev/pts/41: Input/output error"_s);
    // the system's description, not a poll that goes on asking nobody
    QCOMPARE(rig.window->statusText(), u"/dev/pts/41: Input/output error"_s);
    QVERIFY(!rig.window->monitor()->isTimerEnabled());
    QVERIFY(!rig.channel->isOpen());
    QVERIFY(rig.window->isVisible());
    QVERIFY(rig.prompts.shown.isEmpty());
    QCOMPARE(rig.window->txtDataField(0)->text().isEmpty(), false); // the last values stay

    // still usable: a SET dialog opens and closes, and the poll stays off
    rig.window->buttSet(0)->click();
    QCOMPARE(rig.dialogs.size(), 1);
    QVERIFY(!rig.window->monitor()->isTimerEnabled());

    // closed and shown again, it tries the port anew and polls
    QPointer<testsupport::MemoryChannel> first = rig.channel;
    rig.reopen();
    QVERIFY(rig.channel != first);
    QCOMPARE(rig.channel->opens.size(), 1);
    QVERIFY(rig.window->monitor()->isTimerEnabled());
    rig.tick();
    QCOMPARE(rig.window->statusText(), u"read  analog in 1  OK"_s);
}

void tst_frmDebug::silentDeviceTurnsFieldsStaleThenFailed()
{
    Rig rig;
    rig.load();
    frmDebug *w = rig.window;
    rig.tick(14 * 2 + 1); // two passes, and channel 0 of the third
    for (int f = 0; f < debug::kFieldCount; ++f) {
        QVERIFY(!isGrey(w->txtDataField(f)));
        QVERIFY(!hasRedFrame(w->txtDataField(f)));
        QVERIFY(w->txtDataField(f)->toolTip().isEmpty());
    }
    QCOMPARE(w->statisticsLine()->text(),
             u"pass 1.40 s   replies 29   retries 0   failures 0   lost replies 0"_s);

    // from here nothing answers. The simulated device answers each request as it is written,
    // and the request for channel 1 is out already: the first unanswered one is channel 2's, at
    // tick 30. Each channel k from 2 on was last read at tick 15 + k and fails at tick 24 + 6k,
    // after its sixth ask; a value is stale after two passes of 1.4 s, 28 ticks.
    rig.silent = true;
    rig.tick(56 - 29);
    // analog in 3 failed at tick 36: red frame, grey, the status text and when it was read
    for (int f : {2, 14}) {
        QVERIFY(hasRedFrame(w->txtDataField(f)));
        QVERIFY(isGrey(w->txtDataField(f)));
        QCOMPARE(w->txtDataField(f)->toolTip(),
                 u"ERROR:Unable to read analog in 3\nlast read 3 s ago"_s);
    }
    // register 2, read at tick 22, is stale and not failed yet
    QVERIFY(isGrey(w->txtDataField(7)));
    QVERIFY(!hasRedFrame(w->txtDataField(7)));
    QCOMPARE(w->txtDataField(7)->toolTip(), u"last read 3 s ago"_s);
    QCOMPARE(w->txtDataField(7)->accessibleDescription(), u"last read 3 s ago"_s);
    // digital out 2, read at tick 28, is just not stale; analog in 1, read at 29, neither
    for (int f : {19, 0}) {
        QVERIFY(!isGrey(w->txtDataField(f)));
        QVERIFY(w->txtDataField(f)->toolTip().isEmpty());
    }
    // the fields keep their last values
    QVERIFY(!w->txtDataField(14)->text().isEmpty());
    // the line is drawn the moment a failure is counted, not only when it is next due
    const auto *drawn = w->findChild<QLabel *>(u"lblStatistics"_s);
    QVERIFY2(drawn->text().contains(u"failures 4 "_s), qPrintable(drawn->text()));
    QCOMPARE(w->statisticsLine()->text(),
             u"pass 1.40 s   replies 30   retries 22   failures 4   lost replies 0"_s);

    // every channel has failed
    rig.tick(14 * 6);
    for (int f = 0; f < debug::kFieldCount; ++f)
        QVERIFY2(hasRedFrame(w->txtDataField(f)), qPrintable(QString::number(f)));
    // each channel once, and channels 2 to 5 a second time
    QVERIFY(w->statisticsLine()->text().contains(u"failures 18"_s));

    // the device answers again: every mark goes with the next pass
    rig.silent = false;
    rig.tick(1 + 14 + 14);
    for (int f = 0; f < debug::kFieldCount; ++f) {
        QVERIFY2(!isGrey(w->txtDataField(f)), qPrintable(QString::number(f)));
        QVERIFY(!hasRedFrame(w->txtDataField(f)));
        QVERIFY(w->txtDataField(f)->toolTip().isEmpty());
    }
    QVERIFY(w->statisticsLine()->text().startsWith(u"pass 1.40 s"_s));
}

void tst_frmDebug::fieldsGoStaleWithThePollStopped()
{
    Rig rig;
    rig.load();
    rig.tick(14);
    rig.channel->fail(u"/dev/pts/41: Input/output error"_s);
    // no more ticks: the window's own timer brings the marks
    rig.clock += 10'000;
    rig.window->refreshMarks();
    for (int f = 0; f < debug::kFieldCount; ++f) {
        QVERIFY(isGrey(rig.window->txtDataField(f)));
        QVERIFY(!hasRedFrame(rig.window->txtDataField(f)));
    }
    QCOMPARE(rig.window->txtDataField(19)->toolTip(), u"last read 10 s ago"_s);
}

QTEST_MAIN(tst_frmDebug)
#include "tst_frmdebug.moc"
