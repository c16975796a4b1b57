// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/edit/editkeys.h"

#include "documents/ui/edit/editcommands.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QTextEdit>

#include <utility>

namespace documents {

namespace {

// The text box a key event is meant for: the text box itself or its viewport.
const QTextEdit *textBoxOf(const QObject *receiver)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(receiver))
        return edit;
    if (const auto *edit = qobject_cast<const QTextEdit *>(receiver ? receiver->parent() : nullptr))
        return edit->viewport() == receiver ? edit : nullptr;
    return nullptr;
}

class EditKeyFilter final : public QObject
{
public:
    EditKeyFilter(QObject *target, EditKeyHandlers handlers)
        : QObject(target)
        , m_handlers(std::move(handlers))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        if (!textBoxOf(watched))
            return false;
        const std::function<void()> *handler = handlerFor(static_cast<const QKeyEvent *>(event));
        if (!handler || !*handler)
            return false;
        if (type == QEvent::ShortcutOverride) {
            // The key is claimed for the text box, so that no shortcut takes it first; its key
            // press then comes here, where it runs the command instead of the text box's own.
            event->accept();
            return true;
        }
        event->accept();
        (*handler)();
        return true;
    }

private:
    const std::function<void()> *handlerFor(const QKeyEvent *event) const
    {
        if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return nullptr;
        switch (event->key()) {
        case Qt::Key_X:
            return &m_handlers.cut;
        case Qt::Key_C:
            return &m_handlers.copy;
        case Qt::Key_V:
            return &m_handlers.paste;
        default:
            return nullptr;
        }
    }

    EditKeyHandlers m_handlers;
};

} // namespace

QObject *claimEditKeys(QObject *target, EditKeyHandlers handlers)
{
    return target ? new EditKeyFilter(target, std::move(handlers)) : nullptr;
}

QObject *claimEditKeys(QObject *target, EditCommands &commands)
{
    return claimEditKeys(target, EditKeyHandlers { [&commands] { commands.cut(); },
                                            [&commands] { commands.copy(); },
                                            [&commands] { commands.paste(); } });
}

} // namespace documents
