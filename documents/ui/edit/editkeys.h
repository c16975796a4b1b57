// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>

class QObject;

namespace documents {

class EditCommands;

struct EditKeyHandlers
{
    std::function<void()> cut; // Ctrl+X
    std::function<void()> copy; // Ctrl+C
    std::function<void()> paste; // Ctrl+V
};

// Makes Ctrl+X, Ctrl+C and Ctrl+V run the handlers while the focus is in a text box
// (QTextEdit), which would otherwise take these keys for its own clipboard handling. target is
// one text box, or the application to claim the keys in every text box. Other keys, and these
// keys anywhere else, are left alone. Returns the claim, a child of target: it lives as long as
// target, or until it is deleted.
QObject *claimEditKeys(QObject *target, EditKeyHandlers handlers);
// The same, running the Edit menu's commands.
QObject *claimEditKeys(QObject *target, EditCommands &commands);

} // namespace documents
