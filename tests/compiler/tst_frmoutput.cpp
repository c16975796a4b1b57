// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using compiler::frmOutput;

namespace {
// Whether every character from p to p + n - 1 is red, or none is; the breaks between lines are
// no characters and do not count.
enum class Red { All, None, Mixed };
Red redness(QTextDocument *doc, int p, int n)
{
    int red = 0;
    int counted = 0;
    for (int i = p; i < p + n; ++i) {
        const QTextBlock block = doc->findBlock(i);
        if (i == block.position() + block.length() - 1)
            continue;
        ++counted;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (i >= f.position() && i < f.position() + f.length()
                && f.charFormat().foreground().color() == QColor(255, 0, 0))
                ++red;
        }
    }
    return red == counted ? Red::All : red == 0 ? Red::None : Red::Mixed;
}
} // namespace

Q_DECLARE_METATYPE(Red)

// The results window's text box: the results written in one edit, red marks, the caret.
class tst_frmOutput : public QObject
{
    Q_OBJECT
private slots:
    void resultsWithMarks();
    void firstOccurrenceOnly();
    void markRedLater();
    void caret_data();
    void caret();
    void backColour();
    void marksStayReadable_data();
    void marksStayReadable();
};

void tst_frmOutput::resultsWithMarks()
{
    frmOutput out;
    // what a screen reader calls the text box
    QCOMPARE(out.rtfText()->accessibleName(), QStringLiteral("Output text"));
    out.rtfText()->setPlainText(QStringLiteral("old listing"));
    const QString bad = QStringLiteral("2:  FOO  Illegal statement");
    out.showResults(QStringLiteral("head\r\n\r\n1:  STOP\r\n") + bad + QStringLiteral("\r\nend"),
                    {bad});
    QTextDocument *doc = out.rtfText()->document();
    QCOMPARE(doc->toPlainText(),
             QStringLiteral("head\n\n1:  STOP\n") + bad + QStringLiteral("\nend"));
    const int p = int(doc->toPlainText().indexOf(bad));
    QCOMPARE(redness(doc, p, int(bad.size())), Red::All);
    QCOMPARE(redness(doc, 0, p), Red::None);
    QCOMPARE(redness(doc, p + int(bad.size()), 4), Red::None);
    // the listing is no step of the user's to take back, and keeps the box's font
    QVERIFY(!doc->isUndoAvailable());
    QVERIFY(!doc->isModified());
    QCOMPARE(doc->defaultFont().families().value(0), QStringLiteral("Tahoma"));
}

void tst_frmOutput::firstOccurrenceOnly()
{
    frmOutput out;
    // "2:  X  Illegal statement" first occurs inside line 12
    const QString entry = QStringLiteral("2:  X  Illegal statement");
    out.showResults(QStringLiteral("12:  X  Illegal statement\n2:  X  Illegal statement"), {entry});
    QTextDocument *doc = out.rtfText()->document();
    QCOMPARE(redness(doc, 1, int(entry.size())), Red::All);
    QCOMPARE(redness(doc, 0, 1), Red::None);
    QCOMPARE(redness(doc, int(entry.size()) + 2, int(entry.size())), Red::None);
}

void tst_frmOutput::markRedLater()
{
    frmOutput out;
    out.rtfText()->setPlainText(QStringLiteral("a\nbad one\nc"));
    out.markRed({QStringLiteral("bad one"), QStringLiteral("not there"), QString()});
    QCOMPARE(redness(out.rtfText()->document(), 2, 7), Red::All);
    QCOMPARE(redness(out.rtfText()->document(), 0, 2), Red::None);
}

void tst_frmOutput::caret_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("position");
    QTest::newRow("long text") << 3000 << 1000;
    QTest::newRow("short text: its end") << 20 << 20;
    QTest::newRow("empty") << 0 << 0;
}

void tst_frmOutput::caret()
{
    QFETCH(int, length);
    QFETCH(int, position);
    frmOutput out;
    out.showResults(QString(length, u'x'), {});
    QTextCursor selecting = out.rtfText()->textCursor();
    selecting.select(QTextCursor::Document);
    out.rtfText()->setTextCursor(selecting);
    out.placeCaret(1000);
    QCOMPARE(out.rtfText()->textCursor().position(), position);
    QVERIFY(!out.rtfText()->textCursor().hasSelection());
}

void tst_frmOutput::backColour()
{
    frmOutput out;
    out.setBackColor(0x00332211); // 0x00BBGGRR
    QCOMPARE(out.rtfText()->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
    QCOMPARE(out.backColor(), 0x00332211u);
}

void tst_frmOutput::marksStayReadable_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("then");
    QTest::addColumn<bool>("backedAtFirst");
    QTest::addColumn<bool>("backedThen");
    // 0x00BBGGRR; red text needs a contrast of 3 to 1 with the background
    QTest::newRow("red, then white") << 0x000000FFu << 0x00FFFFFFu << true << false;
    QTest::newRow("white, then red") << 0x00FFFFFFu << 0x000000FFu << false << true;
    QTest::newRow("black, then orange") << 0x00000000u << 0x000080FFu << false << true;
    QTest::newRow("pale yellow, then blue") << 0x00A0FFFFu << 0x00FF0000u << false << true;
}

void tst_frmOutput::marksStayReadable()
{
    QFETCH(quint32, first);
    QFETCH(quint32, then);
    QFETCH(bool, backedAtFirst);
    QFETCH(bool, backedThen);
    const auto backing = [](frmOutput &out) {
        QTextCursor c(out.rtfText()->document());
        c.setPosition(3);
        return c.charFormat().background().color();
    };
    frmOutput out;
    out.setBackColor(first);
    const QString bad = QStringLiteral("1:  FOO  Illegal statement");
    out.showResults(QStringLiteral("h\r\n") + bad + QStringLiteral("\r\nend"), {bad});
    // the marks are red whatever the background; the backing only makes them readable
    QCOMPARE(redness(out.rtfText()->document(), 2, int(bad.size())), Red::All);
    QCOMPARE(backing(out), backedAtFirst ? QColor(Qt::white) : QColor(Qt::black));
    out.setBackColor(then);
    QCOMPARE(redness(out.rtfText()->document(), 2, int(bad.size())), Red::All);
    QCOMPARE(backing(out), backedThen ? QColor(Qt::white) : QColor(Qt::black));
    // the text that is not marked has no backing of its own
    QTextCursor plain(out.rtfText()->document());
    plain.movePosition(QTextCursor::End);
    QVERIFY(!plain.charFormat().hasProperty(QTextFormat::BackgroundBrush));
    QVERIFY(!out.rtfText()->document()->isUndoAvailable());
}

QTEST_MAIN(tst_frmOutput)
#include "tst_frmoutput.moc"
