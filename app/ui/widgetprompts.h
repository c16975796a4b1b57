// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/prompts.h"

#include <QString>

namespace app {

// The prompts as the person at the screen sees them: modal message boxes with the message's
// icon and the executable's name as caption (unless the message names its own), and the
// widget file and colour dialogs.
class WidgetPrompts final : public common::Prompts
{
public:
    void showMessage(const common::Message &message) override;
    common::Button ask(const common::Message &message, common::Buttons buttons) override;
    std::optional<QString> chooseOpenFile(const common::FileDialogRequest &request) override;
    std::optional<QString> chooseSaveFile(const common::FileDialogRequest &request) override;
    std::optional<quint32> chooseColour(quint32 initial) override;

    // The caption of a message box: the message's own, else the executable's name.
    static QString captionFor(const common::Message &message);
    // A filter as the dialog takes it: "Tutti i file (*.*)" (or "Tutti i file (*.*)|*.*")
    // keeps its description, and its pattern *.* matches every file, with or without a dot.
    static QString dialogFilter(const QString &filter);
    // The file dialogs keep their own state (the folder last visited, the view) in Qt's
    // store QtProject.conf: with a settings store of its own, the tool keeps that beside it
    // instead of in the user's configuration folder.
    static void keepDialogStateBeside(const QString &settingsFile);
};

} // namespace app
