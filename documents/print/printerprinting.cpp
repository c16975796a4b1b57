// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/print/printerprinting.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace documents {

namespace {

// QTextDocument::print numbers the pages of a text laid out for a window at their foot; a copy
// laid out in pages of the printer's size is printed as it is, without a footer. The margin is
// the one Qt gives a window's text, 2 cm.
void printPages(const QTextDocument &text, QPrinter &printer)
{
    const std::unique_ptr<QTextDocument> pages(text.clone());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    pages->setPageSize(QSizeF(printer.width() * dpiX / printer.logicalDpiX(),
                              printer.height() * dpiY / printer.logicalDpiY()));
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setMargin(2.0 / 2.54 * dpiY);
    pages->rootFrame()->setFrameFormat(frame);
    pages->print(&printer);
}

} // namespace

PrinterPrinting::PrinterPrinting(PrintDialogs *dialogs, QWidget *parent)
{
    if (!dialogs) {
        m_ownDialogs = std::make_unique<WidgetPrintDialogs>(parent);
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;
}

PrinterPrinting::~PrinterPrinting() = default;

void PrinterPrinting::pageSetup(const QString &title)
{
    // the printer keeps what was chosen; nothing else comes of the dialog
    m_dialogs->pageSetup(printer(), title);
}

void PrinterPrinting::print(const QTextDocument &text, const QTextCursor &cursor,
                            const QString &title)
{
    const bool hasSelection = cursor.hasSelection();
    QPrinter &printer = this->printer();
    if (!m_dialogs->choosePrinter(printer, title, hasSelection))
        return;
    if (hasSelection && printer.printRange() == QPrinter::Selection) {
        QTextDocument selection;
        selection.setDefaultFont(text.defaultFont());
        QTextCursor(&selection).insertFragment(cursor.selection());
        printPages(selection, printer);
    } else {
        printPages(text, printer);
    }
}

QPrinter &PrinterPrinting::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

} // namespace documents
