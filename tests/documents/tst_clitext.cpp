// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"
#include "tests/support/filecontent.h"
#include "tests/support/toolprocess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::contentOf;
using testsupport::ToolRun;

// qz300c as a user runs it, without a display and without a Qt platform chosen.
ToolRun qz300c(const QStringList &args)
{
    return testsupport::runTool(QStringLiteral(QZ_PROGRAM_DIR "/qz300c"), args,
                                {.withoutDisplay = true, .timeoutMs = 30'000});
}

QString fixture(const char *name)
{
    return QStringLiteral(QZ_TEST_DATA_DIR "/rtf/") + QString::fromLatin1(name);
}

} // namespace

class tst_CliText : public QObject
{
    Q_OBJECT

private slots:
    void textOfRichFile();
    void textOfWrittenFile_data();
    void textOfWrittenFile();
    void rtfOfFiles();
    void usageAndMissingFile();
};

void tst_CliText::textOfRichFile()
{
    const ToolRun run = qz300c({u"text"_qs, fixture("richedit-scripts.rtf")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // the text, with a line end after the last line
    QCOMPARE(run.out, QString::fromUtf8(contentOf(fixture("richedit-scripts.expected"))) + u'\n');
}

// A file written by hand: its text on standard output with a line end after each line, and a
// warning that names it where the rich text breaks off.
void tst_CliText::textOfWrittenFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warned");
    QTest::newRow("plain file in the Windows code page")
        << u"prog.txt"_qs << QByteArray("LDK 1\r\n% caf\xe9\r\nSTOP\r\n")
        << u"LDK 1\n% caf\u00e9\nSTOP\n"_qs << false;
    QTest::newRow("damaged rich text")
        << u"cut.rtf"_qs << QByteArray("{\\rtf1 LDK 1\\par STO") << u"LDK 1\nSTO\n"_qs << true;
}

void tst_CliText::textOfWrittenFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    testsupport::put(path, content);
    const ToolRun run = qz300c({u"text"_qs, path});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, text);
    QVERIFY2((run.err.contains(u"warning"_qs) && run.err.contains(name)) == warned,
             qPrintable(run.err));
}

void tst_CliText::rtfOfFiles()
{
    for (const char *name :
         {"libreoffice-html.rtf", "pandoc-features.rtf", "richedit-program.rtf"}) {
        const ToolRun run = qz300c({u"rtf"_qs, fixture(name)});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(u"{\\rtf1\\ansi\\ansicpg1252\\deff0"_qs));
        documents::RtfReadResult result;
        const QString text = documents::readRtfPlainText(run.out.toUtf8(), &result);
        QVERIFY(!result.damaged);
        QCOMPARE(text.toUtf8(), contentOf(fixture(name).chopped(4) + u".expected"_qs));
    }
    // a plain file comes out in the documents' font
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prog.txt"_qs);
    testsupport::put(path, "STOP\n");
    const ToolRun run = qz300c({u"rtf"_qs, path});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(u"\\pard\\f0\\fs20 STOP\\par\r\n\\par\r\n}"_qs));
}

void tst_CliText::usageAndMissingFile()
{
    for (const QStringList &args :
         {QStringList {u"text"_qs}, QStringList {u"rtf"_qs, u"a"_qs, u"b"_qs},
          QStringList {u"text"_qs, u"--bogus"_qs, u"a"_qs}}) {
        const ToolRun run = qz300c(args);
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains(u"usage"_qs));
    }
    const ToolRun run = qz300c({u"text"_qs, u"/nonexistent/prog.rtf"_qs});
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(u"/nonexistent/prog.rtf"_qs));
    QCOMPARE(run.out, QString());
}

QTEST_MAIN(tst_CliText)
#include "tst_clitext.moc"
