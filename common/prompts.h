// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/messages.h"

#include <optional>

#include <QFlags>
#include <QString>

namespace common {

enum class Button { None = 0, Ok = 1, Cancel = 2, Save = 4, Discard = 8, Yes = 16, No = 32 };
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// What a file dialog is asked for: its title, start folder, proposed name and filter, and the
// checks the dialog makes before it accepts a name.
struct FileDialogRequest
{
    QString title;
    QString folder;
    QString proposedName;
    QString filter; // e.g. "Tutti i file (*.*)"
    bool mustExist = false; // the chosen file must already exist
    bool pathMustExist = false; // the chosen file's folder must already exist
    bool confirmOverwrite = false;
};

// Everything that asks the person at the screen: message boxes and the common dialogs. The
// desktop tool implements it with widgets; tests script the answers and read what was shown.
class Prompts
{
public:
    virtual ~Prompts() = default;
    // A box with an OK button only.
    virtual void showMessage(const Message &message) = 0;
    // A box with the given buttons; returns the one chosen (Cancel when it is closed).
    virtual Button ask(const Message &message, Buttons buttons) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> chooseOpenFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> chooseSaveFile(const FileDialogRequest &request) = 0;
    // 0x00BBGGRR; nullopt when the user cancels.
    virtual std::optional<quint32> chooseColour(quint32 initial) = 0;
};

} // namespace common
