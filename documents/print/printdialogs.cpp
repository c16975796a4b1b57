// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/print/printdialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace documents {

namespace {

// Qt's dialog offers a range of pages whatever its options say; a text is printed whole (or
// its selection), so the range's controls are taken away each time the dialog is shown.
class WholeTextPrintDialog final : public QPrintDialog
{
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                 "printCurrentPage"}) {
            if (auto *control = findChild<QWidget *>(QLatin1String(name))) {
                control->setEnabled(false);
                control->hide();
            }
        }
    }
};

} // namespace

bool WidgetPrintDialogs::choosePrinter(QPrinter &printer, const QString &title, bool offerSelection)
{
    WholeTextPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    // no page numbers to choose; the selection only when there is one
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (offerSelection)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    printer.setPrintRange(offerSelection ? QPrinter::Selection : QPrinter::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetPrintDialogs::pageSetup(QPrinter &printer, const QString &title)
{
    QPageSetupDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace documents
