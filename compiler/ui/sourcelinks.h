// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

#include <QMdiSubWindow>
#include <QPointer>

namespace compiler {

// Which line of a document each line of the results text stands for: the results window holds
// one, and a double-click on a line with a source line takes the caret there.
class SourceLinks
{
public:
    SourceLinks() = default;
    // lines[i]: the source line (from 1) of results line i (from 0), 0 for none.
    SourceLinks(QMdiSubWindow *document, std::vector<int> lines);

    // The source line of a results line, 0 for none (or when the document is closed).
    int sourceLine(int resultsLine) const;
    QMdiSubWindow *document() const { return m_document; }
    bool isEmpty() const { return m_lines.empty(); }

private:
    QPointer<QMdiSubWindow> m_document;
    std::vector<int> m_lines;
};

// Makes the document the active child and puts its caret at the start of the source line
// (from 1; lines end at CR LF, LF or CR as the compiler splits them). False when the window
// has no text box or no such line.
bool showSourceLine(QMdiSubWindow *document, int line);

} // namespace compiler
