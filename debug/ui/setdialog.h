// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "debug/ui/valuesender.h"

#include <QDialog>
#include <QString>

namespace debug {

struct SetValueAction;

// What the debug window's set-value dialogs share: a modal box of fixed size with a caption and
// a close button only, the Tag in which the opener gives the output's write code as decimal text,
// and what OK does with the action worked out from it: a failure's box, or the value sent.
class SetDialog : public QDialog
{
    Q_OBJECT
public:
    void setTag(const QString &tag) { m_tag = tag; }
    QString tag() const { return m_tag; }

protected:
    // The size is the box's own in twips; the dialog's object name is name.
    SetDialog(const QString &name, int width, int height, ValueSender send,
              common::Prompts &prompts, QWidget *parent);

    // Shows a failure's message (the dialog stays open, so the user can correct it) and returns
    // false; otherwise sends the value, if the action has one, and returns true.
    bool carryOut(const SetValueAction &action);

private:
    ValueSender m_send;
    common::Prompts &m_prompts;
    QString m_tag;
};

} // namespace debug
