// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/printingmodule.h"

#include "common/messages.h"
#include "common/prompts.h"

#include <QDir>
#include <QLibrary>

namespace documents {

PrintingModule::PrintingModule(const QString &folder, PrintDialogs *dialogs, QWidget *parent,
                               common::Prompts &prompts)
    : m_path(QDir(folder).filePath(QString::fromUtf16(kPrintingModuleFile))), m_dialogs(dialogs),
      m_parent(parent), m_prompts(prompts)
{
}

// the printing goes before the library that holds its code; the library stays loaded
PrintingModule::~PrintingModule() = default;

void PrintingModule::pageSetup(const QString &title)
{
    if (Printing *printing = loaded())
        printing->pageSetup(title);
}

void PrintingModule::print(const QTextDocument &text, const QTextCursor &cursor,
                           const QString &title)
{
    if (Printing *printing = loaded())
        printing->print(text, cursor, title);
}

Printing *PrintingModule::loaded()
{
    if (m_printing)
        return m_printing.get();
    auto library = std::make_unique<QLibrary>(m_path);
    const auto make = reinterpret_cast<MakePrinting>(library->resolve(kMakePrintingName));
    if (!make) {
        m_prompts.showMessage(common::message(common::MessageId::PrintingModuleMissing,
                                              {m_path, library->errorString()}));
        return nullptr;
    }
    m_printing.reset(make(m_dialogs, m_parent));
    m_library = std::move(library);
    return m_printing.get();
}

} // namespace documents
