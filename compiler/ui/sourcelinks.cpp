// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/sourcelinks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextEdit>

namespace compiler {

SourceLinks::SourceLinks(QMdiSubWindow *document, std::vector<int> lines)
    : m_document(document), m_lines(std::move(lines))
{
}

int SourceLinks::sourceLine(int resultsLine) const
{
    if (!m_document || resultsLine < 0 || resultsLine >= static_cast<int>(m_lines.size()))
        return 0;
    return m_lines[static_cast<std::size_t>(resultsLine)];
}

bool showSourceLine(QMdiSubWindow *document, int line)
{
    QWidget *window = document ? document->widget() : nullptr;
    auto *box = window ? window->findChild<QTextEdit *>(QStringLiteral("rtfText")) : nullptr;
    if (!box || line < 1)
        return false;
    // the compiler's lines: the plain text split at CR LF, LF or CR
    const QString text = box->toPlainText();
    qsizetype position = 0;
    for (int n = 1; n < line; ++n) {
        while (position < text.size() && text.at(position) != u'\n' && text.at(position) != u'\r')
            ++position;
        if (position >= text.size())
            return false;
        if (text.at(position) == u'\r' && position + 1 < text.size()
            && text.at(position + 1) == u'\n')
            ++position;
        ++position;
    }
    if (QMdiArea *area = document->mdiArea())
        area->setActiveSubWindow(document);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(static_cast<int>(position));
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setFocus();
    return true;
}

} // namespace compiler
