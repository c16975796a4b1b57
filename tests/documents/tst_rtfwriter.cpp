// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"
#include "documents/core/rtfwriter.h"
#include "documents/core/sourcefile.h"
#include "documents/textdocument/richtextformat.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "tests/documents/documentfont.h"
#include "tests/support/filecontent.h"
#include "tests/support/toolprocess.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

using documentstest::documentFont;

using documents::RichText;
using documents::RtfCharFormat;

namespace {

// One format for each thing the writer carries: family, size, colour, background, bold,
// italic, underline, strike.
QList<QTextCharFormat> formatCycle()
{
    QList<QTextCharFormat> formats;
    formats << QTextCharFormat();
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    formats << f;
    f = {};
    f.setFontItalic(true);
    f.setForeground(QColor(200, 0, 0));
    formats << f;
    f = {};
    f.setFontUnderline(true);
    f.setFontFamilies({u"Arial"_qs});
    f.setFontPointSize(14);
    formats << f;
    f = {};
    f.setFontStrikeOut(true);
    f.setBackground(QColor(255, 255, 0));
    formats << f;
    f = {};
    f.setFontFamilies({u"DejaVu Sans"_qs});
    f.setFontPointSize(7.5);
    f.setForeground(QColor(0, 0, 255));
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    formats << f;
    f = {};
    f.setFontFamilies(
        {u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"_qs}); // a font name outside Windows-1252
    f.setFontPointSize(12);
    f.setFontUnderline(true);
    formats << f;
    return formats;
}

// The document's text with each word in the next format of the cycle.
void fill(QTextDocument &document, const QString &text)
{
    const QList<QTextCharFormat> formats = formatCycle();
    QTextCursor cursor(&document);
    const QStringList words = text.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            cursor.insertText(u" "_qs, formats.at(i % formats.size()));
        cursor.insertText(words.at(i), formats.at((i + 1) % formats.size()));
    }
}

// What every character shows, its paragraph separators left out.
QList<std::pair<QChar, RtfCharFormat>> shown(const QTextDocument &document)
{
    QList<std::pair<QChar, RtfCharFormat>> out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const RtfCharFormat format
                = documents::fromTextCharFormat(it.fragment().charFormat(), document.defaultFont());
            for (const QChar c : it.fragment().text())
                out.append({c, format});
        }
        out.append({QChar(u'\n'), RtfCharFormat {}});
    }
    return out;
}

QString describe(const RtfCharFormat &f)
{
    return u"%1 %2 fg %3 bg %4%5%6%7%8"_qs.arg(f.family)
        .arg(f.halfPoints)
        .arg(f.foreground ? documents::toQColor(*f.foreground).name() : u"auto"_qs,
             f.background ? documents::toQColor(*f.background).name() : u"none"_qs)
        .arg(f.bold ? u" bold"_qs : QString(), f.italic ? u" italic"_qs : QString(),
             f.underline ? u" underline"_qs : QString(), f.strike ? u" strike"_qs : QString());
}

void compareShown(const QTextDocument &got, const QTextDocument &want)
{
    QCOMPARE(got.toPlainText(), want.toPlainText());
    QCOMPARE(got.blockCount(), want.blockCount());
    const auto a = shown(got);
    const auto b = shown(want);
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QVERIFY2(a.at(i).second == b.at(i).second,
                 qPrintable(u"character %1 '%2': %3, expected %4"_qs.arg(i)
                                .arg(a.at(i).first)
                                .arg(describe(a.at(i).second), describe(b.at(i).second))));
    }
}

// The runs of a reading with what they leave open filled in as the writer fills it, and
// neighbours of one format joined.
RichText resolved(const RichText &runs)
{
    RichText out;
    for (auto run : runs) {
        if (run.format.family.isEmpty())
            run.format.family = documents::documentFontFamily();
        if (run.format.halfPoints == 0)
            run.format.halfPoints = 20;
        if (!out.isEmpty() && out.last().format == run.format)
            out.last().text += run.text;
        else
            out.append(run);
    }
    return out;
}

// The part of the writer's output between the header and the closing paragraph mark.
QByteArray body(const QByteArray &rtf)
{
    const QByteArray start = "\\viewkind4\\uc1 \r\n\\pard\\f0\\fs20";
    const QByteArray end = "\\par\r\n}\r\n";
    const qsizetype from = rtf.indexOf(start);
    if (from < 0 || !rtf.endsWith(end))
        return "(not in the rich edit form) " + rtf;
    return rtf.mid(from + start.size(), rtf.size() - from - start.size() - end.size());
}

QByteArray plainDocumentRtf(const QString &text)
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    document.setPlainText(text);
    return documents::writeRtf(&document);
}

// What a converter made of a file: its standard output, or the file it wrote when outputFile
// is named.
QString converted(const QString &program, const QStringList &args, const QString &outputFile = {})
{
    const testsupport::ToolRun run = testsupport::runTool(program, args, {.timeoutMs = 120'000});
    if (run.status < 0)
        return u"(did not end)"_qs;
    return outputFile.isEmpty() ? run.out : QString::fromUtf8(testsupport::contentOf(outputFile));
}

// Lines trimmed and blanks squeezed: HTML does not keep them.
QString squeezed(QString text)
{
    text.replace(QChar::Nbsp, u' ');
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.simplified();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

const char16_t kAllScripts[] = u"Latin café naïve Œuvre € “quotes” "
                               u"Greek Καλημέρα κόσμε "
                               u"Cyrillic Съешь же ещё этих мягких булок "
                               u"CJK 日本語のテキスト 中文文本 한국어 "
                               u"emoji 😀🚀👍🏽 "
                               u"signs \\ { } ; ~";

} // namespace

class tst_RtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void emptyFirstParagraphWritesAlikeOnEveryPath_data();
    void emptyFirstParagraphWritesAlikeOnEveryPath();
    void richEditForm();
    void escapes_data();
    void escapes();
    void roundTrip_data();
    void roundTrip();
    void paragraphsRoundTrip_data();
    void paragraphsRoundTrip();
    void fixturesRoundTrip_data();
    void fixturesRoundTrip();
    void manyFontsAndColours();
    void selection();
    void fragmentUsesTheDocumentsFont();
    void unrtfText();
    void unrtfHtml();
    void libreOffice();
};

// The whole output for a small document, as a rich edit control writes it.
void tst_RtfWriter::richEditForm()
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    QTextCursor cursor(&document);
    cursor.insertText(u"Hello "_qs);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    red.setFontWeight(QFont::Bold);
    cursor.insertText(u"world"_qs, red);
    cursor.insertBlock();
    cursor.insertText(u"second"_qs, QTextCharFormat());
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
                                "{\\fonttbl{\\f0\\fnil\\fcharset0 Lucida Console;}}\r\n"
                                "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                                "{\\*\\generator QZ300}\\viewkind4\\uc1 \r\n"
                                "\\pard\\f0\\fs20 Hello \\cf1\\b world\\par\r\n"
                                "\\cf0\\b0 second\\par\r\n"
                                "}\r\n";
    QCOMPARE(documents::writeRtf(&document), expected);

    QTextDocument empty;
    empty.setDefaultFont(documentFont());
    const QByteArray rtf = documents::writeRtf(&empty);
    QVERIFY(rtf.endsWith("\\pard\\f0\\fs20\\par\r\n}\r\n"));
    QTextDocument back;
    QVERIFY(!documents::readRtf(rtf, &back).damaged);
    QVERIFY(back.isEmpty());
}

void tst_RtfWriter::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ASCII") << u"abc"_qs << QByteArray(" abc");
    QTest::newRow("backslash and braces") << u"a\\b{c}"_qs << QByteArray(" a\\\\b\\{c\\}");
    QTest::newRow("Windows-1252 as hex") << u"é€“ÿ"_qs << QByteArray("\\'e9\\'80\\'93\\'ff");
    QTest::newRow("no-break space") << u"a\u00A0b"_qs << QByteArray(" a\\'a0b");
    QTest::newRow("Greek as \\u") << u"α"_qs << QByteArray("\\u945\\'3f");
    QTest::newRow("above 32767 as negative") << u"\uFFFD"_qs << QByteArray("\\u-3\\'3f");
    QTest::newRow("emoji as a surrogate pair")
        << u"😀"_qs << QByteArray("\\u-10179\\'3f\\u-8704\\'3f");
    QTest::newRow("tab before a digit") << u"\t1"_qs << QByteArray("\\tab 1");
    QTest::newRow("tab before a space") << u"\t x"_qs << QByteArray("\\tab  x");
    QTest::newRow("tab before a minus") << u"\t-1"_qs << QByteArray("\\tab -1");
    QTest::newRow("line break") << u"a\u2028b"_qs << QByteArray(" a\\line b");
    QTest::newRow("paragraphs") << u"a\nb"_qs << QByteArray(" a\\par\r\nb");
    QTest::newRow("control characters are dropped") << u"a\u0001\u001Fb"_qs << QByteArray(" ab");
}

void tst_RtfWriter::escapes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QTextDocument document;
    document.setDefaultFont(documentFont());
    QTextCursor(&document).insertText(text);
    const QByteArray rtf = documents::writeRtf(&document);
    QCOMPARE(body(rtf), expected);
}

// Text in every script, each word in another format: written and read back, every character
// shows the same text, family, size, colours, bold, italic, underline and strike.
void tst_RtfWriter::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin") << u"Latin café naïve Œuvre € “quotes” ß Ł ő"_qs;
    QTest::newRow("Greek") << u"Καλημέρα κόσμε ΑΒΓΔ ῶ"_qs;
    QTest::newRow("Cyrillic") << u"Съешь же ещё этих мягких булок Ґ Ї"_qs;
    QTest::newRow("CJK") << u"日本語のテキスト 中文文本 한국어 〜 ｶﾀｶﾅ"_qs;
    QTest::newRow("emoji") << u"😀 🚀 👍🏽 👨‍👩‍👧 🇮🇹"_qs;
    QTest::newRow("all scripts") << QString::fromUtf16(kAllScripts);
}

void tst_RtfWriter::roundTrip()
{
    QFETCH(QString, text);
    QTextDocument document;
    document.setDefaultFont(documentFont());
    fill(document, text);
    const QByteArray rtf = documents::writeRtf(&document);
    QTextDocument back;
    back.setDefaultFont(documentFont());
    const documents::RtfReadResult result = documents::readRtf(rtf, &back);
    QVERIFY2(!result.damaged, qPrintable(result.problem));
    compareShown(back, document);
    // and written again, the same bytes
    QCOMPARE(documents::writeRtf(&back), rtf);
}

void tst_RtfWriter::paragraphsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << u"STOP"_qs;
    QTest::newRow("lines") << u"LDAI1\nSTAO1\nSTOP"_qs;
    QTest::newRow("final line end") << u"LDAI1\nSTOP\n"_qs;
    QTest::newRow("empty lines") << u"\n\nLDAI1\n\n\nSTOP\n\n"_qs;
    QTest::newRow("only line ends") << u"\n\n"_qs;
    QTest::newRow("tabs and blanks") << u"  LDK\t1   STDO1\t\t% on  "_qs;
    QTest::newRow("empty") << QString();
}

void tst_RtfWriter::paragraphsRoundTrip()
{
    QFETCH(QString, text);
    QTextDocument back;
    QVERIFY(!documents::readRtf(plainDocumentRtf(text), &back).damaged);
    QCOMPARE(back.toPlainText(), text);
}

// Every fixture read into runs, written and read again: the same runs.
void tst_RtfWriter::fixturesRoundTrip_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(QZ_TEST_DATA_DIR "/rtf"));
    for (const QString &file : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

void tst_RtfWriter::fixturesRoundTrip()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    RichText runs;
    QVERIFY(!documents::readRtf(file.readAll(), &runs).damaged);
    const QByteArray rtf = documents::writeRtf(runs);
    RichText back;
    QVERIFY(!documents::readRtf(rtf, &back).damaged);
    const RichText want = resolved(runs);
    const RichText got = resolved(back);
    QCOMPARE(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).text, want.at(i).text);
        QVERIFY2(got.at(i).format == want.at(i).format,
                 qPrintable(describe(got.at(i).format) + u" / "_qs + describe(want.at(i).format)));
    }
}

// As many fonts and colours as characters: the tables grow, the time stays in proportion.
void tst_RtfWriter::manyFontsAndColours()
{
    RichText runs;
    for (int i = 0; i < 20'000; ++i) {
        RtfCharFormat format;
        format.family = u"Font %1"_qs.arg(i);
        const int rgb = i * 37;
        format.foreground = documents::RtfColour {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
        runs.append({u"x"_qs, format});
    }
    const QByteArray rtf = documents::writeRtf(runs);
    RichText back;
    QVERIFY(!documents::readRtf(rtf, &back).damaged);
    QCOMPARE(back.size(), runs.size());
    QCOMPARE(back.last().format.family, u"Font 19999"_qs);
    QCOMPARE(back.last().format.foreground, runs.last().format.foreground);
}

// A selection is written without the document's closing paragraph mark; pasted, it gives back
// exactly what was selected.
void tst_RtfWriter::selection()
{
    QTextDocument source;
    source.setDefaultFont(documentFont());
    fill(source, u"first line of text"_qs);
    QTextCursor(&source).movePosition(QTextCursor::End);
    {
        QTextCursor end(&source);
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(u"second line"_qs);
    }
    struct Case
    {
        int from, to;
        int paragraphMarks;
    };
    const Case cases[] = {{1, 5, 0}, {6, 24, 1}, {0, 19, 1}, {0, 30, 1}};
    for (const Case &c : cases) {
        QTextCursor selection(&source);
        selection.setPosition(c.from);
        selection.setPosition(c.to, QTextCursor::KeepAnchor);
        const QByteArray rtf = documents::writeRtf(selection);
        QCOMPARE(rtf.count("\\par\r\n"), c.paragraphMarks + 0LL);

        QTextDocument target;
        target.setDefaultFont(documentFont());
        QTextCursor cursor(&target);
        QVERIFY(!documents::readRtf(rtf, cursor).damaged);
        QTextDocument expected;
        expected.setDefaultFont(documentFont());
        QTextCursor(&expected).insertFragment(selection.selection());
        compareShown(target, expected);
    }
}

void tst_RtfWriter::fragmentUsesTheDocumentsFont()
{
    const QByteArray rtf = documents::writeRtf(QTextDocumentFragment::fromPlainText(u"x\ny"_qs));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Lucida Console;}}"));
    // Lucida Console at 10 points, and no paragraph mark after the last line
    QVERIFY(rtf.endsWith("\\pard\\f0\\fs20 x\\par\r\ny}\r\n"));
}

// Real readers read the writer's output to the same text. unrtf's text mode keeps only
// ASCII, so it reads an ASCII program; its HTML mode reads every script.
void tst_RtfWriter::unrtfText()
{
    const QString unrtf = QStandardPaths::findExecutable(u"unrtf"_qs);
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed");
    QTemporaryDir dir;
    const QString text = u"LDAI1 % read analog input 1\nLDK 0,5 MUL\n\nSTOP {x} \\ y"_qs;
    const QString path = dir.filePath(u"program.rtf"_qs);
    testsupport::put(path, plainDocumentRtf(text));
    QString out = converted(unrtf, {u"--text"_qs, path});
    // unrtf puts a banner of its own first, up to a line of dashes
    const qsizetype rule = out.indexOf(u"-----------------\n"_qs);
    QVERIFY2(rule >= 0, qPrintable(out));
    out = out.mid(rule + 18);
    QCOMPARE(out, text + u'\n');
}

void tst_RtfWriter::unrtfHtml()
{
    const QString unrtf = QStandardPaths::findExecutable(u"unrtf"_qs);
    if (unrtf.isEmpty())
        QSKIP("unrtf is not installed");
    QTextDocument document;
    document.setDefaultFont(documentFont());
    fill(document, QString::fromUtf16(kAllScripts));
    QTextCursor(&document).insertText(u"first paragraph\n"_qs);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"scripts.rtf"_qs);
    testsupport::put(path, documents::writeRtf(&document));
    QTextDocument html;
    html.setHtml(converted(unrtf, {u"--html"_qs, path}));
    QCOMPARE(squeezed(html.toPlainText()), squeezed(document.toPlainText()));
}

void tst_RtfWriter::libreOffice()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_qs);
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed");
    QTextDocument document;
    document.setDefaultFont(documentFont());
    fill(document, QString::fromUtf16(kAllScripts));
    QTextCursor cursor(&document);
    cursor.insertText(u"LDK\t1\u2028STDO1\n\nfirst paragraph\n"_qs);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"scripts.rtf"_qs);
    testsupport::put(path, documents::writeRtf(&document));
    // a profile of its own, so that a LibreOffice already running does not take the job
    const QString profile = QUrl::fromLocalFile(dir.filePath(u"profile"_qs)).toString();
    QString out
        = converted(soffice,
                    {u"-env:UserInstallation="_qs + profile, u"--headless"_qs, u"--convert-to"_qs,
                     u"txt:Text (encoded):UTF8"_qs, u"--outdir"_qs, dir.path(), path},
                    dir.filePath(u"scripts.txt"_qs));
    if (out.startsWith(QChar(0xFEFF)))
        out.remove(0, 1);
    out.replace(QChar::Nbsp, u' ');
    // LibreOffice ends every paragraph with a line end, the last one too
    QCOMPARE(out, document.toPlainText() + u'\n');
}

// A text whose first paragraph is empty, read from a file: what qz300c rtf writes of the runs,
// what rtf.txt holds of the document and what Copy puts on the clipboard of all of it carry the
// same font state before the first paragraph mark.
void tst_RtfWriter::emptyFirstParagraphWritesAlikeOnEveryPath_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::newRow("plain, empty first line") << QByteArray("\nSTOP\n");
    QTest::newRow("plain, two empty lines") << QByteArray("\r\n\r\nSTOP");
    QTest::newRow("bold mark, then text") << QByteArray("{\\rtf1\\b\\par x}");
    QTest::newRow("mark, then bold text") << QByteArray("{\\rtf1\\par\\b x}");
    QTest::newRow("large mark only") << QByteArray("{\\rtf1\\fs40\\par\\par}");
    QTest::newRow("mark in a group") << QByteArray("{\\rtf1{\\b\\fs40\\par}x}");
    QTest::newRow("unknown font") << QByteArray("{\\rtf1\\f1\\par x}");
    QTest::newRow("coloured mark")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\par x}");
}

void tst_RtfWriter::emptyFirstParagraphWritesAlikeOnEveryPath()
{
    QFETCH(QByteArray, source);
    const documents::RichText runs = documents::readSourceFileRuns(source, nullptr);
    QTextDocument document;
    QFont font;
    font.setFamilies({documents::documentFontFamily()});
    font.setPointSize(10);
    document.setDefaultFont(font);
    if (documents::isRichText(source))
        documents::readRtf(source, &document);
    else
        document.setPlainText(documents::readSourceFile(source).plainText);

    QCOMPARE(documents::writeRtf(&document), documents::writeRtf(runs));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    documents::RtfWriteOptions selection;
    selection.wholeDocument = false;
    QCOMPARE(documents::writeRtf(all), documents::writeRtf(runs, selection));
}

QTEST_MAIN(tst_RtfWriter)
#include "tst_rtfwriter.moc"
