// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/dlgdout.h"
#include "debug/ui/twips.h"
#include "tests/debug/tabstops.h"
#include "tests/support/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::dlgDOUT;
using debugtest::nextTabStop;

class tst_dlgDOUT : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void ok_data();
    void ok();
    void cancelSendsNothing();
};

void tst_dlgDOUT::layout()
{
    testsupport::ScriptedPrompts prompts;
    dlgDOUT d([](std::int16_t, const QString &) {}, prompts, [](std::chrono::milliseconds) {});
    QCOMPARE(d.objectName(), u"dlgDOUT"_s);
    QCOMPARE(d.size(), debug::twips::rect(&d, 0, 0, 4080, 1455).size());
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    auto *frame = d.findChild<QGroupBox *>(u"Frame1"_s);
    QCOMPARE(frame->geometry(), debug::twips::rect(&d, 120, 120, 3855, 735));
    QVERIFY(frame->title().isEmpty());
    QCOMPARE(d.findChild<QLabel *>(u"Label1"_s)->parentWidget(), frame);
    QCOMPARE(d.findChild<QLabel *>(u"Label1"_s)->text(), u"SET VALUE"_s);
    QCOMPARE(d.cbOptions()->parentWidget(), frame);
    QCOMPARE(d.cbOptions()->geometry(), debug::twips::rect(&d, 1800, 240, 1095, 315));
    QCOMPARE(d.cbOptions()->count(), 2);
    QCOMPARE(d.cbOptions()->itemText(0), u"FALSE"_s);
    QCOMPARE(d.cbOptions()->itemText(1), u"TRUE"_s);
    QCOMPARE(d.OKButton()->geometry(), debug::twips::rect(&d, 480, 960, 855, 375));
    QCOMPARE(d.CancelButton()->geometry(), debug::twips::rect(&d, 2640, 960, 855, 375));
    QCOMPARE(d.OKButton()->text(), u"&OK"_s);
    QCOMPARE(d.CancelButton()->text(), u"&Cancel"_s);
    QCOMPARE(nextTabStop(&d), d.OKButton()); // first in tab order
    QCOMPARE(nextTabStop(d.OKButton()), d.CancelButton());
}

void tst_dlgDOUT::ok_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("FALSE sends 1") << u"18"_s << 0 << 18 << u"1"_s;
    QTest::newRow("TRUE sends 0") << u"18"_s << 1 << 18 << u"0"_s;
    QTest::newRow("digital out 2") << u"34"_s << 1 << 34 << u"0"_s;
}

void tst_dlgDOUT::ok()
{
    QFETCH(QString, tag);
    QFETCH(int, position);
    QFETCH(int, code);
    QFETCH(QString, text);
    testsupport::ScriptedPrompts prompts;
    QStringList events;
    dlgDOUT *dialog = nullptr;
    dlgDOUT d(
        [&](std::int16_t c, const QString &t) { events.append(u"send %1 %2"_s.arg(c).arg(t)); },
        prompts,
        [&](std::chrono::milliseconds ms) {
            events.append(u"delay %1 %2"_s.arg(ms.count())
                              .arg(dialog->isVisible() ? u"open"_s : u"closed"_s));
        });
    dialog = &d;
    d.setTag(tag);
    d.show();
    d.cbOptions()->setCurrentIndex(position);
    QTest::mouseClick(d.OKButton(), Qt::LeftButton);
    // sent, then the wait with the dialog still open, then closed
    QCOMPARE(events, (QStringList {u"send %1 %2"_s.arg(code).arg(text), u"delay 1000 open"_s}));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void tst_dlgDOUT::cancelSendsNothing()
{
    testsupport::ScriptedPrompts prompts;
    int calls = 0;
    int delays = 0;
    dlgDOUT d([&](std::int16_t, const QString &) { ++calls; }, prompts,
              [&](std::chrono::milliseconds) { ++delays; });
    d.setTag(u"18"_s);
    d.show();
    d.CancelButton()->click();
    QCOMPARE(calls, 0);
    QCOMPARE(delays, 0);
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

QTEST_MAIN(tst_dlgDOUT)
#include "tst_dlgdout.moc"
