// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The status bar's code budget, as the user sees it while typing: it follows the active
// document, goes red above 241 bytes, is empty over the results window and a Download list,
// and changes nothing the Compile command owns.
#include "app/ui/codebudgetpanel.h"
#include "app/ui/commandwiring.h"
#include "compiler/ui/frmoutput.h"
#include "tests/app/mainwindowfixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

class tst_CodeBudgetPanel : public QObject
{
    Q_OBJECT
private slots:
    void countsWhileTyping();
    void emptyWhenNoDocumentIsActive();
    void sitsLeftOfTheDate();
};

void tst_CodeBudgetPanel::countsWhileTyping()
{
    apptest::MainWindowFixture fixture;
    app::frmMain &main = fixture.start(app::wireCommands);
    main.menuItem(u"mnuFileNew"_s)->trigger();
    app::CodeBudgetPanel *panel = main.codeBudget();
    QCOMPARE(panel->text(), u"0 / 241 bytes"_s);
    const QByteArray imageBefore = main.image().frameBytes();
    const QString resultsBefore = main.outputWindow()->rtfText()->toPlainText();
    main.setStatusText(u"untouched"_s);

    auto *box = main.activeChild()->widget()->findChild<QTextEdit *>(u"rtfText"_s);
    QTest::keyClicks(box, u"LDK 2,5"_s);
    // put off while the keys come, counted soon after the last one
    QVERIFY(panel->isPending());
    QTRY_COMPARE_WITH_TIMEOUT(panel->text(), u"6 / 241 bytes"_s, 1000);
    QTest::keyClicks(box, u" MUL STOP"_s);
    QTRY_COMPARE_WITH_TIMEOUT(panel->text(), u"8 / 241 bytes"_s, 1000);
    QVERIFY(panel->styleSheet().isEmpty());

    // 49 numbers and STOP: 246 bytes, red
    QString large;
    for (int i = 0; i < 49; ++i)
        large += u"1\n"_s;
    box->setPlainText(large + u"STOP"_s);
    QTRY_COMPARE_WITH_TIMEOUT(panel->text(), u"246 / 241 bytes"_s, 1000);
    QVERIFY(panel->styleSheet().contains(u"red"));

    QCOMPARE(main.image().frameBytes(), imageBefore);
    QCOMPARE(main.outputWindow()->rtfText()->toPlainText(), resultsBefore);
    QCOMPARE(main.statusText(), u"untouched"_s);
    QVERIFY(!QFile::exists(fixture.path(u"QZ300VB.log")));
}

void tst_CodeBudgetPanel::emptyWhenNoDocumentIsActive()
{
    apptest::MainWindowFixture fixture;
    app::frmMain &main = fixture.start(app::wireCommands);
    app::CodeBudgetPanel *panel = main.codeBudget();
    QCOMPARE(panel->text(), QString());
    main.menuItem(u"mnuFileNew"_s)->trigger();
    QMdiSubWindow *document = main.activeChild();
    QCOMPARE(panel->text(), u"0 / 241 bytes"_s);

    main.mdiArea()->setActiveSubWindow(main.outputSubWindow());
    QCOMPARE(panel->text(), QString());
    QCOMPARE(panel->bytes(), -1);
    main.mdiArea()->setActiveSubWindow(document);
    QCOMPARE(panel->text(), u"0 / 241 bytes"_s);
    // a listing of the device's program is not compiled, so not counted
    document->widget()->setWindowTitle(u"Download list"_s);
    document->widget()->findChild<QTextEdit *>(u"rtfText"_s)->setPlainText(u"STOP"_s);
    QTRY_COMPARE_WITH_TIMEOUT(panel->text(), QString(), 1000);
    document->close();
    QTRY_COMPARE_WITH_TIMEOUT(panel->text(), QString(), 1000);
}

void tst_CodeBudgetPanel::sitsLeftOfTheDate()
{
    apptest::MainWindowFixture fixture;
    app::frmMain &main = fixture.start(app::wireCommands);
    const QWidget *date = main.statusBar()->findChild<QWidget *>(u"sbStatusBarDate"_s);
    const QWidget *text = main.statusBar()->findChild<QWidget *>(u"sbStatusBarText"_s);
    QVERIFY(date && text);
    main.menuItem(u"mnuFileNew"_s)->trigger();
    QTRY_VERIFY(main.codeBudget()->geometry().right() < date->geometry().left());
    QVERIFY(main.codeBudget()->geometry().left() > text->geometry().left());
}

QTEST_MAIN(tst_CodeBudgetPanel)
#include "tst_codebudgetpanel.moc"
