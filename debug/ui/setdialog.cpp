// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/setdialog.h"

#include "common/prompts.h"
#include "debug/core/setvalue.h"
#include "debug/ui/twips.h"

#include <utility>

namespace debug {

SetDialog::SetDialog(const QString &name, int width, int height, ValueSender send,
                     common::Prompts &prompts, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint),
      m_send(std::move(send)), m_prompts(prompts)
{
    setObjectName(name);
    setModal(true);
    setFixedSize(twips::toPixels(this, width), twips::toPixels(this, height));
}

bool SetDialog::carryOut(const SetValueAction &action)
{
    switch (action.kind) {
    case SetValueAction::Kind::Failure:
        m_prompts.showMessage(common::message(action.failure));
        return false;
    case SetValueAction::Kind::Send:
        m_send(action.codice, action.strValue);
        break;
    case SetValueAction::Kind::Nothing:
        break;
    }
    return true;
}

} // namespace debug
