// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/scriptedprompts.h"

namespace testsupport {

void ScriptedPrompts::showMessage(const common::Message &message)
{
    shown.append({message, common::Button::Ok});
}

common::Button ScriptedPrompts::ask(const common::Message &message, common::Buttons buttons)
{
    shown.append({message, buttons});
    return answers.isEmpty() ? common::Button::Cancel : answers.dequeue();
}

std::optional<QString> ScriptedPrompts::chooseOpenFile(const common::FileDialogRequest &request)
{
    fileDialogs.append(request);
    return files.isEmpty() ? std::nullopt : files.dequeue();
}

std::optional<QString> ScriptedPrompts::chooseSaveFile(const common::FileDialogRequest &request)
{
    fileDialogs.append(request);
    return files.isEmpty() ? std::nullopt : files.dequeue();
}

std::optional<quint32> ScriptedPrompts::chooseColour(quint32 initial)
{
    colourDialogs.append(initial);
    return colours.isEmpty() ? std::nullopt : colours.dequeue();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.message.text);
    return out;
}

} // namespace testsupport
