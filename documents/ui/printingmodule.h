// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "documents/ui/printing.h"

#include <memory>

#include <QString>

class QLibrary;

namespace documents {

// The printing of the module kPrintingModuleFile under the folder given, loaded at the first Page
// Setup or Print. When it cannot be loaded, each command shows a message naming the file and
// the loader's reason, and does nothing else.
class PrintingModule final : public Printing
{
public:
    PrintingModule(const QString &folder, PrintDialogs *dialogs, QWidget *parent,
                   common::Prompts &prompts);
    ~PrintingModule() override;

    void pageSetup(const QString &title) override;
    void print(const QTextDocument &text, const QTextCursor &cursor, const QString &title) override;

    // the module's full name
    QString path() const { return m_path; }

private:
    Printing *loaded();

    QString m_path;
    PrintDialogs *m_dialogs;
    QWidget *m_parent;
    common::Prompts &m_prompts;
    std::unique_ptr<QLibrary> m_library;
    std::unique_ptr<Printing> m_printing;
};

// the module, in the folder of the program
inline constexpr auto kPrintingModuleFile = u"modules/qz300-print.so";

} // namespace documents
