// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/seqfile.h"

#include <QTest>

using common::SeqField;
using common::SeqReader;

Q_DECLARE_METATYPE(SeqField::Kind)

class tst_SeqFile : public QObject
{
    Q_OBJECT
private slots:
    void readsFields_data();
    void readsFields();
    void numbers_data();
    void numbers();
    void booleans_data();
    void booleans();
    void writes();
};

// Each row: the file's text, then the fields it gives as kind:text, joined by '|'.
void tst_SeqFile::readsFields_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("fields");
    QTest::newRow("pair per line, CR LF") << QStringLiteral("\"STOP\",115\r\n\"NOP\",0\r\n")
                                          << QStringLiteral("T:STOP|N:115|T:NOP|N:0");
    QTest::newRow("unquoted mnemonic")
        << QStringLiteral("STOP,115") << QStringLiteral("T:STOP|N:115");
    QTest::newRow("fields on separate lines")
        << QStringLiteral("STOP\n115\n") << QStringLiteral("T:STOP|N:115");
    QTest::newRow("blanks before fields are skipped")
        << QStringLiteral("  \"A\",   7  ,\tB") << QStringLiteral("T:A|N:7|T:B");
    QTest::newRow("quoted text keeps commas")
        << QStringLiteral("\"a,b\",1") << QStringLiteral("T:a,b|N:1");
    QTest::newRow("booleans") << QStringLiteral("#TRUE#\r\n#false#\r\n")
                              << QStringLiteral("B:#TRUE#|B:#false#");
    QTest::newRow("setup file with a folder") << QStringLiteral("#TRUE#\r\n\"D:\\WORK\\\"\r\n")
                                              << QStringLiteral("B:#TRUE#|T:D:\\WORK\\");
    QTest::newRow("text after a closing quote is dropped")
        << QStringLiteral("\"A\"xyz,2") << QStringLiteral("T:A|N:2");
    QTest::newRow("unclosed quote ends at the line end")
        << QStringLiteral("\"open\n5") << QStringLiteral("T:open|N:5");
    QTest::newRow("empty field between commas")
        << QStringLiteral("A,,B") << QStringLiteral("T:A|E:|T:B");
    QTest::newRow("bare CR ends a line") << QStringLiteral("A\r1\r") << QStringLiteral("T:A|N:1");
    QTest::newRow("number-like text") << QStringLiteral("12AB,1E") << QStringLiteral("T:12AB|T:1E");
}

void tst_SeqFile::readsFields()
{
    QFETCH(QString, data);
    QFETCH(QString, fields);
    SeqReader reader(data);
    QStringList got;
    while (!reader.atEnd()) {
        const SeqField f = reader.next();
        const char *kind = f.kind == SeqField::Kind::Text ? "T"
            : f.kind == SeqField::Kind::Number            ? "N"
            : f.kind == SeqField::Kind::Boolean           ? "B"
                                                          : "E";
        got.append(QLatin1String(kind) + u':' + f.text);
    }
    QCOMPARE(got.join(u'|'), fields);
}

void tst_SeqFile::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << QStringLiteral("115") << true << 115.0;
    QTest::newRow("signed decimal") << QStringLiteral("-2.5") << true << -2.5;
    QTest::newRow("exponent E") << QStringLiteral("1E3") << true << 1000.0;
    QTest::newRow("exponent D") << QStringLiteral("1D3") << true << 1000.0;
    QTest::newRow("hex") << QStringLiteral("&HFF") << true << 255.0;
    QTest::newRow("octal") << QStringLiteral("&O17") << true << 15.0;
    QTest::newRow("leading point") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("comma is no decimal mark in files") << QStringLiteral("0,5") << false << 0.0;
    QTest::newRow("bare exponent") << QStringLiteral("1E") << false << 0.0;
    QTest::newRow("bare &H") << QStringLiteral("&H") << false << 0.0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0.0;
}

void tst_SeqFile::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    double v = 0;
    QCOMPARE(common::seqIsNumber(text, &v), isNumber);
    if (isNumber)
        QCOMPARE(v, value);
}

void tst_SeqFile::booleans_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<SeqField::Kind>("kind");
    QTest::addColumn<bool>("value");
    QTest::newRow("#TRUE#") << QStringLiteral("#TRUE#\r\n") << SeqField::Kind::Boolean << true;
    QTest::newRow("#FALSE#") << QStringLiteral("#FALSE#\r\n") << SeqField::Kind::Boolean << false;
    QTest::newRow("lower case true") << QStringLiteral("#true#") << SeqField::Kind::Boolean << true;
    QTest::newRow("mixed case false")
        << QStringLiteral("#False#,1") << SeqField::Kind::Boolean << false;
    QTest::newRow("blanks before") << QStringLiteral("  #TRUE#") << SeqField::Kind::Boolean << true;
    QTest::newRow("quoted is text")
        << QStringLiteral("\"#TRUE#\"") << SeqField::Kind::Text << false;
    QTest::newRow("unclosed is text") << QStringLiteral("#TRUE") << SeqField::Kind::Text << false;
    QTest::newRow("other word is text") << QStringLiteral("#YES#") << SeqField::Kind::Text << false;
}

// The value of a boolean field, apart from its kind and text.
void tst_SeqFile::booleans()
{
    QFETCH(QString, data);
    QFETCH(SeqField::Kind, kind);
    QFETCH(bool, value);
    SeqReader reader(data);
    const SeqField f = reader.next();
    QCOMPARE(f.kind, kind);
    QCOMPARE(f.boolean, value);
}

void tst_SeqFile::writes()
{
    QCOMPARE(common::seqLine({common::seqBoolean(true)}), QStringLiteral("#TRUE#\r\n"));
    QCOMPARE(common::seqLine({common::seqQuoted(u"D:\\WORK\\")}),
             QStringLiteral("\"D:\\WORK\\\"\r\n"));
    QCOMPARE(common::seqLine({common::seqQuoted(u"A"), common::seqNumber(115)}),
             QStringLiteral("\"A\",115\r\n"));
    QVERIFY(!common::seqCanQuote(u"a\"b"));
    QVERIFY(common::seqCanQuote(u"/home/user/my programs/"));
}

QTEST_GUILESS_MAIN(tst_SeqFile)
#include "tst_seqfile.moc"
