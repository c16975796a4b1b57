// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/compilecontroller.h"

#include "common/programfolder.h"
#include "common/prompts.h"
#include "common/statussink.h"
#include "compiler/core/imagedump.h"
#include "compiler/ui/frmoutput.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>

namespace compiler {

namespace {

// The first 13 characters of a caption mark the tool's own listings, which are never compiled.
bool isListingCaption(const QString &caption)
{
    const QStringView head = QStringView(caption).left(13);
    return head == u"Compiled list" || head == u"Download list";
}

} // namespace

CompileController::CompileController(Services services) : m_services(std::move(services)) { }

void CompileController::mnuPrgCompile_Click()
{
    // the document below the results window becomes the active child
    m_services.sendOutputWindowBack();
    CompileFile();
}

void CompileController::CompileFile()
{
    m_errors.clear();
    QMdiSubWindow *active = m_services.area->currentSubWindow();
    QWidget *window = active ? active->widget() : nullptr;
    auto *text = window ? window->findChild<QTextEdit *>(QStringLiteral("rtfText")) : nullptr;
    if (!text) {
        show(common::MessageId::NoFilesToCompile);
        SelectErrors();
        return;
    }
    const QString caption = window->windowTitle();
    if (isListingCaption(caption)) {
        show(common::MessageId::UnableToCompileThisFile);
        SelectErrors();
        return;
    }
    const QString source = text->toPlainText();
    if (source.isEmpty()) {
        show(common::MessageId::NoFilesToCompile);
        SelectErrors();
        return;
    }

    const CompileOutcome outcome = m_services.driver(source, caption);
    m_errors = outcome.errors.mid(0, kMaxErrors);
    if (!outcome.resultsText.isEmpty()) {
        frmOutput *output = m_services.outputWindow();
        output->setWindowTitle(QStringLiteral("Compiled list -> ") + caption);
        // the text goes in once, the illegal lines red with it; the caret follows
        output->showResults(outcome.resultsText, m_errors);
        output->rtfText()->setVisible(true);
        output->placeCaret(kCaretPosition);
    }
    if (outcome.statusText && m_services.status)
        m_services.status->setStatusText(*outcome.statusText);
    if (outcome.finished)
        dumpImage();
    for (const common::MessageId id : outcome.messages)
        show(id);
    if (outcome.resultsText.isEmpty())
        SelectErrors();
}

void CompileController::SelectErrors()
{
    frmOutput *output = m_services.outputWindow();
    output->markRed(m_errors.mid(0, kMaxErrors));
    output->placeCaret(kCaretPosition);
}

void CompileController::show(common::MessageId id)
{
    m_services.prompts->showMessage(common::message(id));
}

void CompileController::dumpImage()
{
    if (!m_services.finishedFrame || !m_services.programFolder)
        return;
    // a log that cannot be written is reported; the image stays valid for Put all the same
    QString error;
    const QString path = m_services.programFolder->writePath(QStringLiteral("QZ300VB.log"));
    if (!compiler::writeTransferLog(path, m_services.finishedFrame(), &error) && m_services.status)
        m_services.status->setStatusText(QStringLiteral("QZ300VB.log: ") + error);
}

} // namespace compiler
