// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <optional>

#include <QString>
#include <QStringView>

namespace app {

// Setup.cnf: two lines in the quoted sequential notation,
//
//   #TRUE#            <- check mark of the "Com&1" item (#FALSE#: none)
//   "D:\WORK\"        <- the folder last chosen in a file dialog (empty line: none)
//
// each ended by CR LF.
struct SetupFile
{
    // nullopt when the first field is no boolean: the port items keep their first state
    std::optional<bool> com1Checked;
    QString lastDir;
};

// The first two fields of the file's text. A first field that is a boolean token, a number
// (0 is false) or the words True/False is accepted.
SetupFile parseSetupFile(QStringView text);

// The file's text. A folder the notation cannot hold (a double quote or a line end in it) is
// written as an empty line, so that the file always reads back.
QString formatSetupFile(bool com1Checked, const QString &lastDir);

} // namespace app
