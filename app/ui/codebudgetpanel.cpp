// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/codebudgetpanel.h"

#include "common/captions.h"
#include "compiler/core/codebudget.h"
#include "compiler/core/programimage.h"
#include "documents/ui/frmdocument.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QTextEdit>

namespace app {

namespace {

// The document window of a child that the compiler would compile, or null.
documents::frmDocument *compilableDocument(QMdiSubWindow *child)
{
    auto *doc = child ? qobject_cast<documents::frmDocument *>(child->widget()) : nullptr;
    if (!doc || common::isListingCaption(doc->windowTitle()))
        return nullptr;
    return doc;
}

} // namespace

CodeBudgetPanel::CodeBudgetPanel(QMdiArea &area, const compiler::InstructionTable &table,
                                 QWidget *parent)
    : QLabel(parent), m_area(area), m_table(table)
{
    setObjectName(QStringLiteral("sbStatusBarBudget"));
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelay);
    connect(&m_timer, &QTimer::timeout, this, &CodeBudgetPanel::recount);
    connect(&m_area, &QMdiArea::subWindowActivated, this, &CodeBudgetPanel::follow);
}

void CodeBudgetPanel::follow(QMdiSubWindow *child)
{
    disconnect(m_changes);
    m_watched = nullptr;
    if (documents::frmDocument *doc
        = child ? qobject_cast<documents::frmDocument *>(child->widget()) : nullptr) {
        // every edit puts the count off again; a caption changed with the text is seen then
        m_watched = doc->rtfText()->document();
        m_changes = connect(m_watched, &QTextDocument::contentsChanged, this,
                            [this] { m_timer.start(); });
    }
    recount();
}

void CodeBudgetPanel::recount()
{
    m_timer.stop();
    documents::frmDocument *doc = compilableDocument(m_area.currentSubWindow());
    if (!doc) {
        m_bytes = -1;
        clear();
        return;
    }
    m_bytes = compiler::measureCode(doc->rtfText()->toPlainText(), m_table);
    setText(QStringLiteral("%1 / %2 bytes").arg(m_bytes).arg(compiler::kMaxCodeLength));
    setStyleSheet(m_bytes > compiler::kMaxCodeLength ? QStringLiteral("QLabel { color: red; }")
                                                     : QString());
}

} // namespace app
