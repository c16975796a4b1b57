// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/compilecontroller.h"

#include "common/programfolder.h"
#include "common/prompts.h"
#include "common/statussink.h"
#include "compiler/core/compiler.h"
#include "compiler/core/imagedump.h"
#include "compiler/core/programimage.h"
#include "compiler/ui/compiledprogram.h"
#include "compiler/ui/frmoutput.h"

#include <QDateTime>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>

namespace compiler {

CompileController::CompileController(Services services) : m_services(std::move(services)) { }

void CompileController::mnuPrgCompile_Click()
{
    // the document below the results window becomes the active child
    m_services.sendOutputWindowBack();
    CompileFile();
}

CompileInput CompileController::input() const
{
    CompileInput input;
    input.locale = QLocale::system();
    input.now = QDateTime::currentDateTime();
    QMdiSubWindow *active = m_services.area->currentSubWindow();
    QWidget *window = active ? active->widget() : nullptr;
    if (QTextEdit *text = window ? m_services.activeTextBox() : nullptr) {
        input.caption = window->windowTitle();
        input.text = text->toPlainText();
    }
    return input;
}

void CompileController::CompileFile()
{
    m_errors.clear();
    const CompileInput input = this->input();
    const CompileResult result
        = compiler::CompileFile(input, *m_services.instructions, *m_services.image);
    m_errors = result.errors;
    if (result.started && m_services.compiled) {
        CompiledProgram &compiled = *m_services.compiled;
        compiled = {};
        if (result.finished) {
            compiled.sourceMap = result.sourceMap;
            compiled.caption = input.caption.value_or(QString());
            compiled.document = m_services.area->currentSubWindow();
        }
    }
    if (result.started)
        showListing(result, m_services.area->currentSubWindow());
    if (result.statusText && m_services.status)
        m_services.status->setStatusText(*result.statusText);
    if (result.finished)
        dumpImage();
    for (const common::MessageId id : result.messages)
        show(id);
    if (!result.started)
        SelectErrors();
}

void CompileController::showListing(const CompileResult &result, QMdiSubWindow *document)
{
    frmOutput *output = m_services.outputWindow();
    output->setWindowTitle(result.resultsCaption);
    // the text goes in once, the illegal lines red with it; the caret follows
    output->showResults(result.resultsText, m_errors);
    output->setSourceLinks(SourceLinks(document, listingLinks(result)));
    output->rtfText()->setVisible(true);
    output->placeCaret(kCaretPosition);
}

std::vector<int> listingLinks(const CompileResult &result)
{
    // the results text's line of each listing line: the line ends (CR LF, LF or CR) before it
    std::vector<int> links;
    const QString &text = result.resultsText;
    qsizetype position = 0;
    int line = 0;
    for (const ListingLine &listed : result.listing) {
        for (; position < listed.span.start && position < text.size(); ++position) {
            const QChar c = text.at(position);
            if (c == u'\n'
                || (c == u'\r' && (position + 1 >= text.size() || text.at(position + 1) != u'\n')))
                ++line;
        }
        if (links.size() <= std::size_t(line))
            links.resize(std::size_t(line) + 1, 0);
        links[std::size_t(line)] = listed.lineNumber;
    }
    return links;
}

void CompileController::SelectErrors()
{
    frmOutput *output = m_services.outputWindow();
    output->markRed(m_errors);
    output->placeCaret(kCaretPosition);
}

void CompileController::show(common::MessageId id)
{
    m_services.prompts->showMessage(common::message(id));
}

void CompileController::dumpImage()
{
    if (!m_services.programFolder)
        return;
    // a log that cannot be written is reported; the image stays valid for Put all the same
    QString error;
    const QString path = m_services.programFolder->writePath(common::kTransferLogFile.toString());
    if (!compiler::writeTransferLog(path, m_services.image->frameBytes(), &error)
        && m_services.status)
        m_services.status->setStatusText(common::kTransferLogFile.toString() + QStringLiteral(": ")
                                         + error);
}

} // namespace compiler
