// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"

#include <QPalette>
#include <QResizeEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace compiler {

namespace {
// 1440 twips per inch at the screen's logical resolution
int twipsToPixels(const QWidget *w, int twips)
{
    return qRound(twips * w->logicalDpiX() / 1440.0);
}

// The text as the box holds it: one character between lines, so that an index into it is a
// position in the document.
QString withSingleLineEnds(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// Colours the first occurrence of each text in plain (the document's text) red.
void colourFirstOccurrences(QTextCursor &cursor, const QString &plain, const QStringList &marked)
{
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    for (const QString &entry : marked) {
        if (entry.isEmpty())
            continue;
        const qsizetype p = plain.indexOf(entry);
        if (p < 0)
            continue;
        cursor.setPosition(int(p));
        cursor.setPosition(int(p + entry.size()), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(red);
    }
}
} // namespace

frmOutput::frmOutput(QWidget *parent)
    : QWidget(parent)
    , m_rtfText(new QTextEdit(this))
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Output"));
    m_rtfText->setObjectName(QStringLiteral("rtfText"));
    m_rtfText->setAcceptRichText(true);
    QFont font;
    font.setFamilies(
        { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSans") });
    m_rtfText->setFont(font);
    setBackColor(m_backColor);
}

void frmOutput::setBackColor(std::uint32_t bgr)
{
    m_backColor = bgr;
    QPalette p = m_rtfText->palette();
    p.setColor(QPalette::Base,
               QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    m_rtfText->setPalette(p);
}

void frmOutput::showResults(const QString &text, const QStringList &marked)
{
    const QString plain = withSingleLineEnds(text);
    QTextDocument *doc = m_rtfText->document();
    // the listing the tool wrote is no step of the user's to take back
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    // one edit block: the box lays the new text out once, red marks and all (the document's
    // own setPlainText, not an insertText through a cursor, which is half as fast again)
    cursor.beginEditBlock();
    doc->setPlainText(plain);
    colourFirstOccurrences(cursor, plain, marked);
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
}

void frmOutput::markRed(const QStringList &marked)
{
    if (marked.isEmpty())
        return;
    QTextDocument *doc = m_rtfText->document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    colourFirstOccurrences(cursor, doc->toPlainText(), marked);
    cursor.endEditBlock();
}

void frmOutput::placeCaret(int position)
{
    QTextCursor caret(m_rtfText->document());
    caret.setPosition(qBound(0, position, m_rtfText->document()->characterCount() - 1));
    m_rtfText->setTextCursor(caret);
}

void frmOutput::resizeEvent(QResizeEvent *event)
{
    // the text box takes the window's width less 100 twips and its full height
    QWidget::resizeEvent(event);
    m_rtfText->setGeometry(0, 0, qMax(0, width() - twipsToPixels(this, 100)), height());
}

} // namespace compiler
