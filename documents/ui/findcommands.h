// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/commonfwd.h"
#include "documents/ui/sourcelines.h"

#include <functional>

#include <QString>

class QTextEdit;

namespace documents {

// Find, Replace and Go to Line on the active document's text box. Each reports what it did on
// the status line; with no active document it does nothing.
class FindCommands
{
public:
    // The text box of the active document, or null when no document is active.
    using ActiveDocumentBox = std::function<QTextEdit *()>;

    struct Options
    {
        bool matchCase = false;
        bool wholeWord = false;
        bool wrapAround = true;
    };

    FindCommands(ActiveDocumentBox activeDocumentBox, common::StatusSink &status);

    void setFindText(const QString &text) { m_findText = text; }
    const QString &findText() const { return m_findText; }
    void setReplaceText(const QString &text) { m_replaceText = text; }
    const QString &replaceText() const { return m_replaceText; }
    void setOptions(const Options &options) { m_options = options; }
    const Options &options() const { return m_options; }

    // Selects the next (previous) occurrence after (before) the selection; false when there is
    // none.
    bool findNext();
    bool findPrevious();
    // Replaces the selection when it is an occurrence, then selects the next one.
    bool replace();
    // Replaces every occurrence in the document as one step of its undo history; returns how
    // many were replaced.
    int replaceAll();
    // Puts the caret at the start of the line (numbered as the compiler's listing numbers
    // them); false when the document has no such line.
    bool goToLine(int line);
    // The line the caret is on and the number of lines, for a dialog asking where to go.
    int currentLine();
    int lineCount();

private:
    bool find(bool backward);
    bool selectionMatches(const QTextEdit *box) const;

    ActiveDocumentBox m_activeDocumentBox;
    common::StatusSink &m_status;
    QString m_findText;
    QString m_replaceText;
    Options m_options;
    SourceLineIndex m_lines;
};

} // namespace documents
