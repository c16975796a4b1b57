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
    run(&QTextEdit::undo);
}

void EditInterface::Redo()
{
    run(&QTextEdit::redo);
}

void EditInterface::Cut()
{
    runAs(UndoKind::Cut, [](QTextEdit &edit) { edit.cut(); });
}

void EditInterface::Copy()
{
    run(&QTextEdit::copy);
}

void EditInterface::Paste()
{
    runAs(UndoKind::Paste, [](QTextEdit &edit) { edit.paste(); });
}

void EditInterface::Clear()
{
    // a read-only text box keeps its text, as its own delete key would
    if (m_rtfText && m_rtfText->isReadOnly())
        return;
    runAs(UndoKind::Delete, [](QTextEdit &edit) {
        QTextCursor cursor = edit.textCursor();
        cursor.removeSelectedText();
        edit.setTextCursor(cursor);
    });
}

void EditInterface::run(void (QTextEdit::*command)())
{
    if (m_rtfText)
        (m_rtfText->*command)();
}

void EditInterface::runAs(UndoKind kind, void (*step)(QTextEdit &edit))
{
    if (m_rtfText && m_kinds)
        m_kinds->runAs(kind, [edit = m_rtfText.data(), step] { step(*edit); });
}

} // namespace documents
