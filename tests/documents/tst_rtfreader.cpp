// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"
#include "documents/textdocument/richtextformat.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "tests/support/golden.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using documents::RichText;
using documents::RtfCharFormat;
using documents::RtfReadResult;

namespace {

QString fixtureDir()
{
    return QStringLiteral(QZ_TEST_DATA_DIR "/rtf");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QString plainOf(const RichText &runs)
{
    QString text;
    for (const auto &run : runs)
        text += run.text;
    return text.replace(QChar::LineSeparator, u'\n').replace(QChar::Nbsp, u' ');
}

} // namespace

class tst_RtfReader : public QObject
{
    Q_OBJECT

private slots:
    void detectsRichText_data();
    void detectsRichText();
    void fixtures_data();
    void fixtures();
    void text_data();
    void text();
    void damagedInput_data();
    void damagedInput();
    void millionNestedGroups();
    void nestingLimit_data();
    void nestingLimit();
    void hugeInputsStayLinear();
    void formatting();
    void formattingOnADocument();
    void manyFormatsOnADocument();
    void replacesDocumentContent();
    void insertsAtCursorAsOneStep();
    void sourceHeldAsText();
    void documentStopsAtTheLineLimit();
};

void tst_RtfReader::detectsRichText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rich");
    QTest::newRow("rich text header") << QByteArray("{\\rtf1\\ansi x}") << true;
    QTest::newRow("header without version") << QByteArray("{\\rtf x}") << true;
    QTest::newRow("plain program") << QByteArray("LDAI1\r\nSTOP\r\n") << false;
    QTest::newRow("leading blank") << QByteArray(" {\\rtf1 x}") << false;
    QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << false;
    QTest::newRow("upper case") << QByteArray("{\\RTF1 x}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_RtfReader::detectsRichText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rich);
    QCOMPARE(documents::isRichText(bytes), rich);
}

// Every fixture of tests/data/rtf: files made by LibreOffice, pandoc and enscript (see
// make-fixtures.sh) and files written by hand in the form a rich edit control writes. Each
// reads undamaged to the text in <name>.expected, the same through every way of reading.
void tst_RtfReader::fixtures_data()
{
    QTest::addColumn<QString>("name");
    const QStringList files
        = QDir(fixtureDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 10);
    for (const QString &file : files) {
        const QString name = file.chopped(4);
        QTest::newRow(qPrintable(name)) << name;
    }
}

void tst_RtfReader::fixtures()
{
    QFETCH(QString, name);
    const QByteArray bytes = readAll(fixtureDir() + u'/' + name + QStringLiteral(".rtf"));
    RtfReadResult result;
    const QString plain = documents::readRtfPlainText(bytes, &result);
    QVERIFY2(!result.damaged, qPrintable(result.problem));
    const QString diff = testsupport::compareGolden(fixtureDir(), name, plain.toUtf8());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));

    QTextDocument document;
    QVERIFY(!documents::readRtf(bytes, &document).damaged);
    QCOMPARE(document.toPlainText(), plain);

    RichText runs;
    QVERIFY(!documents::readRtf(bytes, &runs).damaged);
    QCOMPARE(plainOf(runs), plain);
}

// Small pieces, each for one rule of reading; the expected texts are what the rules give,
// worked out by hand.
void tst_RtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const char *rtf, const QString &expected) {
        QTest::newRow(name) << QByteArray(rtf) << expected;
    };
    row("paragraphs and line breaks", "{\\rtf1 a\\par b\\line c\\par}", u"a\nb\nc"_qs);
    row("final paragraph mark ends the document", "{\\rtf1 a\\par\\par}", u"a\n"_qs);
    row("space after a control word is its end", "{\\rtf1\\b bold\\b0  x}", u"bold x"_qs);
    row("tab", "{\\rtf1 a\\tab b}", u"a\tb"_qs);
    row("escapes", "{\\rtf1 \\\\\\{\\}\\~x\\-y\\_z}", u"\\{} xy-z"_qs);
    row("named characters",
        "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
        u"\u2014\u2013\u2022\u2018\u2019\u201C\u201D"_qs);
    row("hex through Windows-1252", "{\\rtf1\\ansi \\'e9\\'80\\'93\\'81}",
        u"\u00E9\u20AC\u201C\u0081"_qs);
    row("hex in upper case", "{\\rtf1\\ansi \\'C9}", u"\u00C9"_qs);
    row("ansicpg 1253", "{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'e2}", u"\u03B1\u03B2"_qs);
    row("ansicpg 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e0}", u"\u0410\u0430"_qs);
    row("ansicpg 1250", "{\\rtf1\\ansi\\ansicpg1250 \\'9e}", u"\u017E"_qs);
    row("Mac Roman", "{\\rtf1\\mac \\'8e}", u"\u00E9"_qs);
    row("DOS page 437", "{\\rtf1\\pc \\'82\\'b0}", u"\u00E9\u2591"_qs);
    row("DOS page 850", "{\\rtf1\\pca \\'9b}", u"\u00F8"_qs);
    row("unknown code page reads as Windows-1252", "{\\rtf1\\ansi\\ansicpg99999 \\'e9}",
        u"\u00E9"_qs);
    row("UTF-8 code page", "{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9}", u"\u00E9"_qs);
    row("raw high bytes are code-page text", "{\\rtf1\\ansi\\ansicpg1253 \xe1}", u"\u03B1"_qs);
    row("font charset wins over the document page",
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f1\\fcharset204 X;}}\\f1\\'c0}", u"\u0410"_qs);
    row("charset 0 is Western in a Cyrillic document",
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 X;}{\\f1 Y;}}\\f0\\'e9\\f1\\'e9}",
        u"\u00E9\u0439"_qs);
    row("cpg in the font table", "{\\rtf1{\\fonttbl{\\f1\\cpg1251 X;}}\\f1\\'c0}", u"\u0410"_qs);
    row("default font gives the page", "{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset161 X;}}\\'e1}",
        u"\u03B1"_qs);
    row("Shift-JIS pairs across escapes",
        "{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS;}}\\f1\\'93\\'fa\\'96\\'7b}", u"\u65E5\u672C"_qs);
    row("Shift-JIS with a literal trail byte",
        "{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS;}}\\f1\\'83\\\\}", u"\u30BD"_qs);
    row("negative \\u", "{\\rtf1\\u-3913?}", u"\uF0B7"_qs);
    row("surrogate pair as negative numbers", "{\\rtf1\\u-10179?\\u-8704?}", u"\U0001F600"_qs);
    row("surrogate pair as positive numbers", "{\\rtf1\\u55357?\\u56832?}", u"\U0001F600"_qs);
    row("code point beyond 16 bits", "{\\rtf1\\u128512?}", u"\U0001F600"_qs);
    row("lone high surrogate", "{\\rtf1\\u-10179?x}", u"\uFFFDx"_qs);
    row("lone low surrogate", "{\\rtf1\\u-8704?x}", u"\uFFFDx"_qs);
    row("uc2 skips two escapes", "{\\rtf1\\uc2\\u26085\\'93\\'fa x}", u"\u65E5 x"_qs);
    row("uc0 has no fallback", "{\\rtf1\\uc0\\u955\\u956 x}", u"\u03BB\u03BCx"_qs);
    row("uc belongs to its group", "{\\rtf1{\\uc2 \\u955 ab}\\u956?c}", u"\u03BB\u03BCc"_qs);
    row("fallback ends at a group", "{\\rtf1\\uc3\\u955{x}y}", u"\u03BBxy"_qs);
    row("fallback counts a hex escape once", "{\\rtf1\\u233\\'e9x}", u"\u00E9x"_qs);
    row("fallback does not swallow a paragraph", "{\\rtf1\\u233\\par x}", u"\u00E9\nx"_qs);
    row("field result kept, instruction skipped",
        "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", u"link"_qs);
    row("field instruction without star", "{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 3}}}",
        u"3"_qs);
    row("unknown starred destination", "{\\rtf1 a{\\*\\foo b{c}d}e}", u"ae"_qs);
    row("unknown control word", "{\\rtf1 a\\foo b}", u"ab"_qs);
    row("tables of the header are not text",
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\stylesheet{\\s1 "
        "Heading;}}"
        "{\\info{\\title T}}a}",
        u"a"_qs);
    row("headers, footers and footnotes",
        "{\\rtf1{\\header H}{\\headerl H}{\\footer F}{\\footerf F}a{\\footnote N}b}", u"ab"_qs);
    row("picture data", "{\\rtf1 a{\\pict\\pngblip 89504e47}b}", u"ab"_qs);
    row("binary data with braces", "{\\rtf1 a{\\pict\\bin4 }{\\}}b}", u"ab"_qs);
    row("binary data outside a picture", "{\\rtf1 a\\bin3 xyzb}", u"ab"_qs);
    row("object with its result", "{\\rtf1 a{\\object{\\*\\objdata 0102}{\\result{\\pict 00}}}b}",
        u"ab"_qs);
    row("shape", "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn x}{\\sv y}}}{\\shprslt z}}b}", u"ab"_qs);
    row("table cells and rows",
        "{\\rtf1\\trowd\\cellx1\\cellx2\\intbl a\\cell b\\cell\\row\\intbl c\\cell\\cell\\row "
        "after}",
        u"a\tb\nc\t\nafter"_qs);
    row("cells that end in a paragraph mark",
        "{\\rtf1{\\pard\\intbl a\\par}\\cell{\\pard\\intbl b\\par}\\cell\\row}", u"a\tb"_qs);
    row("cell with two paragraphs", "{\\rtf1\\intbl a\\par b\\cell c\\cell\\row}", u"a\nb\tc"_qs);
    row("nested cells", "{\\rtf1\\intbl a\\nestcell b\\nestcell\\nestrow\\cell\\row}", u"a\tb"_qs);
    row("hidden text", "{\\rtf1 a{\\v b}c\\v d\\v0 e}", u"ace"_qs);
    row("hidden fallback still skipped", "{\\rtf1\\v\\u955?\\v0 abc}", u"abc"_qs);
    row("list text kept", "{\\rtf1{\\listtext\\'b7\\tab}item}", u"\u00B7\titem"_qs);
    row("upr gives its ANSI part", "{\\rtf1{\\upr{a}{\\*\\ud{b}}}}", u"a"_qs);
    row("raw tab kept, control bytes dropped",
        "{\\rtf1 a\tb\x01\x1f"
        "c}",
        u"a\tbc"_qs);
    row("line ends in the source are not text", "{\\rtf1 a\r\nb\rc\nd}", u"abcd"_qs);
    row("backslash before a line end is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", u"a\nb\nc"_qs);
    row("page, section and column breaks", "{\\rtf1 a\\page b\\sect c\\column d}",
        u"a\nb\nc\nd"_qs);
    row("control characters by \\u", "{\\rtf1 a\\u9?b\\u13?c\\u10?d\\u1?e\\u8233?f\\u8232?g}",
        u"a\tb\nc\nde\nf\ng"_qs);
    row("frame marks by \\u", "{\\rtf1\\u-560?\\u-559?}", u"\uFFFD\uFFFD"_qs);
    row("blank and NUL padding after the end", "{\\rtf1 a}\r\n\0\0 ", u"a"_qs);
    row("empty document", "{\\rtf1}", QString());
    row("only a paragraph mark", "{\\rtf1\\par}", QString());
    QTest::newRow("deep but fair nesting")
        << "{\\rtf1" + QByteArray(4000, '{') + "x" + QByteArray(4001, '}') << u"x"_qs;
}

void tst_RtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    // the literal rows hold NUL bytes: take the whole literal, not up to its first NUL
    RtfReadResult result;
    const QString plain = documents::readRtfPlainText(rtf, &result);
    QCOMPARE(plain, expected);
    QVERIFY2(!result.damaged, qPrintable(result.problem));
    QTextDocument document;
    documents::readRtf(rtf, &document);
    QCOMPARE(document.toPlainText(), expected);
}

// Damaged input: what could be read is kept, and the damage is reported.
void tst_RtfReader::damagedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, const QByteArray &rtf, const QString &expected) {
        QTest::newRow(name) << rtf << expected;
    };
    row("truncated in a group", "{\\rtf1 abc{\\b def", u"abcdef"_qs);
    row("truncated in a control word", "{\\rtf1 abc\\pa", u"abc"_qs);
    row("truncated in a hex escape", "{\\rtf1 abc\\'e", u"abc"_qs); // \x0e is no text
    row("backslash at the end", "{\\rtf1 a\\", u"a"_qs);
    row("stray closing brace", "{\\rtf1 a}b}c", u"abc"_qs);
    row("closing brace first", "}{\\rtf1 a}", u"a"_qs);
    row("NUL bytes in the text", QByteArray("{\\rtf1 a\0b\0\0c}", 15), u"abc"_qs);
    row("control word of absurd length", "{\\rtf1 a\\" + QByteArray(5000, 'x') + " b}", u"ab"_qs);
    row("parameter beyond 32 bits", "{\\rtf1 a\\fs99999999999999999999 b}", u"ab"_qs);
    row("absurdly long parameter", "{\\rtf1 a\\f" + QByteArray(100000, '9') + " b}", u"ab"_qs);
    row("negative font size", "{\\rtf1\\fs-5 a}", u"a"_qs);
    row("huge font size", "{\\rtf1\\fs2000000000 a}", u"a"_qs);
    row("negative colour", "{\\rtf1\\cf-3 a}", u"a"_qs);
    row("bin longer than the input", "{\\rtf1 a\\bin999999999 bc}", u"a"_qs);
    row("bin of the largest length", "{\\rtf1 a\\bin2147483647 bc}", u"a"_qs);
    row("negative bin", "{\\rtf1 a\\bin-5 b}", u"ab"_qs);
    row("hex escape without digits", "{\\rtf1 a\\'zz b}", u"azz b"_qs);
    row("hex escape with one digit", "{\\rtf1 a\\'4}", u"a"_qs); // \x04 is no text
    row("\\u beyond Unicode", "{\\rtf1\\u99999999?x}", u"\uFFFDx"_qs);
    row("negative uc", "{\\rtf1\\uc-1 \\u955 x}", u"\u03BBx"_qs);
    row("huge uc", "{\\rtf1\\uc100000 \\u955 xyz}", u"\u03BB"_qs);
    row("invalid code page", "{\\rtf1\\ansicpg0 \\'e9}", u"\u00E9"_qs);
    row("not rich text at all", "just text", u"just text"_qs);
    row("a million unclosed groups", "{\\rtf1 a" + QByteArray(1'000'000, '{') + "b", u"ab"_qs);
    row("a megabyte of NUL", "{\\rtf1 a" + QByteArray(1 << 20, '\0') + "b}", u"ab"_qs);
}

void tst_RtfReader::damagedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    RtfReadResult result;
    QCOMPARE(documents::readRtfPlainText(rtf, &result), expected);
    QVERIFY(result.damaged);
    QVERIFY(!result.problem.isEmpty());
    QTextDocument document;
    QVERIFY(documents::readRtf(rtf, &document).damaged);
    QCOMPARE(document.toPlainText(), expected);
}

// Nesting far beyond any real document: text is kept, and formatting inside the groups that
// are too deep to save does not leak out of them.
void tst_RtfReader::millionNestedGroups()
{
    const int n = 1'000'000;
    const QByteArray rtf
        = "{\\rtf1 a" + QByteArray(n, '{') + "\\b b\\par c" + QByteArray(n, '}') + "d}";
    RichText runs;
    const RtfReadResult result = documents::readRtf(rtf, &runs);
    QVERIFY(result.damaged);
    QVERIFY2(result.problem.contains(u"nested"_qs), qPrintable(result.problem));
    QCOMPARE(plainOf(runs), u"ab\ncd"_qs);
    QVERIFY(!runs.last().format.bold);
    QVERIFY(runs.last().text.endsWith(u'd'));
}

void tst_RtfReader::nestingLimit_data()
{
    QTest::addColumn<int>("depth"); // groups open at the deepest point, the document's own included
    QTest::addColumn<QString>("problem");
    QTest::newRow("exactly 4096 deep") << 4096 << QString();
    // the 4097th "{" is byte 4103: 8 bytes of "{\rtf1 a", then 4095 more
    QTest::newRow("one deeper") << 4097 << u"groups nested more than 4096 deep (at byte 4103)"_qs;
}

// The deepest nesting that keeps every group's formatting, and the first that does not.
void tst_RtfReader::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(QString, problem);
    const QByteArray rtf
        = "{\\rtf1 a" + QByteArray(depth - 1, '{') + "\\b b" + QByteArray(depth - 1, '}') + "c}";
    RichText runs;
    const RtfReadResult result = documents::readRtf(rtf, &runs);
    QCOMPARE(result.damaged, !problem.isEmpty());
    QCOMPARE(result.problem, problem);
    QCOMPARE(plainOf(runs), u"abc"_qs);
    // bold only inside: the deepest group's format does not leak out of it
    QVERIFY(!runs.last().format.bold);
    QVERIFY(runs.last().text.endsWith(u'c'));
    if (problem.isEmpty()) {
        QCOMPARE(runs.size(), 3);
        QVERIFY(runs.at(1).format.bold);
    }
}

// Inputs of many megabytes whose every byte is a fault: read in one pass, text kept.
void tst_RtfReader::hugeInputsStayLinear()
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 200'000; ++i)
        rtf += "\\'\\u99999999999\\bin-1 \\zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz}x{";
    RtfReadResult result;
    const QString text = documents::readRtfPlainText(rtf, &result);
    QVERIFY(result.damaged);
    QCOMPARE(text.count(u'x'), 200'000);

    // a code page of its own for every character: past a few, they read as Windows-1252
    QByteArray pages = "{\\rtf1 ";
    for (int i = 0; i < 100'000; ++i)
        pages += "\\ansicpg" + QByteArray::number(2000 + i) + " \\'e9";
    QCOMPARE(documents::readRtfPlainText(pages + '}'), QString(100'000, u'\u00E9'));
}

namespace {

// Each formatting word once: plain, bold, italic, underline, double underline, strike, red,
// highlight, background, another font, another size, bold in a group, a font in its own code
// page, \plain and a font the table does not hold.
const QByteArray kFormattingRtf
    = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Lucida Console;}{\\f1\\fswiss\\fcharset0 "
      "Arial;}"
      "{\\f2\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
      "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\f0\\fs20 n\\b b\\b0\\i i\\i0\\ul u\\ulnone\\uldb w\\ul0\\strike s\\strike0\\cf1 r\\cf0"
      "\\highlight2 h\\highlight0\\cb1 k\\cb0\\f1 a\\fs30 z{\\b g}\\f2 j\\plain p\\f9 q}";
const QString kFormattingText = QStringLiteral("nbiuwsrhkazgjpq");

// What each character of kFormattingRtf carries.
QList<RtfCharFormat> formattingExpected()
{
    auto lucida = [](RtfCharFormat f) {
        f.family = u"Lucida Console"_qs;
        f.halfPoints = 20;
        return f;
    };
    RtfCharFormat plain;
    RtfCharFormat f;
    QList<RtfCharFormat> expected;
    expected << lucida(f);
    f.bold = true;
    expected << lucida(f);
    f = {};
    f.italic = true;
    expected << lucida(f);
    f = {};
    f.underline = true;
    expected << lucida(f) << lucida(f);
    f = {};
    f.strike = true;
    expected << lucida(f);
    f = {};
    f.foreground = documents::RtfColour {255, 0, 0};
    expected << lucida(f);
    f = {};
    f.background = documents::RtfColour {0, 0, 255};
    expected << lucida(f);
    f = {};
    f.background = documents::RtfColour {255, 0, 0};
    expected << lucida(f);
    f = lucida({});
    f.family = u"Arial"_qs;
    expected << f;
    f.halfPoints = 30;
    expected << f;
    f.bold = true;
    expected << f;
    f.bold = false;
    f.family
        = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"_qs; // the Japanese font's name, in its own page
    expected << f;
    plain.family = u"Lucida Console"_qs; // \plain: the default font, no size
    expected << plain;
    plain.family.clear(); // a font the table does not hold: the document's default
    expected << plain;
    return expected;
}

} // namespace

// Each formatting word, read into runs; the rows list what every character must carry.
void tst_RtfReader::formatting()
{
    const QByteArray &rtf = kFormattingRtf;
    RichText runs;
    QVERIFY(!documents::readRtf(rtf, &runs).damaged);
    QString text;
    QList<RtfCharFormat> formats;
    for (const auto &run : std::as_const(runs)) {
        for (const QChar c : run.text) {
            text += c;
            formats.append(run.format);
        }
    }
    QCOMPARE(text, kFormattingText);

    const QList<RtfCharFormat> expected = formattingExpected();
    QCOMPARE(formats.size(), expected.size());
    for (qsizetype i = 0; i < formats.size(); ++i) {
        QVERIFY2(formats.at(i) == expected.at(i),
                 qPrintable(u"character %1 '%2'"_qs.arg(i).arg(text.at(i))));
    }
}

// The same formatting on a text document.
void tst_RtfReader::formattingOnADocument()
{
    const QList<RtfCharFormat> expected = formattingExpected();
    const QString &text = kFormattingText;
    QTextDocument document;
    documents::readRtf(kFormattingRtf, &document);
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < text.size(); ++i) {
        cursor.setPosition(static_cast<int>(i + 1));
        const RtfCharFormat got
            = documents::fromTextCharFormat(cursor.charFormat(), document.defaultFont());
        RtfCharFormat want = expected.at(i);
        if (want.family.isEmpty())
            want.family
                = document.defaultFont().families().value(0, document.defaultFont().family());
        if (want.halfPoints == 0)
            want.halfPoints
                = static_cast<int>(std::lround(document.defaultFont().pointSizeF() * 2));
        QVERIFY2(got == want, qPrintable(u"document character %1 '%2'"_qs.arg(i).arg(text.at(i))));
    }
}

// Runs in forty colours, there and back, then plain: each character of the document keeps the
// formatting of its own run, however many formats the file uses and in whatever order.
void tst_RtfReader::manyFormatsOnADocument()
{
    constexpr int kColours = 40;
    QByteArray rtf = "{\\rtf1{\\colortbl;";
    for (int c = 1; c <= kColours; ++c)
        rtf += "\\red" + QByteArray::number(c) + "\\green0\\blue" + QByteArray::number(c % 2) + ';';
    rtf += '}';
    QList<int> colours;
    for (int c = 1; c <= kColours; ++c)
        colours.append(c);
    for (int c = kColours; c >= 1; --c)
        colours.append(c);
    for (int c : std::as_const(colours))
        rtf += "{\\cf" + QByteArray::number(c) + " x}";
    rtf += "z{\\b y}}";

    QTextDocument document;
    QVERIFY(!documents::readRtf(rtf, &document).damaged);
    QCOMPARE(document.toPlainText(), QString(colours.size(), u'x') + u"zy"_qs);
    QTextCursor cursor(&document);
    const QFont defaultFont = document.defaultFont();
    for (qsizetype i = 0; i < colours.size(); ++i) {
        cursor.setPosition(static_cast<int>(i + 1));
        const RtfCharFormat got = documents::fromTextCharFormat(cursor.charFormat(), defaultFont);
        const int c = colours.at(i);
        const documents::RtfColour want {c, 0, c % 2};
        QVERIFY2(got.foreground == want, qPrintable(u"character %1"_qs.arg(i)));
        QVERIFY(!got.bold);
    }
    cursor.setPosition(static_cast<int>(colours.size() + 1));
    const QTextCharFormat plain = cursor.charFormat();
    QVERIFY(!plain.hasProperty(QTextFormat::ForegroundBrush));
    // the run says it is not bold, whatever the default font
    QVERIFY(plain.hasProperty(QTextFormat::FontWeight));
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    cursor.movePosition(QTextCursor::End);
    QVERIFY(documents::fromTextCharFormat(cursor.charFormat(), defaultFont).bold);
}

void tst_RtfReader::replacesDocumentContent()
{
    QTextDocument document;
    QFont font(u"Lucida Console"_qs, 10);
    document.setDefaultFont(font);
    QTextCursor(&document).insertText(u"old text"_qs);
    QVERIFY(document.isUndoAvailable());
    documents::readRtf("{\\rtf1 new\\par text\\par}", &document);
    QCOMPARE(document.toPlainText(), u"new\ntext"_qs);
    QCOMPARE(document.blockCount(), 2);
    QVERIFY(!document.isUndoAvailable());
    QVERIFY(document.isUndoRedoEnabled());
    QCOMPARE(document.defaultFont().pointSize(), 10);
}

// Paste: the selection is replaced, every paragraph mark is kept, and one undo takes it all back.
void tst_RtfReader::insertsAtCursorAsOneStep()
{
    QTextDocument document;
    QTextCursor(&document).insertText(u"Hello world!"_qs);
    QTextCursor cursor(&document);
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    const RtfReadResult result = documents::readRtf("{\\rtf1 {\\b big}\\par new\\par}", cursor);
    QVERIFY(!result.damaged);
    QCOMPARE(document.toPlainText(), u"Hello big\nnew\n!"_qs);
    QTextCursor probe(&document);
    probe.setPosition(7);
    QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
    probe.setPosition(12);
    QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Normal));
    document.undo();
    QCOMPARE(document.toPlainText(), u"Hello world!"_qs);

    // without a paragraph mark the text joins the paragraph it lands in
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    documents::readRtf("{\\rtf1 more}", end);
    QCOMPARE(document.toPlainText(), u"Hello world!more"_qs);
}

// Rich-text source that came as text (the clipboard's) reads as the characters it shows.
void tst_RtfReader::sourceHeldAsText()
{
    const QString source
        = u"{\\rtf1\\ansi\\ansicpg1251 caf\u00E9 \\b\u03B1\\b0  \U0001F600\\par}"_qs;
    const QByteArray bytes = documents::rtfSourceBytes(source);
    QVERIFY(documents::isRichText(bytes));
    RtfReadResult result;
    QCOMPARE(documents::readRtfPlainText(bytes, &result), u"caf\u00E9 \u03B1 \U0001F600"_qs);
    QVERIFY(!result.damaged);
}

// A document is cut at 100000 lines: a window would freeze for minutes laying out more, and
// no program has that many. What was cut is reported as damage, so the window is not tied to
// the file.
void tst_RtfReader::documentStopsAtTheLineLimit()
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 100'005; ++i)
        rtf += "L" + QByteArray::number(i) + "\\par ";
    QTextDocument document;
    const RtfReadResult result = documents::readRtf(rtf + "}", &document);
    QCOMPARE(document.blockCount(), 100'000);
    QCOMPARE(document.lastBlock().text(), u"L99999"_qs);
    QVERIFY(result.damaged);
    QVERIFY2(result.problem.contains(u"100000 lines"_qs), qPrintable(result.problem));

    // exactly at the limit nothing is cut
    QByteArray exact = "{\\rtf1 ";
    for (int i = 0; i < 100'000; ++i)
        exact += "L\\par ";
    QVERIFY(!documents::readRtf(exact + "}", &document).damaged);
    QCOMPARE(document.blockCount(), 100'000);
}

QTEST_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
