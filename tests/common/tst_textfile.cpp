// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/textfile.h"

#include <QTest>

using namespace common;

class tst_TextFile : public QObject
{
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void splitsLines_data();
    void splitsLines();
    void roundTrips();
};

void tst_TextFile::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("lineEnding");
    QTest::newRow("utf-8 with LF") << QByteArray("caf\xC3\xA9\nx") << QStringLiteral("caf\u00E9\nx")
                                   << int(TextEncoding::Utf8) << int(LineEnding::Lf);
    QTest::newRow("1252 with CR LF")
        << QByteArray("caf\xE9 \x80\r\nx") << QStringLiteral("caf\u00E9 \u20AC\nx")
        << int(TextEncoding::Windows1252) << int(LineEnding::CrLf);
    QTest::newRow("bare CR") << QByteArray("a\rb") << QStringLiteral("a\nb")
                             << int(TextEncoding::Utf8) << int(LineEnding::Cr);
    QTest::newRow("truncated utf-8 sequence is 1252")
        << QByteArray("a\xC3") << QStringLiteral("a\u00C3") << int(TextEncoding::Windows1252)
        << int(LineEnding::Lf);
}

void tst_TextFile::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(int, lineEnding);
    const DecodedText d = decodeText(bytes);
    QCOMPARE(d.text, text);
    QCOMPARE(int(d.encoding), encoding);
    QCOMPARE(int(d.lineEnding), lineEnding);
}

void tst_TextFile::splitsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty text has no lines") << QString() << QStringList();
    QTest::newRow("final line end starts no line")
        << QStringLiteral("a\r\nb\r\n") << QStringList {QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("mixed ends") << QStringLiteral("a\rb\nc\r\nd")
                                << QStringList {QStringLiteral("a"), QStringLiteral("b"),
                                                QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("empty lines kept")
        << QStringLiteral("\n\nx") << QStringList {QString(), QString(), QStringLiteral("x")};
}

void tst_TextFile::splitsLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList got;
    for (QStringView v : splitLines(text))
        got.append(v.toString());
    QCOMPARE(got, lines);
}

void tst_TextFile::roundTrips()
{
    const QByteArray original("LDK 1\r\n\xE9t\xE9\r\n");
    const DecodedText d = decodeText(original);
    QCOMPARE(encodeText(d.text, d.encoding, d.lineEnding), original);
    QCOMPARE(encodeText(u"\U0001F600", TextEncoding::Windows1252, LineEnding::Lf), QByteArray("?"));
}

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
