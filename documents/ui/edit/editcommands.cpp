// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/edit/editcommands.h"

#include "common/regularfile.h"
#include "documents/core/rtfreader.h"
#include "documents/core/rtfwriter.h"
#include "documents/textdocument/rtfdocumentreader.h"
#include "documents/textdocument/rtfdocumentwriter.h"
#include "documents/ui/edit/undokinds.h"

#include <utility>

#include <QFile>
#include <QFont>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace documents {

namespace {

// Runs f so that the undo step it makes in the text box carries the kind.
void editAs(QTextEdit *box, UndoKind kind, const std::function<void()> &f)
{
    if (UndoKinds *kinds = UndoKinds::find(box))
        kinds->runAs(kind, f);
    else
        f();
}

} // namespace

QString selectionSource(const QTextEdit *box)
{
    // the writer's output is 7-bit text, with anything else escaped; the text takes the font
    // the box is laid out for (a document's Lucida Console, the results window's Tahoma)
    const QFont font = box->font();
    const QString family = font.families().value(0, font.family());
    return QString::fromLatin1(
        writeRtf(box->textCursor().selection(), family.isEmpty() ? documentFontFamily() : family));
}

QByteArray rtfBytesFromText(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0xFF)
            bytes.append(char(u));
        else
            bytes.append("\\u" + QByteArray::number(int(std::int16_t(u))) + '?');
    }
    return bytes;
}

EditCommands::EditCommands(ActiveTextBox activeTextBox, SendOutputWindowBack sendOutputWindowBack,
                           common::ProgramFolder folder, TextClipboard *clipboard)
    : m_activeTextBox(std::move(activeTextBox)),
      m_sendOutputWindowBack(std::move(sendOutputWindowBack)), m_folder(std::move(folder)),
      m_clipboard(clipboard ? clipboard : &m_systemClipboard)
{
}

QString EditCommands::snapshotPath() const
{
    return m_folder.writePath(kSnapshotFileName.toString());
}

void EditCommands::saveSnapshot(const QTextEdit *box) const
{
    // Written aside and renamed into place: a snapshot that cannot be written leaves the
    // previous one whole. Failing to write it stops nothing.
    // nothing goes in place of a FIFO or a device (a link to /dev/zero) standing there
    if (common::notARegularFile(snapshotPath()))
        return;
    QSaveFile file(snapshotPath());
    // a folder where no file can be made aside may still let the snapshot itself be replaced
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(writeRtf(box->document()));
    file.commit();
}

QTextEdit *EditCommands::textBoxInFront() const
{
    m_sendOutputWindowBack();
    return activeTextBox();
}

void EditCommands::cut()
{
    QTextEdit *box = activeTextBox();
    if (!box)
        return;
    saveSnapshot(box);
    m_clipboard->setText(selectionSource(box));
    editAs(box, UndoKind::Cut, [box] {
        QTextCursor cursor = box->textCursor();
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

void EditCommands::copy()
{
    if (const QTextEdit *box = textBoxInFront())
        m_clipboard->setText(selectionSource(box));
}

void EditCommands::paste()
{
    QTextEdit *box = textBoxInFront();
    if (!box)
        return;
    saveSnapshot(box);
    const QString text = m_clipboard->text();
    // nothing to paste: the selection stays where it is rather than being replaced by nothing
    if (text.isEmpty())
        return;
    editAs(box, UndoKind::Paste, [box, &text] {
        QTextCursor cursor = box->textCursor();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        const QByteArray bytes = rtfBytesFromText(text);
        if (isRichText(bytes))
            readRtf(bytes, cursor);
        else
            cursor.insertText(text);
        cursor.endEditBlock();
        box->setTextCursor(cursor);
    });
}

void EditCommands::undo()
{
    QTextEdit *box = textBoxInFront();
    if (!box)
        return;
    // only a whole rich-text snapshot is loaded; anything else (a FIFO or a device in its place,
    // a file larger than any document) leaves the text box as it is
    const common::RegularFileRead read
        = common::readRegularFile(snapshotPath(), common::kMaxSourceFileBytes);
    if (!read.ok || read.cutShort)
        return;
    const QByteArray &bytes = read.bytes;
    if (!isRichText(bytes))
        return;
    // read as a whole document is read (its closing paragraph mark ends the text rather than
    // adding an empty line), then put in place of the old content by an edit the text box's own
    // undo takes back in one step
    QTextDocument loaded;
    loaded.setDefaultFont(box->document()->defaultFont());
    readRtf(bytes, &loaded);
    const QTextDocumentFragment content(&loaded);
    editAs(box, UndoKind::LastAction, [box, &content] {
        QTextCursor cursor(box->document());
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        // the paragraph left behind starts plain, as in an empty document
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(QTextCharFormat());
        cursor.setCharFormat(QTextCharFormat());
        cursor.insertFragment(content);
        cursor.endEditBlock();
    });
    box->moveCursor(QTextCursor::Start);
}

} // namespace documents
