// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/documentformat.h"
#include "documents/core/fileerrors.h"
#include "documents/core/filenames.h"

#include <cerrno>

#include <QTest>

using common::LineEnding;
using common::TextEncoding;

Q_DECLARE_METATYPE(common::TextEncoding)
Q_DECLARE_METATYPE(common::LineEnding)

// The pure helpers of the file commands: file titles and folders, error numbers, save encoding.
class tst_FileNames : public QObject
{
    Q_OBJECT
private slots:
    void titleAndFolder_data();
    void titleAndFolder();
    void errorNumbers_data();
    void errorNumbers();
    void formattedNumbers_data();
    void formattedNumbers();
    void saveEncoding_data();
    void saveEncoding();
};

void tst_FileNames::titleAndFolder_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::newRow("file in a folder keeps the final separator")
        << QStringLiteral("/src/PROG1.TXT") << QStringLiteral("PROG1.TXT")
        << QStringLiteral("/src/");
    QTest::newRow("file at the root")
        << QStringLiteral("/a.txt") << QStringLiteral("a.txt") << QStringLiteral("/");
    QTest::newRow("bare title") << QStringLiteral("a.txt") << QStringLiteral("a.txt") << QString();
    QTest::newRow("name ending in a separator")
        << QStringLiteral("/src/") << QString() << QStringLiteral("/src/");
    QTest::newRow("blanks and dots")
        << QStringLiteral("/my dir/v1.0/x y.qzs") << QStringLiteral("x y.qzs")
        << QStringLiteral("/my dir/v1.0/");
}

void tst_FileNames::titleAndFolder()
{
    QFETCH(QString, fullName);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QCOMPARE(documents::fileTitle(fullName), title);
    QCOMPARE(documents::folderOf(fullName), folder);
    QCOMPARE(documents::folderOf(fullName) + documents::fileTitle(fullName), fullName);
}

void tst_FileNames::errorNumbers_data()
{
    QTest::addColumn<int>("errnoValue");
    QTest::addColumn<int>("number");
    // the platform's error numbers for the system's codes
    QTest::newRow("EACCES") << EACCES << 70;
    QTest::newRow("EPERM") << EPERM << 70;
    QTest::newRow("ENOENT") << ENOENT << 53;
    QTest::newRow("ENOSPC") << ENOSPC << 61;
    QTest::newRow("EDQUOT") << EDQUOT << 61;
    QTest::newRow("EIO") << EIO << 57;
    QTest::newRow("ENOMEDIUM: disk not ready") << ENOMEDIUM << 71;
    QTest::newRow("ENXIO: device unavailable") << ENXIO << 68;
    QTest::newRow("ENODEV: device unavailable") << ENODEV << 68;
    QTest::newRow("EROFS") << EROFS << 75;
    QTest::newRow("ENOTDIR") << ENOTDIR << 76;
    QTest::newRow("EMFILE") << EMFILE << 67;
    // codes without a number of their own must never look like 71 or 68, which retry or pass
    QTest::newRow("EPROTO is not disk not ready") << EPROTO << 75;
    QTest::newRow("EFBIG") << EFBIG << 75;
    QTest::newRow("no code") << 0 << 75;
}

void tst_FileNames::errorNumbers()
{
    QFETCH(int, errnoValue);
    QFETCH(int, number);
    QCOMPARE(documents::fileErrorNumber(errnoValue), number);
}

void tst_FileNames::formattedNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("53 has a leading blank") << 53 << QStringLiteral(" 53");
    QTest::newRow("zero") << 0 << QStringLiteral(" 0");
    QTest::newRow("negative has its sign") << -7 << QStringLiteral("-7");
}

void tst_FileNames::formattedNumbers()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(documents::formatErrorNumber(number), text);
}

void tst_FileNames::saveEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnding>("lineEnding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encodingAfter");
    QTest::newRow("new document: UTF-8, LF")
        << QStringLiteral("A\n\u00e8") << TextEncoding::Utf8 << LineEnding::Lf << false
        << QByteArray("A\n\xc3\xa8") << TextEncoding::Utf8;
    QTest::newRow("Windows-1252 with CR LF stays so")
        << QStringLiteral("A\n\u00e8\u20ac") << TextEncoding::Windows1252 << LineEnding::CrLf
        << false << QByteArray("A\r\n\xe8\x80") << TextEncoding::Windows1252;
    QTest::newRow("CR only") << QStringLiteral("A\nB") << TextEncoding::Utf8 << LineEnding::Cr
                             << false << QByteArray("A\rB") << TextEncoding::Utf8;
    QTest::newRow("byte order mark kept")
        << QStringLiteral("A") << TextEncoding::Utf8 << LineEnding::Lf << true
        << QByteArray("\xef\xbb\xbf"
                      "A")
        << TextEncoding::Utf8;
    QTest::newRow("a character the code page lacks makes it UTF-8")
        << QStringLiteral("\u03a9\n") << TextEncoding::Windows1252 << LineEnding::CrLf << false
        << QByteArray("\xce\xa9\r\n") << TextEncoding::Utf8;
}

void tst_FileNames::saveEncoding()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnding, lineEnding);
    QFETCH(bool, bom);
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encodingAfter);
    documents::PlainTextFormat format {encoding, lineEnding, bom};
    QCOMPARE(documents::encodeForSave(text, &format), bytes);
    QCOMPARE(format.encoding, encodingAfter);
    QCOMPARE(format.lineEnding, lineEnding);
}

QTEST_GUILESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
