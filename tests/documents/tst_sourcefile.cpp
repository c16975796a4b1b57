// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfwriter.h"
#include "documents/core/sourcefile.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "documents/textdocument/sourcedocument.h"
#include "tests/documents/documentfont.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using documentstest::documentFont;

using common::LineEnding;
using common::TextEncoding;

Q_DECLARE_METATYPE(common::TextEncoding)
Q_DECLARE_METATYPE(common::LineEnding)

namespace {

} // namespace

class tst_SourceFile : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void documentAndTextAgree_data();
    void documentAndTextAgree();
    void keepsFormattingInTheDocument();
};

void tst_SourceFile::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<LineEnding>("lineEnding");

    QTest::newRow("plain UTF-8 with LF") << QByteArray("LDK 1\nSTOP\n") << u"LDK 1\nSTOP\n"_qs
                                         << false << false << TextEncoding::Utf8 << LineEnding::Lf;
    QTest::newRow("plain Windows-1252 with CR LF")
        << QByteArray("% caf\xe9\r\nSTOP") << u"% café\nSTOP"_qs << false << false
        << TextEncoding::Windows1252 << LineEnding::CrLf;
    QTest::newRow("plain with CR") << QByteArray("LDK 1\rSTOP") << u"LDK 1\nSTOP"_qs << false
                                   << false << TextEncoding::Utf8 << LineEnding::Cr;
    QTest::newRow("rich text of Western characters")
        << QByteArray("{\\rtf1\\ansi caf\\'e9\\par STOP\\par}") << u"café\nSTOP"_qs << true << false
        << TextEncoding::Windows1252 << LineEnding::CrLf;
    QTest::newRow("rich text beyond Windows-1252")
        << QByteArray("{\\rtf1\\ansi \\u945?\\par STOP\\par}") << u"α\nSTOP"_qs << true << false
        << TextEncoding::Utf8 << LineEnding::CrLf;
    QTest::newRow("damaged rich text")
        << QByteArray("{\\rtf1 LDK 1\\par ST") << u"LDK 1\nST"_qs << true << true
        << TextEncoding::Windows1252 << LineEnding::CrLf;
    QTest::newRow("plain text that mentions rich text")
        << QByteArray("% {\\rtf1 is not the start\n") << u"% {\\rtf1 is not the start\n"_qs << false
        << false << TextEncoding::Utf8 << LineEnding::Lf;
}

void tst_SourceFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, rich);
    QFETCH(bool, damaged);
    QFETCH(TextEncoding, encoding);
    QFETCH(LineEnding, lineEnding);

    const documents::SourceFile source = documents::readSourceFile(bytes);
    QCOMPARE(source.plainText, text);
    QCOMPARE(source.rich, rich);
    QCOMPARE(source.damaged, damaged);
    QCOMPARE(source.problem.isEmpty(), !damaged);
    QCOMPARE(source.encoding, encoding);
    QCOMPARE(source.lineEnding, lineEnding);

    QTextDocument document;
    const documents::SourceFile filled = documents::readSourceFile(bytes, &document);
    QCOMPARE(document.toPlainText(), text);
    QCOMPARE(filled.plainText, text);
    QCOMPARE(filled.rich, rich);
    QCOMPARE(filled.damaged, damaged);
    QCOMPARE(filled.encoding, encoding);
    QCOMPARE(filled.lineEnding, lineEnding);

    documents::SourceFile fromRuns;
    documents::readSourceFileRuns(bytes, &fromRuns);
    QCOMPARE(fromRuns.plainText, text);
    QCOMPARE(fromRuns.encoding, encoding);
}

// The three ways of reading a file give one text, and the rich text written from the document
// is the rich text written from the runs: the command-line tool, which reads without a
// document, sees what the document window shows.
void tst_SourceFile::documentAndTextAgree_data()
{
    QTest::addColumn<QString>("path");
    const QDir rtf(QStringLiteral(QZ_TEST_DATA_DIR "/rtf"));
    for (const QString &file : rtf.entryList({u"*.rtf"_qs}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(file)) << rtf.filePath(file);
    const QDir producers(rtf.filePath(u"producers"_qs));
    for (const QString &file : producers.entryList(QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(u"plain "_qs + file)) << producers.filePath(file);
}

void tst_SourceFile::documentAndTextAgree()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    QTextDocument document;
    document.setDefaultFont(documentFont());
    const documents::SourceFile filled = documents::readSourceFile(bytes, &document);
    QCOMPARE(documents::readSourceFile(bytes).plainText, filled.plainText);
    documents::SourceFile fromRuns;
    const documents::RichText runs = documents::readSourceFileRuns(bytes, &fromRuns);
    QCOMPARE(fromRuns.plainText, filled.plainText);
    QCOMPARE(documents::writeRtf(runs), documents::writeRtf(&document));
}

void tst_SourceFile::keepsFormattingInTheDocument()
{
    QTextDocument document;
    document.setDefaultFont(documentFont());
    documents::readSourceFile("{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}LDK 1 \\cf1 % on\\par}",
                              &document);
    QTextCursor cursor(&document);
    cursor.setPosition(8);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(0, 128, 0));

    documents::readSourceFile("LDK 1 % on\n", &document);
    cursor.setPosition(8);
    QCOMPARE(cursor.charFormat().foreground().style(), Qt::NoBrush);
    QCOMPARE(document.toPlainText(), u"LDK 1 % on\n"_qs);
}

QTEST_MAIN(tst_SourceFile)
#include "tst_sourcefile.moc"
