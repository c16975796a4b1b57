// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/documentformat.h"
#include "documents/ui/edit/editinterface.h"

#include <functional>

#include <QString>
#include <QWidget>

class QTextEdit;

namespace documents {

// A document window: one rich text box holding a source program. Its frame is the main
// window's MDI child; the caption is the window title (New Document 1, or the full file name).
class frmDocument : public QWidget
{
    Q_OBJECT
public:
    explicit frmDocument(QWidget *parent = nullptr);

    QTextEdit *rtfText() const { return m_rtfText; }

    // The whole text in the given point size (a size of 0 or less changes nothing).
    void setTextSize(int points);

    // The file the text was last read from or written to; empty for a new document.
    const QString &filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    // How the text goes back to that file.
    PlainTextFormat &plainTextFormat() { return m_format; }

    // True when closing would lose work: the user changed the text since it was read or saved,
    // and there is something to lose (a file behind it, or text in it). A program read back
    // from the device is the tool's own text and never counts.
    bool hasUnsavedChanges() const;
    // The text as it stands is the saved state.
    void markSaved();

    // The editing interface over the text box's own many-step history, with the kind of
    // action that made each step (documents::UndoKind). The Edit menu does not use it.
    int UndoType() const { return m_edit.UndoType(); }
    int RedoType() const { return m_edit.RedoType(); }
    bool CanPaste() const { return m_edit.CanPaste(); }
    bool CanUndo() const { return m_edit.CanUndo(); }
    bool CanRedo() const { return m_edit.CanRedo(); }
    void Undo() { m_edit.Undo(); }
    void Redo() { m_edit.Redo(); }
    void Cut() { m_edit.Cut(); }
    void Copy() { m_edit.Copy(); }
    void Paste() { m_edit.Paste(); }
    void Clear() { m_edit.Clear(); }

    // Asked before the window closes (its close box, File Close, the main window's exit);
    // returns whether it may close.
    void setCloseGuard(std::function<bool(frmDocument *)> guard)
    {
        m_closeGuard = std::move(guard);
    }
    // Set once the question was answered for an exit, so that closing does not ask again.
    void setCloseApproved(bool approved) { m_closeApproved = approved; }

    // What the frame's arrangements (cascade, new windows) size the window by: a text box of
    // some sixty columns by sixteen lines of its font, and at the least one in which a few
    // lines can still be read and edited.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Resize();
    // The window's size for a text box showing that many columns and lines of its font.
    QSize sizeForText(int columns, int lines) const;

    QTextEdit *m_rtfText = nullptr;
    EditInterface m_edit;
    QString m_filePath;
    PlainTextFormat m_format;
    std::function<bool(frmDocument *)> m_closeGuard;
    bool m_closeApproved = false;
};

} // namespace documents
