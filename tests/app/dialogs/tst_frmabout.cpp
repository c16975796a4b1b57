// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/dialogs/frmabout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_frmAbout : public QObject
{
    Q_OBJECT
private slots:
    void aboutTwiceShowsTheSameLines();
};

void tst_frmAbout::aboutTwiceShowsTheSameLines()
{
    QWidget owner;
    owner.show();
    for (int opening = 0; opening < 2; ++opening) {
        QStringList seen;
        bool modal = false;
        // answered from inside the modal loop, as a user would: read the lines, press OK
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            modal = box->isModal() && box->parentWidget() == &owner;
            seen << box->windowTitle();
            for (const char *name : {"lblTitle", "lblVersion", "lblCopyr"})
                seen << box->findChild<QLabel *>(QString::fromLatin1(name))->text();
            box->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        // a box that never came up must not hang the test
        app::frmAbout about(&owner);
        QTimer::singleShot(5000, &about, &QDialog::reject);
        QCOMPARE(about.exec(), int(QDialog::Accepted));
        QVERIFY(!about.isVisible());
        QVERIFY(modal);
        QCOMPARE(
            seen,
            (QStringList {QStringLiteral("About QZ300"), QStringLiteral("QZ300 programming tool"),
                          QStringLiteral("Version 1.0.4"),
                          QStringLiteral("Copyright \u00A9 2026 QZ300 tool developers")}));
    }
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmabout.moc"
