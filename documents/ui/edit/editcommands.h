// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/programfolder.h"
#include "documents/ui/edit/textclipboard.h"

#include <functional>

#include <QByteArray>
#include <QString>

class QTextEdit;

namespace documents {

// The Edit menu's Cut, Copy, Paste and Undo, on the text box of the active child window.
//
// They exchange text only: Cut and Copy put the rich-text source of the selection on the
// clipboard as plain text, and Paste inserts rich-text source with its formatting and any
// other text as plain text. Before a Cut or a Paste the whole content of the text box is
// saved, as rich text, in the snapshot file rtf.txt in the program folder: one snapshot for
// every window, kept across runs. Undo loads it into the text box that is active then, as one
// step of that text box's own history, so that the text box's own undo brings back what Undo
// replaced. The commands report nothing: a step that fails is skipped.
class EditCommands
{
public:
    static constexpr QStringView kSnapshotFileName = u"rtf.txt";

    // The text box of the main window's active child window (a document or the results
    // window), or null when there is no child window.
    using ActiveTextBox = std::function<QTextEdit *()>;

    // Moves the results window behind every other child window, so that a document becomes
    // the active one.
    using SendOutputWindowBack = std::function<void()>;

    // clipboard: null for the system clipboard.
    EditCommands(ActiveTextBox activeTextBox, SendOutputWindowBack sendOutputWindowBack,
                 common::ProgramFolder folder, TextClipboard *clipboard = nullptr);

    // Cut works on whichever child is active, the results window included.
    void cut();
    // Copy, Paste and Undo first send the results window back, so that a document becomes
    // the active child when there is one.
    void copy();
    void paste();
    void undo();

    QString snapshotPath() const;

private:
    QTextEdit *activeTextBox() const { return m_activeTextBox ? m_activeTextBox() : nullptr; }
    // Copy, Paste and Undo send the results window behind the documents first (Cut does not).
    QTextEdit *textBoxInFront() const;
    void saveSnapshot(const QTextEdit *box) const;

    ActiveTextBox m_activeTextBox;
    SendOutputWindowBack m_sendOutputWindowBack;
    common::ProgramFolder m_folder;
    SystemClipboard m_systemClipboard;
    TextClipboard *m_clipboard = nullptr;
};

// The rich-text source of the text box's selection, as the text the clipboard gets.
QString selectionSource(const QTextEdit *box);
// Clipboard text as rich-text bytes: characters up to U+00FF as one byte each (so the
// source the tool puts there comes back byte for byte), others as \uN? escapes.
QByteArray rtfBytesFromText(const QString &text);

} // namespace documents
