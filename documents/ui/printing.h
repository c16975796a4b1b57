// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

class QString;
class QTextCursor;
class QTextDocument;
class QWidget;

namespace documents {

class PrintDialogs;

// Page Setup and Print, on the one printer that keeps its settings between commands.
class Printing
{
public:
    virtual ~Printing() = default;
    // The page set-up dialog; what was chosen stays with the printer.
    virtual void pageSetup(const QString &title) = 0;
    // The print dialog, offering the cursor's selection as what to print when there is one;
    // then the text printed, or the selection where that was chosen. Nothing is printed when
    // the dialog is cancelled, and printer failures are not reported: the dialog has shown
    // what it had to show.
    virtual void print(const QTextDocument &text, const QTextCursor &cursor, const QString &title)
        = 0;
};

// The printing module's one entry, found by this name: a new printing through the dialogs
// given (null: the platform's, modal over the parent), owned by the caller.
using MakePrinting = Printing *(*)(PrintDialogs *dialogs, QWidget *parent);
inline constexpr char kMakePrintingName[] = "qz300MakePrinting";

} // namespace documents
