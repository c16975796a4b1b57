// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/twips.h"
#include "documents/ui/frmdocument.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using documents::frmDocument;

namespace {
int px(const QWidget *w, int twips)
{
    return common::twipsToPixels(twips, w->logicalDpiX());
}
} // namespace

// The document window: its text box's place, margin, font and undo, and when closing it asks.
class tst_frmDocument : public QObject
{
    Q_OBJECT
private slots:
    void textBoxFollowsTheWindow_data();
    void textBoxFollowsTheWindow();
    void tooNarrowKeepsItsMargin();
    void fixedPitchFontAtTheChosenSize();
    void textSizeReachesRichText();
    void richTextWithManyUndoSteps();
    void unsavedChanges_data();
    void unsavedChanges();
    void closeGuardDecides();
};

void tst_frmDocument::textBoxFollowsTheWindow_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("heightTwips");
    QTest::newRow("small") << 3000 << 2000;
    QTest::newRow("large") << 9000 << 7000;
}

void tst_frmDocument::textBoxFollowsTheWindow()
{
    QFETCH(int, widthTwips);
    QFETCH(int, heightTwips);
    frmDocument doc;
    doc.resize(px(&doc, widthTwips), px(&doc, heightTwips));
    doc.show();
    QTextEdit *box = doc.rtfText();
    QCOMPARE(box->objectName(), QStringLiteral("rtfText"));
    QCOMPARE(box->accessibleName(), QStringLiteral("Document text"));
    // 100 twips in from the left and top, 200 twips smaller than the client area
    QCOMPARE(box->geometry(),
             QRect(px(&doc, 100), px(&doc, 100), doc.width() - 2 * px(&doc, 100),
                   doc.height() - 2 * px(&doc, 100)));
    // lines break 400 twips short of the box's width
    QCOMPARE(box->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(box->lineWrapColumnOrWidth(), box->width() - px(&doc, 400));
}

void tst_frmDocument::tooNarrowKeepsItsMargin()
{
    frmDocument doc;
    doc.resize(px(&doc, 4000), px(&doc, 3000));
    doc.show();
    const int margin = doc.rtfText()->lineWrapColumnOrWidth();
    // a box 300 twips wide has no room for a margin 400 twips short of its width
    doc.resize(px(&doc, 500), px(&doc, 500));
    QCOMPARE(doc.rtfText()->width(), doc.width() - 2 * px(&doc, 100));
    QCOMPARE(doc.rtfText()->lineWrapColumnOrWidth(), margin);
}

void tst_frmDocument::fixedPitchFontAtTheChosenSize()
{
    frmDocument doc;
    doc.setTextSize(14);
    const QFont font = doc.rtfText()->font();
    QCOMPARE(font.families(),
             QStringList({QStringLiteral("Lucida Console"), QStringLiteral("FreeMono")}));
    QCOMPARE(font.pointSize(), 14);
    QVERIFY(QFontInfo(font).fixedPitch());
    // what the user types takes the size too
    QTest::keyClicks(doc.rtfText(), QStringLiteral("STOP"));
    QTextCursor c(doc.rtfText()->document());
    c.setPosition(2);
    QCOMPARE(c.charFormat().font().pointSize(), 14);
    // a size of 0 (no size chosen) changes nothing
    doc.setTextSize(0);
    QCOMPARE(doc.rtfText()->font().pointSize(), 14);
}

void tst_frmDocument::textSizeReachesRichText()
{
    frmDocument doc;
    doc.rtfText()->setHtml(QStringLiteral("<span style='font-size:30pt'>BIG</span> small"));
    doc.rtfText()->document()->setModified(false);
    doc.setTextSize(20);
    QVERIFY(!doc.rtfText()->document()->isModified());
    for (int p : {1, 6}) {
        QTextCursor c(doc.rtfText()->document());
        c.setPosition(p);
        QCOMPARE(c.charFormat().font().pointSize(), 20);
    }
}

void tst_frmDocument::richTextWithManyUndoSteps()
{
    frmDocument doc;
    QTextEdit *box = doc.rtfText();
    QVERIFY(box->acceptRichText());
    QVERIFY(box->isUndoRedoEnabled());
    QTextCursor c(box->document());
    for (const QString &word : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        c.beginEditBlock();
        c.insertText(word);
        c.endEditBlock();
    }
    box->undo();
    box->undo();
    QCOMPARE(box->toPlainText(), QStringLiteral("A"));
    box->redo();
    QCOMPARE(box->toPlainText(), QStringLiteral("AB"));
}

void tst_frmDocument::unsavedChanges_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("unsaved");
    const QString newDoc = QStringLiteral("New Document 1");
    const QString file = QStringLiteral("/src/a.txt");
    QTest::newRow("untouched new document") << newDoc << QString() << QString() << false << false;
    QTest::newRow("typed into a new document")
        << newDoc << QString() << QStringLiteral("STOP") << false << true;
    QTest::newRow("typed, then saved") << file << file << QStringLiteral("STOP") << true << false;
    QTest::newRow("a file's text changed") << file << file << QStringLiteral("X") << false << true;
    QTest::newRow("program read from the device")
        << QStringLiteral("Download list") << QString() << QStringLiteral("STOP") << false << false;
}

void tst_frmDocument::unsavedChanges()
{
    QFETCH(QString, caption);
    QFETCH(QString, file);
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(bool, unsaved);
    frmDocument doc;
    doc.setWindowTitle(caption);
    doc.setFilePath(file);
    if (!typed.isEmpty())
        QTest::keyClicks(doc.rtfText(), typed);
    if (saved)
        doc.markSaved();
    QCOMPARE(doc.hasUnsavedChanges(), unsaved);
}

void tst_frmDocument::closeGuardDecides()
{
    QMdiArea area;
    auto *doc = new frmDocument;
    QMdiSubWindow *sub = area.addSubWindow(doc);
    area.show();
    sub->show();
    int asked = 0;
    bool allow = false;
    doc->setCloseGuard([&](frmDocument *d) {
        ++asked;
        return d == doc && allow;
    });
    QVERIFY(!sub->close());
    QCOMPARE(asked, 1);
    QCOMPARE(area.subWindowList().size(), 1);
    // approved for an exit: closes without asking again
    doc->setCloseApproved(true);
    QPointer<QMdiSubWindow> gone(sub);
    QVERIFY(sub->close());
    QCOMPARE(asked, 1);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), 2000);
}

QTEST_MAIN(tst_frmDocument)
#include "tst_frmdocument.moc"
