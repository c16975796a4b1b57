// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"
#include "documents/core/rtfreader.h"
#include "documents/core/rtfwriter.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "documents/ui/edit/editcommands.h"
#include "documents/ui/edit/undokinds.h"
#include "tests/support/specialfiles.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

using documents::EditCommands;
using documents::UndoKind;

namespace {

// One stretch of text with one look.
struct Run
{
    QString text;
    QColor colour;
    bool bold = false;
    bool operator==(const Run &o) const = default;
};

QList<Run> runs(const QTextDocument *document)
{
    QList<Run> out;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block != document->begin())
            out.append({QStringLiteral("\n"), QColor(), false});
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const Run run {fragment.text(),
                           f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                                       : QColor(),
                           f.fontWeight() >= QFont::Bold};
            if (!out.isEmpty() && out.last().colour == run.colour && out.last().bold == run.bold)
                out.last().text += run.text;
            else
                out.append(run);
        }
    }
    // line breaks take the look of the text around them
    QList<Run> merged;
    for (const Run &r : out) {
        if (!merged.isEmpty()
            && (r.text == u"\n"
                || (merged.last().colour == r.colour && merged.last().bold == r.bold)))
            merged.last().text += r.text;
        else
            merged.append(r);
    }
    return merged;
}

// found by QCOMPARE through the namespace of Run, for readable failures
char *toString(const Run &r)
{
    const QString s = QStringLiteral("[%1|%2|%3]")
                          .arg(r.text, r.colour.isValid() ? r.colour.name() : QStringLiteral("-"),
                               r.bold ? QStringLiteral("b") : QString());
    return qstrdup(qPrintable(s));
}

void insert(QTextEdit *box, const QString &text, const QColor &colour = {}, bool bold = false)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    if (colour.isValid())
        format.setForeground(colour);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.insertText(text, format);
}

void select(QTextEdit *box, int from, int to)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// What loading a rich-text file written from this document gives, whatever the codec is.
QString roundTripText(const QTextDocument *document)
{
    QTextDocument copy;
    documents::readRtf(documents::writeRtf(document), &copy);
    return copy.toPlainText();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window's child windows as the Edit commands see them: two documents and the results
// window, in z-order, the first being the active one.
class Frame final
{
public:
    Frame()
    {
        for (QTextEdit *box : {a.get(), b.get()}) {
            documents::UndoKinds::attach(box);
            // the document windows' font
            QFont font = box->font();
            font.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("FreeMono")});
            box->setFont(font);
        }
        order = {a.get(), b.get(), output->rtfText()};
    }

    void sendOutputWindowBack()
    {
        ++sentBack;
        order.erase(std::find(order.begin(), order.end(), output->rtfText()));
        order.push_back(output->rtfText());
    }

    EditCommands::SendOutputWindowBack sendBack()
    {
        return [this] { sendOutputWindowBack(); };
    }

    QTextEdit *active() const { return order.empty() ? nullptr : order.front(); }
    void activate(QTextEdit *box)
    {
        order.erase(std::find(order.begin(), order.end(), box));
        order.insert(order.begin(), box);
    }

    std::unique_ptr<QTextEdit> a = std::make_unique<QTextEdit>();
    std::unique_ptr<QTextEdit> b = std::make_unique<QTextEdit>();
    std::unique_ptr<compiler::frmOutput> output = std::make_unique<compiler::frmOutput>();
    std::vector<QTextEdit *> order;
    int sentBack = 0;
};

} // namespace

class tst_EditCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void codecKeepsTextAndColour();
    void pasteThenUndoRestoresTextAndFormatting();
    void cutInOneDocumentThenUndoInAnother();
    void undoTwiceGivesTheSameContent();
    void colouredTextTravelsAsRtfSource();
    void plainTextPastesPlain_data();
    void plainTextPastesPlain();
    void cutWithTheResultsWindowActive();
    void copyAndPasteSendTheResultsWindowBack();
    void copyFromTheResultsWindowKeepsItsFont();
    void withoutActiveWindowNothingChanges();
    void undoWithoutUsableSnapshotChangesNothing_data();
    void undoWithoutUsableSnapshotChangesNothing();
    void snapshotThatCannotBeWrittenStillCuts();
    void fifoInPlaceOfTheSnapshotStays();
    void emptyClipboardLeavesTheSelection();
    void editMenuStepsCarryTheirKinds();
    void clipboardTextToRtfBytes_data();
    void clipboardTextToRtfBytes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Frame> m_frame;
    std::unique_ptr<EditCommands> m_commands;
};

void tst_EditCommands::init()
{
    QApplication::clipboard()->clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_frame = std::make_unique<Frame>();
    m_commands = std::make_unique<EditCommands>([f = m_frame.get()] { return f->active(); },
                                                m_frame->sendBack(),
                                                common::ProgramFolder::fixed(m_dir->path()));
}

// the rich text the clipboard carries keeps the text and its colour through a round trip
void tst_EditCommands::codecKeepsTextAndColour()
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    cursor.insertText(QStringLiteral("x"), red);
    QTextDocument back;
    documents::readRtf(documents::writeRtf(&original), &back);
    QCOMPARE(back.toPlainText(), QStringLiteral("x"));
    QCOMPARE(runs(&back), runs(&original));
}

void tst_EditCommands::pasteThenUndoRestoresTextAndFormatting()
{
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("Hello "));
    insert(a, QStringLiteral("red"), Qt::red, true);
    insert(a, QStringLiteral(" world"));
    const QList<Run> before = runs(a->document());
    const QString expected = roundTripText(a->document());
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    select(a, 10, 15);

    m_commands->paste();
    QCOMPARE(a->toPlainText(), QStringLiteral("Hello red XYZ"));
    QVERIFY(documents::isRichText(readAll(m_commands->snapshotPath())));
    const QList<Run> pasted = runs(a->document());

    m_commands->undo();
    QCOMPARE(a->toPlainText(), expected);
    QCOMPARE(a->textCursor().position(), 0);

    // the text box's own undo takes the menu's Undo back in one step
    a->document()->undo();
    QCOMPARE(runs(a->document()), pasted);
    a->document()->redo();

    QCOMPARE(a->toPlainText(), QStringLiteral("Hello red world"));
    QCOMPARE(runs(a->document()), before);
}

void tst_EditCommands::cutInOneDocumentThenUndoInAnother()
{
    QTextEdit *a = m_frame->a.get();
    QTextEdit *b = m_frame->b.get();
    insert(a, QStringLiteral("alpha beta"));
    insert(b, QStringLiteral("other text"));
    const QString expected = roundTripText(a->document());
    select(a, 6, 10);

    m_commands->cut();
    QCOMPARE(a->toPlainText(), QStringLiteral("alpha "));
    QVERIFY(QApplication::clipboard()->text().startsWith(u"{\\rtf"));

    // a later run finds the snapshot the earlier one left
    m_frame->activate(b);
    EditCommands later([f = m_frame.get()] { return f->active(); }, m_frame->sendBack(),
                       common::ProgramFolder::fixed(m_dir->path()));
    later.undo();
    QCOMPARE(b->toPlainText(), expected);
    QCOMPARE(a->toPlainText(), QStringLiteral("alpha "));
    b->undo();
    QCOMPARE(b->toPlainText(), QStringLiteral("other text"));

    b->redo();
    QCOMPARE(b->toPlainText(), QStringLiteral("alpha beta"));
}

void tst_EditCommands::undoTwiceGivesTheSameContent()
{
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("one "));
    insert(a, QStringLiteral("two"), Qt::blue);
    select(a, 0, 4);
    m_commands->cut();
    insert(a, QStringLiteral(" three"));
    const QString beforeUndo = a->toHtml();

    m_commands->undo();
    const QString first = a->toHtml();
    m_commands->undo();
    QCOMPARE(a->toHtml(), first);

    // each Undo is one step of the text box's history
    a->undo();
    QCOMPARE(a->toHtml(), first);
    a->undo();
    QCOMPARE(a->toHtml(), beforeUndo);
}

void tst_EditCommands::colouredTextTravelsAsRtfSource()
{
    QTextEdit *a = m_frame->a.get();
    QTextEdit *b = m_frame->b.get();
    insert(a, QStringLiteral("plain "));
    insert(a, QStringLiteral("RED"), Qt::red);
    insert(b, QStringLiteral("[]"));
    select(a, 6, 9);

    m_commands->copy();
    // another program gets the rich-text source as plain text, and only that
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QCOMPARE(mime->formats(), QStringList {QStringLiteral("text/plain")});
    const QString source = mime->text();
    QCOMPARE(source, QString::fromLatin1(documents::writeRtf(a->textCursor().selection())));
    QCOMPARE(a->toPlainText(), QStringLiteral("plain RED"));

    m_frame->activate(b);
    select(b, 1, 1);
    m_commands->paste();
    QVERIFY(!b->toPlainText().contains(u"{\\rtf"));

    QCOMPARE(b->toPlainText(), QStringLiteral("[RED]"));
    const QList<Run> expected {{QStringLiteral("["), QColor(), false},
                               {QStringLiteral("RED"), QColor(Qt::red), false},
                               {QStringLiteral("]"), QColor(), false}};
    QCOMPARE(runs(b->document()), expected);
}

void tst_EditCommands::plainTextPastesPlain_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("word") << QStringLiteral("word") << QStringLiteral("word");
    QTest::newRow("lines ended by CR LF")
        << QStringLiteral("one\r\ntwo") << QStringLiteral("one\ntwo");
    QTest::newRow("beyond Latin-1") << QStringLiteral("€ ünï") << QStringLiteral("€ ünï");
    QTest::newRow("rtf-like but not rtf") << QStringLiteral("{\\rt") << QStringLiteral("{\\rt");
    QTest::newRow("markup") << QStringLiteral("<b>no</b>") << QStringLiteral("<b>no</b>");
}

void tst_EditCommands::plainTextPastesPlain()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, inserted);
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("AB"), Qt::darkGreen);
    select(a, 1, 1);
    QApplication::clipboard()->setText(clipboard);

    m_commands->paste();
    QCOMPARE(a->toPlainText(), u'A' + inserted + u'B');
    // the text takes the look of the text where it lands
    for (const Run &run : runs(a->document())) {
        if (run.text != u"\n")
            QCOMPARE(run.colour, QColor(Qt::darkGreen));
    }
}

void tst_EditCommands::cutWithTheResultsWindowActive()
{
    QTextEdit *results = m_frame->output->rtfText();
    insert(results, QStringLiteral("1: STOP"));
    insert(m_frame->a.get(), QStringLiteral("document"));
    m_frame->activate(results);
    const QByteArray snapshot = documents::writeRtf(results->document());
    select(results, 0, 7);
    select(m_frame->a.get(), 0, 8);

    m_commands->cut();
    QCOMPARE(m_frame->sentBack, 0);
    QCOMPARE(results->toPlainText(), QString());
    QCOMPARE(m_frame->a->toPlainText(), QStringLiteral("document"));
    QCOMPARE(readAll(m_commands->snapshotPath()), snapshot);
    QVERIFY(QApplication::clipboard()->text().startsWith(u"{\\rtf"));
}

void tst_EditCommands::copyAndPasteSendTheResultsWindowBack()
{
    QTextEdit *results = m_frame->output->rtfText();
    QTextEdit *a = m_frame->a.get();
    insert(results, QStringLiteral("listing"));
    insert(a, QStringLiteral("source"));
    select(results, 0, 7);
    select(a, 0, 6);
    m_frame->activate(results);

    m_commands->copy();
    QCOMPARE(m_frame->sentBack, 1);
    QCOMPARE(m_frame->active(), a);
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromLatin1(documents::writeRtf(a->textCursor().selection())));

    m_frame->activate(results);
    QApplication::clipboard()->setText(QStringLiteral("new"));
    m_commands->paste();
    QCOMPARE(m_frame->sentBack, 2);
    QCOMPARE(a->toPlainText(), QStringLiteral("new"));
    QCOMPARE(results->toPlainText(), QStringLiteral("listing"));

    m_frame->activate(results);
    m_commands->undo();
    QCOMPARE(m_frame->sentBack, 3);
    const QTextDocument before(QStringLiteral("source"));
    QCOMPARE(a->toPlainText(), roundTripText(&before));
    QCOMPARE(results->toPlainText(), QStringLiteral("listing"));
}

// With no document open the results window stays the active one: its text goes to the
// clipboard in the font it is shown in.
void tst_EditCommands::copyFromTheResultsWindowKeepsItsFont()
{
    QTextEdit *results = m_frame->output->rtfText();
    insert(results, QStringLiteral("1: STOP"));
    m_frame->order = {results};
    select(results, 0, 7);

    m_commands->copy();
    const QString source = QApplication::clipboard()->text();
    QVERIFY2(source.contains(u"\\fcharset0 Tahoma;"), qPrintable(source));
    QVERIFY2(!source.contains(u"Lucida Console"), qPrintable(source));
    QVERIFY(source.contains(u"1: STOP"));
}

void tst_EditCommands::withoutActiveWindowNothingChanges()
{
    EditCommands commands([] { return static_cast<QTextEdit *>(nullptr); }, m_frame->sendBack(),
                          common::ProgramFolder::fixed(m_dir->path()));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    commands.cut();
    commands.copy();
    commands.paste();
    commands.undo();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(!QFile::exists(commands.snapshotPath()));
}

void tst_EditCommands::undoWithoutUsableSnapshotChangesNothing_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("no snapshot yet") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("plain text") << true << QByteArray("not rich text");
    // no regular file: refused at once (a FIFO would keep Undo waiting, /dev/zero fill memory)
    for (const QString &kind : testsupport::specialFileKinds())
        QTest::newRow(qPrintable(kind)) << false << kind.toUtf8();
}

void tst_EditCommands::undoWithoutUsableSnapshotChangesNothing()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    if (testsupport::specialFileKinds().contains(QString::fromUtf8(content)))
        QVERIFY(
            testsupport::makeSpecialFile(m_commands->snapshotPath(), QString::fromUtf8(content)));
    if (present) {
        QFile file(m_commands->snapshotPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("unchanged"));
    m_commands->undo();
    QCOMPARE(a->toPlainText(), QStringLiteral("unchanged"));
    QCOMPARE(a->document()->availableUndoSteps(), 1);
}

void tst_EditCommands::snapshotThatCannotBeWrittenStillCuts()
{
    // a folder where the snapshot should be: it can be neither written nor replaced
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("rtf.txt")));
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("cut me"));
    select(a, 0, 4);
    m_commands->cut();
    QCOMPARE(a->toPlainText(), QStringLiteral("me"));
    QVERIFY(QApplication::clipboard()->text().startsWith(u"{\\rtf"));
    QApplication::clipboard()->setText(QStringLiteral("X"));
    m_commands->paste();
    QCOMPARE(a->toPlainText(), QStringLiteral("Xme"));
    m_commands->undo();
    QCOMPARE(a->toPlainText(), QStringLiteral("Xme"));
}

// a FIFO where the snapshot should be: Cut cuts, and the FIFO is not replaced by a file
void tst_EditCommands::fifoInPlaceOfTheSnapshotStays()
{
    QVERIFY(testsupport::makeSpecialFile(m_commands->snapshotPath(), QStringLiteral("fifo")));
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("cut me"));
    select(a, 0, 4);
    m_commands->cut();
    QCOMPARE(a->toPlainText(), QStringLiteral("me"));
    const QFileInfo snapshot(m_commands->snapshotPath());
    QVERIFY(snapshot.exists() && !snapshot.isFile());
}

void tst_EditCommands::emptyClipboardLeavesTheSelection()
{
    QTextEdit *a = m_frame->a.get();
    insert(a, QStringLiteral("keep this"));
    select(a, 0, 4);
    m_commands->paste();
    QCOMPARE(a->toPlainText(), QStringLiteral("keep this"));
    QVERIFY(a->textCursor().hasSelection());
}

void tst_EditCommands::editMenuStepsCarryTheirKinds()
{
    QTextEdit *a = m_frame->a.get();
    auto *kinds = documents::UndoKinds::find(a);
    QVERIFY(kinds);
    insert(a, QStringLiteral("abc"));
    select(a, 0, 1);
    m_commands->cut();
    QCOMPARE(kinds->undoKind(), UndoKind::Cut);
    m_commands->paste();
    QCOMPARE(kinds->undoKind(), UndoKind::Paste);
    m_commands->undo();
    QCOMPARE(kinds->undoKind(), UndoKind::LastAction);
    a->undo();
    QCOMPARE(kinds->undoKind(), UndoKind::Paste);
    QCOMPARE(kinds->redoKind(), UndoKind::LastAction);
}

void tst_EditCommands::clipboardTextToRtfBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("{\\rtf1 a}") << QByteArray("{\\rtf1 a}");
    QTest::newRow("latin-1 byte for byte")
        << QStringLiteral("{\\rtf1 \u00E9\u00FF}") << QByteArray("{\\rtf1 \xE9\xFF}");
    QTest::newRow("euro as an escape")
        << QStringLiteral("{\\rtf1 \u20AC}") << QByteArray("{\\rtf1 \\u8364?}");
    QTest::newRow("above 32767 is negative") << QStringLiteral("\uFF21") << QByteArray("\\u-223?");
}

void tst_EditCommands::clipboardTextToRtfBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(documents::rtfBytesFromText(text), bytes);
}

QTEST_MAIN(tst_EditCommands)
#include "tst_editcommands.moc"
