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
    void linesTellWhetherTheyAreAscii_data();
    void linesTellWhetherTheyAreAscii();
    void asciiWithoutCr_data();
    void asciiWithoutCr();
    void roundTrips();
    void windows1252EveryByte();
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
    // the line ends are found four characters at a time: CRs at every place of such a four,
    // characters with the high bit set beside them, CR LF split across two fours
    QTest::newRow("line ends at every place")
        << QByteArray("abcdefg\r\nhij\r\r\n\xE8\x80\x80\r\xE8\x80\x80x\r\nyz\r")
        << QStringLiteral("abcdefg\nhij\n\n\u8000\n\u8000x\nyz\n") << int(TextEncoding::Utf8)
        << int(LineEnding::CrLf);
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

void tst_TextFile::linesTellWhetherTheyAreAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<bool>>("ascii");
    QTest::newRow("all ASCII") << QStringLiteral("ab\ncd") << QList<bool> {true, true};
    QTest::newRow("one line not") << QStringLiteral("ab\n\u00e4\n\x7f")
                                  << QList<bool> {true, false, true};
    QTest::newRow("with CR") << QStringLiteral("a\u0080\r\nb\rc")
                             << QList<bool> {false, true, true};
    QTest::newRow("long lines") << QString(QString(37, u'x') + u'\n' + QString(36, u'x')
                                           + u'\u0100')
                                << QList<bool> {true, false};
}

void tst_TextFile::linesTellWhetherTheyAreAscii()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, ascii);
    LineReader reader(text);
    QStringView line;
    QList<bool> got;
    while (reader.next(line)) {
        got.append(reader.lineIsAscii());
        QCOMPARE(isAscii(line), got.back());
    }
    QCOMPARE(got, ascii);
}

void tst_TextFile::asciiWithoutCr_data()
{
    QTest::addColumn<char16_t>("odd"); // the one character that is not plain
    QTest::addColumn<bool>("plain");
    QTest::newRow("none") << char16_t(u'A') << true;
    QTest::newRow("tab, LF, DEL") << char16_t(0x7F) << true;
    QTest::newRow("CR") << char16_t(u'\r') << false;
    QTest::newRow("128") << char16_t(0x80) << false;
    QTest::newRow("256") << char16_t(0x100) << false;
    QTest::newRow("high byte only") << char16_t(0x0A00) << false;
    QTest::newRow("last unit") << char16_t(0xFFFF) << false;
}

void tst_TextFile::asciiWithoutCr()
{
    // the odd character at every place of texts that end inside and after blocks of eight
    QFETCH(char16_t, odd);
    QFETCH(bool, plain);
    QVERIFY(isAsciiWithoutCr(u""));
    for (qsizetype size = 1; size <= 40; ++size) {
        for (qsizetype at = 0; at < size; ++at) {
            QString text(size, u'x');
            text[0] = u'\t';
            text[size - 1] = u'\n';
            text[at] = QChar(odd);
            QVERIFY2(isAsciiWithoutCr(text) == plain,
                     qPrintable(QStringLiteral("%1 of %2").arg(at).arg(size)));
        }
    }
}

void tst_TextFile::roundTrips()
{
    const QByteArray original("LDK 1\r\n\xE9t\xE9\r\n");
    const DecodedText d = decodeText(original);
    QCOMPARE(encodeText(d.text, d.encoding, d.lineEnding), original);
    QCOMPARE(encodeText(u"\U0001F600", TextEncoding::Windows1252, LineEnding::Lf), QByteArray("?"));
}

// Bytes 0x80 to 0x9F as Python's cp1252 codec decodes them; the five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 code points, as Windows' own conversion does.
// Every other byte is its Latin-1 code point.
void tst_TextFile::windows1252EveryByte()
{
    constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
    };
    QByteArray all;
    QString expected;
    for (int b = 0; b < 256; ++b) {
        all += char(b);
        expected += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    const QString decoded = decodeWindows1252(all);
    for (int b = 0; b < 256; ++b)
        QVERIFY2(decoded.at(b) == expected.at(b), qPrintable(QString::number(b, 16)));
    // and back, byte for byte: no character of the code page is saved as "?"
    const QByteArray encoded = encodeWindows1252(expected);
    for (int b = 0; b < 256; ++b)
        QVERIFY2(encoded.at(b) == all.at(b), qPrintable(QString::number(b, 16)));
    QCOMPARE(encodeWindows1252(u"\u00A0"), QByteArray("\xA0"));
    QCOMPARE(encodeWindows1252(u"\u2019\u0090\u009F"), QByteArray("\x92\x90?"));

    // through Open and Save: the upper half is no UTF-8, so it is read and written as 1252
    const QByteArray upper = all.mid(0x80) + "\r\n";
    const DecodedText d = decodeText(upper);
    QCOMPARE(d.encoding, TextEncoding::Windows1252);
    QCOMPARE(d.text, expected.mid(0x80) + u'\n');
    QCOMPARE(encodeText(d.text, d.encoding, d.lineEnding), upper);
}

QTEST_GUILESS_MAIN(tst_TextFile)
#include "tst_textfile.moc"
