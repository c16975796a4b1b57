// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/captions.h"

#include <QTest>

class tst_Captions : public QObject
{
    Q_OBJECT
private slots:
    void listingCaptions_data();
    void listingCaptions();
};

void tst_Captions::listingCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("listing");
    QTest::addColumn<bool>("downloadList");
    QTest::newRow("download list") << QStringLiteral("Download list") << true << true;
    QTest::newRow("download list with more") << QStringLiteral("Download list 2") << true << true;
    QTest::newRow("lower case is a document") << QStringLiteral("download list") << false << false;
    QTest::newRow("shorter") << QStringLiteral("Download lis") << false << false;
    QTest::newRow("new document") << QStringLiteral("New Document 1") << false << false;
    QTest::newRow("results window")
        << QStringLiteral("Compiled list -> /src/prog.qzs") << true << false;
    QTest::newRow("compiled list alone") << QStringLiteral("Compiled list") << true << false;
    QTest::newRow("compiled, lower case") << QStringLiteral("compiled list") << false << false;
    QTest::newRow("the name further in") << QStringLiteral(" Compiled list") << false << false;
    QTest::newRow("empty") << QString() << false << false;
}

void tst_Captions::listingCaptions()
{
    QFETCH(QString, caption);
    QTEST(common::isListingCaption(caption), "listing");
    QTEST(common::isDownloadListCaption(caption), "downloadList");
}

QTEST_GUILESS_MAIN(tst_Captions)
#include "tst_captions.moc"
