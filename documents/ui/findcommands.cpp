// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/findcommands.h"

#include "common/statussink.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace documents {

namespace {

QTextDocument::FindFlags flagsOf(const FindCommands::Options &options, bool backward)
{
    QTextDocument::FindFlags flags;
    if (options.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (options.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (backward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

} // namespace

FindCommands::FindCommands(ActiveDocumentBox activeDocumentBox, common::StatusSink &status)
    : m_activeDocumentBox(std::move(activeDocumentBox)), m_status(status)
{
}

bool FindCommands::findNext()
{
    return find(false);
}

bool FindCommands::findPrevious()
{
    return find(true);
}

bool FindCommands::find(bool backward)
{
    QTextEdit *box = m_activeDocumentBox();
    if (!box || m_findText.isEmpty())
        return false;
    const QTextDocument *doc = box->document();
    const QTextDocument::FindFlags flags = flagsOf(m_options, backward);
    QTextCursor found = doc->find(m_findText, box->textCursor(), flags);
    bool wrapped = false;
    if (found.isNull() && m_options.wrapAround) {
        QTextCursor from(box->document());
        if (backward)
            from.movePosition(QTextCursor::End);
        found = doc->find(m_findText, from, flags);
        wrapped = !found.isNull();
    }
    if (found.isNull()) {
        m_status.setStatusText(QStringLiteral("Cannot find ") + quoted(m_findText));
        return false;
    }
    box->setTextCursor(found);
    box->ensureCursorVisible();
    m_status.setStatusText(wrapped ? (backward ? QStringLiteral("Passed the start of the document")
                                               : QStringLiteral("Passed the end of the document"))
                                   : QString());
    return true;
}

bool FindCommands::selectionMatches(const QTextEdit *box) const
{
    const QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection())
        return false;
    // the selection is an occurrence when a search from its start finds exactly it
    QTextCursor from(box->document());
    from.setPosition(cursor.selectionStart());
    const QTextCursor found = box->document()->find(m_findText, from, flagsOf(m_options, false));
    return !found.isNull() && found.selectionStart() == cursor.selectionStart()
        && found.selectionEnd() == cursor.selectionEnd();
}

bool FindCommands::replace()
{
    QTextEdit *box = m_activeDocumentBox();
    if (!box || m_findText.isEmpty())
        return false;
    if (selectionMatches(box)) {
        QTextCursor cursor = box->textCursor();
        cursor.insertText(m_replaceText);
        box->setTextCursor(cursor);
    }
    return find(false);
}

int FindCommands::replaceAll()
{
    QTextEdit *box = m_activeDocumentBox();
    if (!box || m_findText.isEmpty())
        return 0;
    QTextDocument *doc = box->document();
    const QTextDocument::FindFlags flags = flagsOf(m_options, false);
    int count = 0;
    QTextCursor edit(doc);
    QTextCursor found = doc->find(m_findText, 0, flags);
    while (!found.isNull()) {
        if (count == 0)
            edit.beginEditBlock();
        // the replacement takes the format of the text it replaces
        found.insertText(m_replaceText);
        ++count;
        found = doc->find(m_findText, found, flags);
    }
    if (count > 0)
        edit.endEditBlock();
    m_status.setStatusText(count == 0 ? QStringLiteral("Cannot find ") + quoted(m_findText)
                                      : QStringLiteral("Replaced %1 %2 of %3")
                                            .arg(count)
                                            .arg(count == 1 ? QStringLiteral("occurrence")
                                                            : QStringLiteral("occurrences"))
                                            .arg(quoted(m_findText)));
    return count;
}

bool FindCommands::goToLine(int line)
{
    QTextEdit *box = m_activeDocumentBox();
    if (!box)
        return false;
    const int position = m_lines.startOf(box->document(), line);
    if (position < 0) {
        m_status.setStatusText(QStringLiteral("There is no line %1").arg(line));
        return false;
    }
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setFocus();
    return true;
}

int FindCommands::currentLine()
{
    QTextEdit *box = m_activeDocumentBox();
    return box ? m_lines.placeOf(box->document(), box->textCursor().position()).line : 0;
}

int FindCommands::lineCount()
{
    QTextEdit *box = m_activeDocumentBox();
    return box ? m_lines.lineCount(box->document()) : 0;
}

} // namespace documents
