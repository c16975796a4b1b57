// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"

#include "common/twips.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace compiler {

namespace {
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

const QColor kMarkRed(255, 0, 0);
// behind red marks on a background too close to red to read them
const QColor kMarkBacking(255, 255, 255);

QColor fromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Whether red text stands out from the background: a contrast of at least 3 to 1 between their
// relative luminances, as for large text. Pure red (the first start's colour) does not.
bool redIsReadableOn(const QColor &background)
{
    const auto channel = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&channel](const QColor &c) {
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double a = luminance(kMarkRed) + 0.05;
    const double b = luminance(background) + 0.05;
    return std::max(a, b) / std::min(a, b) >= 3.0;
}

// The look of a marked line: red, on a white backing where the box's background would hide it.
QTextCharFormat markFormat(std::uint32_t backColor)
{
    QTextCharFormat red;
    red.setForeground(kMarkRed);
    if (!redIsReadableOn(fromBgr(backColor)))
        red.setBackground(kMarkBacking);
    return red;
}

// Colours the first occurrence of each text in plain (the document's text) red.
void colourFirstOccurrences(QTextCursor &cursor, const QString &plain, const QStringList &marked,
                            const QTextCharFormat &red)
{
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

frmOutput::frmOutput(QWidget *parent) : QWidget(parent), m_rtfText(new QTextEdit(this))
{
    setObjectName(QStringLiteral("frmOutput"));
    setWindowTitle(QStringLiteral("Output"));
    m_rtfText->setObjectName(QStringLiteral("rtfText"));
    m_rtfText->setAccessibleName(QStringLiteral("Output text"));
    m_rtfText->setAcceptRichText(true);
    QFont font;
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSans")});
    m_rtfText->setFont(font);
    setBackColor(m_backColor);
    m_rtfText->viewport()->installEventFilter(this);
    m_rtfText->installEventFilter(this);
}

bool frmOutput::followSourceLink(int resultsLine)
{
    const int line = m_links.sourceLine(resultsLine);
    return line > 0 && showSourceLine(m_links.document(), line);
}

bool frmOutput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rtfText->viewport() && event->type() == QEvent::MouseButtonDblClick
        && !m_links.isEmpty()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int block = m_rtfText->cursorForPosition(mouse->position().toPoint()).blockNumber();
        if (followSourceLink(block))
            return true;
    }
    // Enter on a line that leads to a source line goes there too; elsewhere it is a key as any
    if (watched == m_rtfText && event->type() == QEvent::KeyPress && !m_links.isEmpty()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier
            && followSourceLink(m_rtfText->textCursor().blockNumber()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmOutput::setBackColor(std::uint32_t bgr)
{
    m_backColor = bgr;
    QPalette p = m_rtfText->palette();
    p.setColor(QPalette::Base, fromBgr(bgr));
    m_rtfText->setPalette(p);
    refreshMarkBacking();
}

void frmOutput::refreshMarkBacking()
{
    // the red marks already in the text keep readable on the new background
    QTextDocument *doc = m_rtfText->document();
    const bool backed = !redIsReadableOn(fromBgr(m_backColor));
    const bool undo = doc->isUndoRedoEnabled();
    const bool modified = doc->isModified();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::ForegroundBrush)
                || format.foreground().color() != kMarkRed)
                continue;
            if (backed
                == (format.hasProperty(QTextFormat::BackgroundBrush)
                    && format.background().color() == kMarkBacking))
                continue;
            if (backed)
                format.setBackground(kMarkBacking);
            else
                format.clearBackground();
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(modified);
}

void frmOutput::showResults(const QString &text, const QStringList &marked)
{
    m_links = {};
    const QString plain = withSingleLineEnds(text);
    QTextDocument *doc = m_rtfText->document();
    // the listing the tool wrote is no step of the user's to take back
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    // one edit block: the box lays the new text out once, red marks and all (the document's
    // own setPlainText, not an insertText through a cursor, which is half as fast again)
    cursor.beginEditBlock();
    doc->setPlainText(plain);
    colourFirstOccurrences(cursor, plain, marked, markFormat(m_backColor));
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
    colourFirstOccurrences(cursor, doc->toPlainText(), marked, markFormat(m_backColor));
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
    m_rtfText->setGeometry(0, 0, qMax(0, width() - common::twipsToPixels(100, logicalDpiX())),
                           height());
}

} // namespace compiler
