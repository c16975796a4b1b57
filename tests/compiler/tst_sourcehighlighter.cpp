// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/sourcehighlighter.h"
#include "tests/compiler/sampletable.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace compiler;
using testsamples::sampleTable;

namespace {

// The highlighter's ranges in one block, as "start+length:kind" (m mnemonic, n number,
// c comment, u unknown, s stop, g after the end of the program).
QString drawn(const QTextDocument &doc, int blockNumber)
{
    const QTextBlock block = doc.findBlockByNumber(blockNumber);
    QStringList parts;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        QChar kind = u'?';
        const std::pair<WordKind, char16_t> kinds[] = {
            {WordKind::Mnemonic, u'm'}, {WordKind::Number, u'n'}, {WordKind::Comment, u'c'},
            {WordKind::Unknown, u'u'},  {WordKind::Stop, u's'},
        };
        for (const auto &[k, letter] : kinds) {
            if (range.format == SourceHighlighter::formatFor(k))
                kind = QChar(letter);
        }
        if (range.format == SourceHighlighter::notCompiledFormat())
            kind = u'g';
        parts << QStringLiteral("%1+%2:%3").arg(range.start).arg(range.length).arg(kind);
    }
    return parts.join(u' ');
}

// What the document itself holds: each fragment's text with its character format, and each
// block's format (what a save, a copy or the compiler can see).
QString contents(const QTextDocument &doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        out += QStringLiteral("[block %1]").arg(block.blockFormat().properties().size());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out += fragment.text();
            const QMap<int, QVariant> properties = fragment.charFormat().properties();
            for (auto p = properties.begin(); p != properties.end(); ++p)
                out += QStringLiteral("{%1=%2}").arg(p.key()).arg(p.value().toString());
        }
    }
    return out;
}

} // namespace

class tst_SourceHighlighter : public QObject
{
    Q_OBJECT
private slots:
    void coloursWhatTheCompilerReads();
    void stopGreysTheRestAndFollowsEdits();
    void neverTouchesTheDocument();
    void switchedOffAndOnInOnePass();
};

void tst_SourceHighlighter::coloursWhatTheCompilerReads()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("ldk 2,5 LDKK % note\n\tADD"));
    SourceHighlighter highlighter(&doc, sampleTable());
    QCoreApplication::processEvents(); // the first pass runs once the event loop is back
    QCOMPARE(drawn(doc, 0), QStringLiteral("0+3:m 4+3:n 8+4:u 13+6:c"));
    QCOMPARE(drawn(doc, 1), QStringLiteral("1+3:m"));
}

void tst_SourceHighlighter::stopGreysTheRestAndFollowsEdits()
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("LDK 1\nSTOP ADD\nADD\nJUNK"));
    doc.documentLayout(); // edits are passed on only to a laid-out document, as in a text box
    SourceHighlighter highlighter(&doc, sampleTable());
    QCoreApplication::processEvents(); // the first pass runs once the event loop is back
    QCOMPARE(drawn(doc, 1), QStringLiteral("0+4:s 5+3:m"));
    QCOMPARE(drawn(doc, 2), QStringLiteral("0+3:g"));
    QCOMPARE(drawn(doc, 3), QStringLiteral("0+4:g"));

    // the STOP typed away: the lines after it are compiled again, and JUNK is an error
    QTextCursor cursor(doc.findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 4);
    cursor.insertText(QStringLiteral("LDK"));
    QCOMPARE(drawn(doc, 2), QStringLiteral("0+3:m"));
    QCOMPARE(drawn(doc, 3), QStringLiteral("0+4:u"));

    // a line break inside a paragraph ends a source line too
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("stop"));
    QCOMPARE(drawn(doc, 1), QStringLiteral("0+3:m 4+4:s 9+3:m"));
    QCOMPARE(drawn(doc, 2), QStringLiteral("0+3:g"));
}

void tst_SourceHighlighter::neverTouchesTheDocument()
{
    QTextDocument doc;
    doc.setHtml(
        QStringLiteral("<p><span style=\"color:#ff0000\">LDK</span> 1 JUNK</p><p>STOP</p>"));
    doc.setModified(false);
    const QString before = contents(doc);
    const int undoSteps = doc.availableUndoSteps();
    {
        SourceHighlighter highlighter(&doc, sampleTable());
        QCoreApplication::processEvents();
        QVERIFY(!drawn(doc, 0).isEmpty());
        QCOMPARE(contents(doc), before);
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.availableUndoSteps(), undoSteps);
        const QTextBlock first = doc.firstBlock();
        QCOMPARE(first.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    }
    QCOMPARE(contents(doc), before);
}

// Switching the colouring off takes every colour away, switching it on gives the colours a
// fresh highlighter gives, STOP's greying of the lines after it included.
void tst_SourceHighlighter::switchedOffAndOnInOnePass()
{
    QTextDocument doc;
    doc.documentLayout();
    SourceHighlighter highlighter(&doc, sampleTable(), false);
    QTextCursor(&doc).insertText(QStringLiteral("LDK 1 JUNK\nSTOP\nADD"));
    QCOMPARE(drawn(doc, 0), QString());
    highlighter.setEnabled(true);
    QCOMPARE(drawn(doc, 0), QStringLiteral("0+3:m 4+1:n 6+4:u"));
    QCOMPARE(drawn(doc, 1), QStringLiteral("0+4:s"));
    QCOMPARE(drawn(doc, 2), QStringLiteral("0+3:g"));
    // typing after the switch goes on from the states it left
    QTextCursor end(&doc);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" JUNK"));
    QCOMPARE(drawn(doc, 2), QStringLiteral("0+8:g"));
    highlighter.setEnabled(false);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(drawn(doc, i), QString());
    end.insertText(QStringLiteral(" ADD"));
    QCOMPARE(drawn(doc, 2), QString());
}

QTEST_MAIN(tst_SourceHighlighter)
#include "tst_sourcehighlighter.moc"
