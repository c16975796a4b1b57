// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace documents {

// The print and page set-up dialogs, on the one printer that keeps its settings between
// commands. The desktop tool shows the platform's dialogs; tests answer them in code (and point
// the printer at a PDF file).
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;
    // The print dialog. offerSelection: the dialog offers the selection as what to print, and
    // starts with it chosen. False when the user cancels.
    virtual bool choosePrinter(QPrinter &printer, const QString &title, bool offerSelection) = 0;
    // The page set-up dialog; false when the user cancels.
    virtual bool pageSetup(QPrinter &printer, const QString &title) = 0;
};

// QPrintDialog and QPageSetupDialog, modal over the parent.
class WidgetPrintDialogs final : public PrintDialogs
{
public:
    explicit WidgetPrintDialogs(QWidget *parent) : m_parent(parent) { }
    bool choosePrinter(QPrinter &printer, const QString &title, bool offerSelection) override;
    bool pageSetup(QPrinter &printer, const QString &title) override;

private:
    QWidget *m_parent = nullptr;
};

} // namespace documents
