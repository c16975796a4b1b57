// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/edit/undokinds.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace documents {

QString undoKindName(int code)
{
    // by code, from LastAction
    static constexpr std::array<const char16_t *, 6> kNames {u"Last Action", u"Typing", u"Delete",
                                                             u"Drag Drop",   u"Cut",    u"Paste"};
    if (code < 0 || code >= int(kNames.size()))
        return {};
    return QString::fromUtf16(kNames.at(std::size_t(code)));
}

UndoKinds *UndoKinds::attach(QTextEdit *edit)
{
    if (UndoKinds *existing = find(edit))
        return existing;
    return new UndoKinds(edit);
}

UndoKinds *UndoKinds::find(const QTextEdit *edit)
{
    return edit ? edit->findChild<UndoKinds *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

UndoKinds::UndoKinds(QTextEdit *edit) : QObject(edit), m_edit(edit)
{
    // the text box takes keys itself; mouse, drops and its context menu arrive at its viewport
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    bindDocument();
}

void UndoKinds::bindDocument()
{
    QTextDocument *document = m_edit->document();
    if (m_document == document)
        return;
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    m_steps.clear();
    m_lastRaw = document->availableUndoSteps();
    connect(document, &QTextDocument::undoCommandAdded, this, &UndoKinds::stepAdded);
    connect(document, &QTextDocument::contentsChanged, this, &UndoKinds::contentsChanged);
}

void UndoKinds::stepAdded()
{
    // A new step throws away whatever could have been redone: every step that ended beyond
    // the position the document had before this one.
    const int raw = m_document->availableUndoSteps();
    const int before = std::min(m_lastRaw, raw - 1);
    while (!m_steps.empty() && m_steps.back().rawEnd > before)
        m_steps.pop_back();
    m_steps.push_back({m_current, raw});
    m_lastRaw = raw;
}

void UndoKinds::contentsChanged()
{
    // undo and redo move the position without a new step; setting the whole text anew
    // empties the history
    m_lastRaw = m_document->availableUndoSteps();
    if (!m_document->isUndoAvailable() && !m_document->isRedoAvailable())
        m_steps.clear();
}

std::size_t UndoKinds::undoableSteps() const
{
    const int raw = m_document->availableUndoSteps();
    const auto end = std::upper_bound(m_steps.begin(), m_steps.end(), raw,
                                      [](int r, const Step &s) { return r < s.rawEnd; });
    return std::size_t(end - m_steps.begin());
}

UndoKind UndoKinds::undoKind()
{
    bindDocument();
    if (!m_document->isUndoAvailable())
        return UndoKind::LastAction;
    const std::size_t n = undoableSteps();
    // a position between two known step ends belongs to a step made before tracking began
    if (n == 0 || m_steps[n - 1].rawEnd != m_document->availableUndoSteps())
        return UndoKind::LastAction;
    return m_steps[n - 1].kind;
}

UndoKind UndoKinds::redoKind()
{
    bindDocument();
    if (!m_document->isRedoAvailable())
        return UndoKind::LastAction;
    const std::size_t n = undoableSteps();
    return n < m_steps.size() ? m_steps[n].kind : UndoKind::LastAction;
}

void UndoKinds::runAs(UndoKind kind, const std::function<void()> &f)
{
    bindDocument();
    const QPointer<UndoKinds> self(this);
    const UndoKind outer = m_current;
    m_current = kind;
    f();
    if (self)
        m_current = outer;
}

std::optional<UndoKind> UndoKinds::kindOfKey(const QKeyEvent *event) const
{
    if (m_edit->isReadOnly() || !(m_edit->textInteractionFlags() & Qt::TextEditable))
        return std::nullopt;
    if (event->matches(QKeySequence::Cut))
        return UndoKind::Cut;
    if (event->matches(QKeySequence::Paste))
        return UndoKind::Paste;
    static constexpr QKeySequence::StandardKey kDeleting[] = {
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : kDeleting) {
        if (event->matches(key))
            return UndoKind::Delete;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return UndoKind::Delete;
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return std::nullopt;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
        return UndoKind::Typing;
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return UndoKind::Typing;
    return std::nullopt;
}

void UndoKinds::dispatchAs(UndoKind kind, QObject *receiver, QEvent *event)
{
    // The event goes to the text box once more, now with the kind set, and this filter lets
    // that second delivery through. Whatever it did to the event's acceptance stands.
    const QPointer<UndoKinds> self(this);
    QEvent *outer = m_redispatched;
    m_redispatched = event;
    runAs(kind, [receiver, event] { QCoreApplication::sendEvent(receiver, event); });
    if (self)
        m_redispatched = outer;
}

bool UndoKinds::eventFilter(QObject *watched, QEvent *event)
{
    if (event == m_redispatched)
        return false;
    const bool editable = !m_edit->isReadOnly();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched != m_edit)
            return false;
        if (const auto kind = kindOfKey(static_cast<QKeyEvent *>(event))) {
            dispatchAs(*kind, watched, event);
            // the text box has taken the key; it must not travel on to its parents a second time
            event->accept();
            return true;
        }
        return false;
    case QEvent::InputMethod:
        if (watched != m_edit || !editable
            || static_cast<QInputMethodEvent *>(event)->commitString().isEmpty())
            return false;
        dispatchAs(UndoKind::Typing, watched, event);
        event->accept();
        return true;
    case QEvent::Drop:
        if (!editable)
            return false;
        // a drop refused by the text box stays refused, so that its source keeps the text
        dispatchAs(UndoKind::DragDrop, watched, event);
        return true;
    case QEvent::MouseMove:
        // text dragged out of the text box with the mouse leaves it when the drag ends
        if (!editable || !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            return false;
        dispatchAs(UndoKind::DragDrop, watched, event);
        event->accept();
        return true;
    case QEvent::MouseButtonRelease:
        // the middle button pastes the selection of the windowing system
        if (!editable || static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
            return false;
        dispatchAs(UndoKind::Paste, watched, event);
        event->accept();
        return true;
    case QEvent::ContextMenu: {
        std::vector<QPointer<QMenu>> before;
        for (QMenu *menu : m_edit->findChildren<QMenu *>())
            before.emplace_back(menu);
        const QPointer<UndoKinds> self(this);
        dispatchAs(m_current, watched, event);
        if (self)
            claimContextMenus(before);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

void UndoKinds::claimContextMenus(const std::vector<QPointer<QMenu>> &before)
{
    // The text box's context menu runs its own cut, paste and delete; they are run again here
    // through runAs, so that their steps carry their kinds.
    QTextEdit *edit = m_edit;
    for (QMenu *menu : m_edit->findChildren<QMenu *>()) {
        if (std::find(before.begin(), before.end(), menu) != before.end())
            continue;
        for (QAction *action : menu->actions()) {
            const QString name = action->objectName();
            UndoKind kind;
            std::function<void()> run;
            if (name == u"edit-cut") {
                kind = UndoKind::Cut;
                run = [edit] { edit->cut(); };
            } else if (name == u"edit-paste") {
                kind = UndoKind::Paste;
                run = [edit] { edit->paste(); };
            } else if (name == u"edit-delete") {
                kind = UndoKind::Delete;
                run = [edit] {
                    QTextCursor cursor = edit->textCursor();
                    cursor.removeSelectedText();
                    edit->setTextCursor(cursor);
                };
            } else {
                continue;
            }
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, kind, run] { runAs(kind, run); });
        }
    }
}

} // namespace documents
