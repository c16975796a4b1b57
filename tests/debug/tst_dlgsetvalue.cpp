// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/dlgsetvalue.h"
#include "debug/ui/twips.h"
#include "tests/debug/tabstops.h"
#include "tests/support/scriptedprompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using debug::dlgSetValue;

using debugtest::nextTabStop;

namespace {

struct Sent
{
    int code;
    QString text;
    bool operator==(const Sent &) const = default;
};

// The dialog for analog out 1 in the C locale, shown, counting the values it sends.
struct CountingDialog
{
    CountingDialog()
    {
        dialog.setTag(u"17"_s);
        dialog.show();
    }

    testsupport::ScriptedPrompts prompts;
    int calls = 0;
    dlgSetValue dialog {[this](std::int16_t, const QString &) { ++calls; }, prompts, QLocale::c()};
};

} // namespace

class tst_dlgSetValue : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void ok_data();
    void ok();
    void failureKeepsTheDialogOpen();
    void cancelSendsNothing();
};

void tst_dlgSetValue::layout()
{
    testsupport::ScriptedPrompts prompts;
    dlgSetValue d([](std::int16_t, const QString &) {}, prompts, QLocale::c());
    QCOMPARE(d.objectName(), u"dlgSetValue"_s);
    QCOMPARE(d.size(), debug::twips::rect(&d, 0, 0, 3915, 1620).size());
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QCOMPARE(d.findChild<QLabel *>(u"Label1"_s)->text(), u"Value"_s);
    QCOMPARE(d.findChild<QLabel *>(u"Label2"_s)->text(), u"Value (mA)"_s);
    QCOMPARE(d.txtValue()->geometry(), debug::twips::rect(&d, 1800, 120, 1575, 375));
    QCOMPARE(d.txtMA()->geometry(), debug::twips::rect(&d, 1800, 600, 1575, 375));
    QCOMPARE(d.buttOK()->geometry(), debug::twips::rect(&d, 600, 1080, 975, 375));
    QCOMPARE(d.Command1()->geometry(), debug::twips::rect(&d, 2400, 1080, 975, 375));
    QCOMPARE(d.buttOK()->text(), u"&OK"_s);
    QCOMPARE(d.Command1()->text(), u"&Cancel"_s);
    QVERIFY(d.txtValue()->text().isEmpty() && d.txtMA()->text().isEmpty());
    QCOMPARE(nextTabStop(&d), d.txtValue()); // first in tab order
    QCOMPARE(nextTabStop(d.txtValue()), d.txtMA());
    QCOMPARE(d.txtValue()->font().pointSizeF(), 9.75);
    QVERIFY(d.buttOK()->font().bold());
}

// The dialog's worked cases, under a comma locale and under a point locale.
void tst_dlgSetValue::ok_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("milliamps");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QList<Sent>>("sent");
    QTest::newRow("value 0.5") << u"17"_s << u"0.5"_s << QString() << true
                               << QList<Sent> {{17, u"0.5"_s}};
    QTest::newRow("10 mA, comma") << u"17"_s << QString() << u"10"_s << true
                                  << QList<Sent> {{17, u"0,5"_s}};
    QTest::newRow("10 mA, point") << u"17"_s << QString() << u"10"_s << false
                                  << QList<Sent> {{17, u"0.5"_s}};
    QTest::newRow("7.5 mA typed with a point, comma")
        << u"17"_s << QString() << u"7.5"_s << true << QList<Sent> {{17, u"0,375"_s}};
    QTest::newRow("value wins") << u"33"_s << u"1"_s << u"4"_s << true
                                << QList<Sent> {{33, u"1"_s}};
    QTest::newRow("value letters go on")
        << u"17"_s << u"abc"_s << QString() << true << QList<Sent> {{17, u"abc"_s}};
    QTest::newRow("both empty") << u"17"_s << QString() << QString() << true << QList<Sent> {};
}

void tst_dlgSetValue::ok()
{
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QFETCH(QString, milliamps);
    QFETCH(bool, comma);
    QFETCH(QList<Sent>, sent);
    testsupport::ScriptedPrompts prompts;
    QList<Sent> calls;
    dlgSetValue d(
        [&](std::int16_t code, const QString &text) {
            calls.append({code, text});
        },
        prompts, comma ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale(QLocale::English));
    d.setWindowTitle(u"Set analog out 1"_s);
    d.setTag(tag);
    d.show();
    d.txtValue()->setText(value);
    d.txtMA()->setText(milliamps);
    QTest::mouseClick(d.buttOK(), Qt::LeftButton);
    QCOMPARE(calls, sent);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(prompts.shown.isEmpty());
    // the boxes are neither cleared nor filled from each other
    QCOMPARE(d.txtValue()->text(), value);
    QCOMPARE(d.txtMA()->text(), milliamps);
}

void tst_dlgSetValue::failureKeepsTheDialogOpen()
{
    CountingDialog c;
    c.dialog.txtMA()->setText(u"ten"_s);
    c.dialog.buttOK()->click();
    QCOMPARE(c.calls, 0);
    QVERIFY(c.dialog.isVisible());
    QCOMPARE(c.prompts.texts(), QStringList {u"Type mismatch"_s});
    QCOMPARE(c.prompts.shown.first().message.icon, common::Icon::Critical);
    // corrected, it goes
    c.dialog.txtMA()->setText(u"20"_s);
    c.dialog.buttOK()->click();
    QCOMPARE(c.calls, 1);
    QVERIFY(!c.dialog.isVisible());
}

void tst_dlgSetValue::cancelSendsNothing()
{
    CountingDialog c;
    c.dialog.txtValue()->setText(u"0.5"_s);
    c.dialog.Command1()->click();
    QCOMPARE(c.calls, 0);
    QCOMPARE(c.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!c.dialog.isVisible());
}

QTEST_MAIN(tst_dlgSetValue)
#include "tst_dlgsetvalue.moc"
