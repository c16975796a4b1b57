// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/prompts.h"

namespace cli {

class CliContext;

// The prompts of a command with nobody at a screen: questions are answered with Cancel (after
// the message is shown as any other) and dialogs cancelled; where messages go is the subclass'.
class UnattendedPrompts : public common::Prompts
{
public:
    common::Button ask(const common::Message &message, common::Buttons) override
    {
        showMessage(message);
        return common::Button::Cancel; // nobody sits at a screen
    }
    std::optional<QString> chooseOpenFile(const common::FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const common::FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }
};

// Message boxes as lines on standard error, in the order the desktop tool shows them (a
// two-line message as two lines).
class StderrPrompts final : public UnattendedPrompts
{
public:
    explicit StderrPrompts(CliContext &context) : m_context(context) { }

    void showMessage(const common::Message &message) override;

private:
    CliContext &m_context;
};

} // namespace cli
