// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/edit/editinterface.h"

#include "documents/ui/edit/undokinds.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace documents {

EditInterface::EditInterface(QTextEdit *rtfText)
    : m_rtfText(rtfText), m_kinds(UndoKinds::attach(rtfText))
{
}

int EditInterface::UndoType() const
{
    return m_kinds ? int(m_kinds->undoKind()) : 0;
}

int EditInterface::RedoType() const
{
    return m_kinds ? int(m_kinds->redoKind()) : 0;
}

bool EditInterface::CanPaste() const
{
    return m_rtfText && m_rtfText->canPaste();
}

bool EditInterface::CanUndo() const
{
    return m_rtfText && m_rtfText->document()->isUndoAvailable();
}

bool EditInterface::CanRedo() const
{
    return m_rtfText && m_rtfText->document()->isRedoAvailable();
}

void EditInterface::Undo()
{
    if (m_rtfText)
        m_rtfText->undo();
}

void EditInterface::Redo()
{
    if (m_rtfText)
        m_rtfText->redo();
}

void EditInterface::Cut()
{
    if (m_rtfText && m_kinds)
        m_kinds->runAs(UndoKind::Cut, [edit = m_rtfText.data()] { edit->cut(); });
}

void EditInterface::Copy()
{
    if (m_rtfText)
        m_rtfText->copy();
}

void EditInterface::Paste()
{
    if (m_rtfText && m_kinds)
        m_kinds->runAs(UndoKind::Paste, [edit = m_rtfText.data()] { edit->paste(); });
}

void EditInterface::Clear()
{
    // a read-only text box keeps its text, as its own delete key would
    if (!m_rtfText || !m_kinds || m_rtfText->isReadOnly())
        return;
    m_kinds->runAs(UndoKind::Delete, [edit = m_rtfText.data()] {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    });
}

} // namespace documents
