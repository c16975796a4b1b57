// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/prompts.h"

#include <variant>

#include <QList>
#include <QQueue>

namespace testsupport {

// Prompts for tests: records every box and dialog and answers from queues. A dialog asked for
// with nothing queued is cancelled, a question with nothing queued gets Cancel.
class ScriptedPrompts final : public common::Prompts
{
public:
    struct Shown
    {
        common::Message message;
        common::Buttons buttons; // Ok for showMessage
    };

    void showMessage(const common::Message &message) override;
    common::Button ask(const common::Message &message, common::Buttons buttons) override;
    std::optional<QString> chooseOpenFile(const common::FileDialogRequest &request) override;
    std::optional<QString> chooseSaveFile(const common::FileDialogRequest &request) override;
    std::optional<quint32> chooseColour(quint32 initial) override;

    QList<Shown> shown; // every message box, in order
    QList<common::FileDialogRequest> fileDialogs; // every file dialog, in order
    QList<quint32> colourDialogs; // the initial colour of every colour dialog

    QQueue<common::Button> answers;
    QQueue<std::optional<QString>> files;
    QQueue<std::optional<quint32>> colours;

    // The texts shown, in order.
    QStringList texts() const;
};

} // namespace testsupport
