// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "common/messages.h"

#include <functional>
#include <vector>

#include <QStringList>

class QMdiArea;
class QMdiSubWindow;
class QTextEdit;

namespace compiler {

struct CompiledProgram;
struct CompileInput;
struct CompileResult;
class frmOutput;
class InstructionTable;
class ProgramImage;

// The Compile command: compiles the active child window's text into the image with the
// compiler core, writes the results into the results window, marks the illegal lines red and
// dumps a finished image to the transfer log.
class CompileController
{
public:
    struct Services
    {
        QMdiArea *area = nullptr;
        // the rich text box of the active child window, or null (the main window's)
        std::function<QTextEdit *()> activeTextBox;
        // the results window, made anew (with its colour and layout) when the user closed it
        std::function<frmOutput *()> outputWindow;
        // moves the results window behind every other child window
        std::function<void()> sendOutputWindowBack;
        common::Prompts *prompts = nullptr;
        common::StatusSink *status = nullptr;
        const common::ProgramFolder *programFolder = nullptr;
        const InstructionTable *instructions = nullptr;
        // the program image the compilation writes (the one Put and Compare send)
        ProgramImage *image = nullptr;
        // where the program in the image came from: set by a compilation that finishes it,
        // cleared by one that starts and does not
        CompiledProgram *compiled = nullptr;
    };

    explicit CompileController(Services services);

    // Program, Compile and the toolbar's "Compile".
    void mnuPrgCompile_Click();
    void CompileFile();
    // Colours the error list's lines red in the results text and puts the caret at 1000.
    void SelectErrors();

    // The error list of the last compilation.
    const QStringList &errors() const { return m_errors; }

    static constexpr int kCaretPosition = 1000;

private:
    // The active child window's caption and text, in the user's locale, stamped now.
    CompileInput input() const;
    void showListing(const CompileResult &result, QMdiSubWindow *document);
    void show(common::MessageId id);
    void dumpImage();

    Services m_services;
    QStringList m_errors;
};

// Which line of the results text each listing line stands on, as the source line it lists
// (0 for the header and the lines after the listing): what a double-click there leads to.
std::vector<int> listingLinks(const CompileResult &result);

} // namespace compiler
