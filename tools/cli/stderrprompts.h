// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/prompts.h"

namespace cli {

class CliContext;

// Message boxes as lines on standard error, in the order the desktop tool shows them (a
// two-line message as two lines). Questions are answered with Cancel and dialogs cancelled:
// nobody sits at a screen.
class StderrPrompts final : public common::Prompts
{
public:
    explicit StderrPrompts(CliContext &context) : m_context(context) { }

    void showMessage(const common::Message &message) override;
    common::Button ask(const common::Message &message, common::Buttons buttons) override;
    std::optional<QString> chooseOpenFile(const common::FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const common::FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }

private:
    CliContext &m_context;
};

} // namespace cli
