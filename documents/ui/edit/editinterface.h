// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QPointer>

class QTextEdit;

namespace documents {

class UndoKinds;
enum class UndoKind : int;

// The editing interface of a document window over its own text box: the text box's
// multi-level undo and redo, with the kind of action each step was made by, and its own
// clipboard commands. The Edit menu does not use it; the menu's commands are EditCommands.
class EditInterface
{
public:
    explicit EditInterface(QTextEdit *rtfText);

    // The kind (UndoKind) of the step that Undo would take back, 0 when there is none.
    int UndoType() const;
    // The kind of the step that Redo would repeat, 0 when there is none.
    int RedoType() const;
    // True when the clipboard holds anything the text box can paste.
    bool CanPaste() const;
    bool CanUndo() const;
    bool CanRedo() const;

    void Undo();
    void Redo();
    // The text box's own cut, copy and paste, with every clipboard format it offers.
    void Cut();
    void Copy();
    void Paste();
    // Deletes the selection; the clipboard is left alone.
    void Clear();

private:
    // The text box's own command, while the text box is there.
    void run(void (QTextEdit::*command)());
    // A step on the text box that makes one undo step of the given kind.
    void runAs(UndoKind kind, void (*step)(QTextEdit &edit));

    QPointer<QTextEdit> m_rtfText;
    QPointer<UndoKinds> m_kinds;
};

} // namespace documents
