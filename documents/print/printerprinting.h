// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/print/printdialogs.h"
#include "documents/ui/printing.h"

#include <memory>

class QPrinter;
class QWidget;

namespace documents {

// Printing on a QPrinter made at first use, through the dialogs given (null: the platform's,
// modal over the parent).
class PrinterPrinting final : public Printing
{
public:
    PrinterPrinting(PrintDialogs *dialogs, QWidget *parent);
    ~PrinterPrinting() override;

    void pageSetup(const QString &title) override;
    void print(const QTextDocument &text, const QTextCursor &cursor, const QString &title) override;

private:
    QPrinter &printer();

    std::unique_ptr<WidgetPrintDialogs> m_ownDialogs;
    PrintDialogs *m_dialogs;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace documents
