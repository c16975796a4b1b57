// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;
class QKeyEvent;
class QMenu;
class QTextDocument;
class QTextEdit;

namespace documents {

// The kinds of action that make an undo step of a text box, numbered as rich edit controls
// number them.
enum class UndoKind : int {
    LastAction = 0, // no specific kind
    Typing = 1,
    Delete = 2,
    DragDrop = 3,
    Cut = 4,
    Paste = 5,
};

// "Last Action", "Typing", "Delete", "Drag Drop", "Cut", "Paste"; empty for any other code.
QString undoKindName(int code);

// Remembers, for every undo step of a text box's document, which kind of action made it, so
// that the step Undo would take back and the one Redo would repeat can be named.
//
// The steps are counted as the document announces them (undoCommandAdded): typing that merges
// into the step before it is no new step, and an edit block is one step however many commands
// it holds. Each step keeps the document's raw undo position at its end; undo and redo move
// that position back and forth along the steps, so the text box's own undo keys, its context
// menu and QTextEdit::undo() need no help to keep the count right.
//
// The kind comes from what the text box is doing when a step arrives: a key press (typing,
// deleting, its own cut and paste keys), a drop, the entries of its context menu, or a
// command run through runAs(). Anything else makes a "Last Action" step.
class UndoKinds : public QObject
{
    Q_OBJECT
public:
    // The text box's tracker, made on first use; it lives as long as the text box.
    static UndoKinds *attach(QTextEdit *edit);
    // The text box's tracker, or null when none is attached.
    static UndoKinds *find(const QTextEdit *edit);

    // The kind of the step that Undo would take back; LastAction when there is none.
    UndoKind undoKind();
    // The kind of the step that Redo would repeat; LastAction when there is none.
    UndoKind redoKind();

    // Runs f; the undo steps that f makes are of the given kind.
    void runAs(UndoKind kind, const std::function<void()> &f);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UndoKinds(QTextEdit *edit);

    struct Step
    {
        UndoKind kind = UndoKind::LastAction;
        int rawEnd = 0; // the document's raw undo position right after the step
    };

    void bindDocument();
    void stepAdded();
    void contentsChanged();
    std::size_t undoableSteps() const;
    std::optional<UndoKind> kindOfKey(const QKeyEvent *event) const;
    void dispatchAs(UndoKind kind, QObject *receiver, QEvent *event);
    void claimContextMenus(const std::vector<QPointer<QMenu>> &before);

    QTextEdit *m_edit = nullptr;
    QPointer<QTextDocument> m_document;
    std::vector<Step> m_steps;
    int m_lastRaw = 0;
    UndoKind m_current = UndoKind::LastAction;
    QEvent *m_redispatched = nullptr;
};

} // namespace documents
