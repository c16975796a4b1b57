// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/print/printdialogs.h"

namespace apptest {

// Print dialogs that are always cancelled: nothing a test drives prints.
class NoPrinting final : public documents::PrintDialogs
{
public:
    bool choosePrinter(QPrinter &, const QString &, bool) override { return false; }
    bool pageSetup(QPrinter &, const QString &) override { return false; }
};

} // namespace apptest
