// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "compiler/ui/sourcelinks.h"

#include <cstdint>

#include <QStringList>
#include <QWidget>

class QTextEdit;

namespace compiler {

// The results window: one rich text box that shows the compiler's listing. Its frame (the MDI
// child, caption "Output", no close, minimise or maximise button) is the main window's.
class frmOutput : public QWidget
{
    Q_OBJECT
public:
    explicit frmOutput(QWidget *parent = nullptr);

    QTextEdit *rtfText() const { return m_rtfText; }
    // 0x00BBGGRR
    void setBackColor(std::uint32_t bgr);
    std::uint32_t backColor() const { return m_backColor; }

    // Replaces the results text (lines ended by CR LF, LF or CR) and marks the given texts red
    // in the same edit, so that the box lays the text out once however many lines are marked.
    // The text's source links are dropped with it.
    void showResults(const QString &text, const QStringList &marked);
    // Where the lines of the text shown lead: a double-click on one with a source line (or Enter
    // on it) puts the caret at that line of its document.
    void setSourceLinks(SourceLinks links) { m_links = std::move(links); }
    const SourceLinks &sourceLinks() const { return m_links; }
    // What a double-click on the results line (from 0) does; false when it leads nowhere.
    bool followSourceLink(int resultsLine);
    // Colours the first occurrence of each text red (RGB 255, 0, 0). Where the background is
    // too close to red for red text to be read (the first start's pure red), the marked text
    // gets a white backing as well, kept up to date when the background changes.
    void markRed(const QStringList &marked);
    // Places the caret at the position (the end of the text when it is shorter), which ends
    // any selection.
    void placeCaret(int position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshMarkBacking();

    QTextEdit *m_rtfText = nullptr;
    std::uint32_t m_backColor = 255;
    SourceLinks m_links;
};

} // namespace compiler
