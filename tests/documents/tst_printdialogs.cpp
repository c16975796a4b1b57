// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/print/printdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

class tst_PrintDialogs : public QObject
{
    Q_OBJECT
private slots:
    void noPageRange_data();
    void noPageRange();
};

void tst_PrintDialogs::noPageRange_data()
{
    QTest::addColumn<bool>("selection");
    QTest::newRow("whole text") << false;
    QTest::newRow("with a selection") << true;
}

// A text is printed whole or as its selection: the dialog offers no pages to choose.
void tst_PrintDialogs::noPageRange()
{
    QFETCH(bool, selection);
    QStringList offered;
    bool seen = false;
    QTimer::singleShot(200, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                 "printCurrentPage"}) {
            auto *control = dialog->findChild<QWidget *>(QLatin1String(name));
            if (control && (control->isEnabled() || !control->isHidden()))
                offered.append(QLatin1String(name));
        }
        dialog->reject();
    });
    QPrinter printer;
    documents::WidgetPrintDialogs dialogs(nullptr);
    QVERIFY(!dialogs.choosePrinter(printer, QStringLiteral("Stampa"), selection));
    QVERIFY(seen);
    QCOMPARE(offered, QStringList());
    QCOMPARE(printer.printRange() == QPrinter::Selection, selection);
}

QTEST_MAIN(tst_PrintDialogs)
#include "tst_printdialogs.moc"
