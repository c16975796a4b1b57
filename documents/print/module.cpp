// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
//
// The printing module (modules/qz300-print.so in the programs' folder): the desktop tool loads it
// on its first Page Setup or Print, so that Qt's printing support is not loaded at every start.
#include "documents/print/printerprinting.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT documents::Printing *qz300MakePrinting(documents::PrintDialogs *dialogs,
                                                                QWidget *parent)
{
    return new documents::PrinterPrinting(dialogs, parent);
}
