// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/ui/frmdocument.h"

#include "common/captions.h"
#include "common/twips.h"
#include "documents/core/filenames.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace documents {

namespace {

constexpr int kTextBoxInset = 100; // twips from the window's left and top edges
constexpr int kRightMarginGap = 400; // twips between the right margin and the box's width

// the text box the window asks for, and the least in which a program can still be read
constexpr int kHintColumns = 64;
constexpr int kHintLines = 16;
constexpr int kMinimumColumns = 16;
constexpr int kMinimumLines = 3;

} // namespace

frmDocument::frmDocument(QWidget *parent)
    : QWidget(parent), m_rtfText(new QTextEdit(this)), m_edit(m_rtfText)
{
    setObjectName(QStringLiteral("frmDocument"));
    m_rtfText->setObjectName(QStringLiteral("rtfText"));
    m_rtfText->setAccessibleName(QStringLiteral("Document text"));
    // The box is laid out for Lucida Console; where it is missing, the families the main window
    // put in its place before the first document window (the most legible fixed-pitch one
    // first), then FreeMono, keep the text in a fixed pitch.
    QFont font = m_rtfText->font();
    const QString own = QStringLiteral("Lucida Console");
    QStringList families {own};
    families += QFont::substitutes(own);
    if (!families.contains(u"FreeMono"))
        families.append(QStringLiteral("FreeMono"));
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_rtfText->setFont(font);
    m_rtfText->setLineWrapMode(QTextEdit::FixedPixelWidth);

    // load: lay out once, then rich text with the box's own many-step undo
    Form_Resize();
    m_rtfText->setAcceptRichText(true);
    m_rtfText->setUndoRedoEnabled(true);
}

void frmDocument::setTextSize(int points)
{
    if (points <= 0)
        return;
    QFont font = m_rtfText->font();
    font.setPointSize(points);
    m_rtfText->setFont(font);
    // text that carries a size of its own (rich text) takes the new size as well
    QTextDocument *doc = m_rtfText->document();
    if (doc->isEmpty()) {
        QTextCharFormat format = m_rtfText->currentCharFormat();
        format.setFontPointSize(points);
        m_rtfText->setCurrentCharFormat(format);
        return;
    }
    // the saved plain text does not change with the size, so the document stays as saved
    const bool modified = doc->isModified();
    QTextCharFormat size;
    size.setFontPointSize(points);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(size);
    if (!modified)
        doc->setModified(false);
    // the size the window asks for follows the font
    updateGeometry();
}

QSize frmDocument::sizeForText(int columns, int lines) const
{
    const QFontMetrics metrics(m_rtfText->font());
    const int chrome
        = 2 * m_rtfText->frameWidth() + 2 * qCeil(m_rtfText->document()->documentMargin());
    const int insets = 2 * common::twipsToPixels(kTextBoxInset, logicalDpiX());
    // lines break 400 twips short of the box's width, so the box is that much wider
    const int width = columns * metrics.horizontalAdvance(u'0') + chrome
        + common::twipsToPixels(kRightMarginGap, logicalDpiX()) + insets;
    const int height = lines * metrics.lineSpacing() + chrome + insets;
    return {width, height};
}

QSize frmDocument::sizeHint() const
{
    return sizeForText(kHintColumns, kHintLines);
}

QSize frmDocument::minimumSizeHint() const
{
    return sizeForText(kMinimumColumns, kMinimumLines);
}

bool frmDocument::hasUnsavedChanges() const
{
    if (common::isDownloadListCaption(windowTitle()))
        return false;
    if (!m_rtfText->document()->isModified())
        return false;
    return !m_filePath.isEmpty() || !m_rtfText->document()->isEmpty();
}

void frmDocument::markSaved()
{
    m_rtfText->document()->setModified(false);
}

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    const int inset = common::twipsToPixels(kTextBoxInset, logicalDpiX());
    const int width = qMax(0, this->width() - 2 * inset);
    const int height = qMax(0, this->height() - 2 * inset);
    m_rtfText->setGeometry(inset, inset, width, height);
    // lines break at the right margin; a box too narrow for one keeps the margin it had
    const int margin = width - common::twipsToPixels(kRightMarginGap, logicalDpiX());
    if (margin > 0)
        m_rtfText->setLineWrapColumnOrWidth(margin);
}

void frmDocument::closeEvent(QCloseEvent *event)
{
    if (!m_closeApproved && m_closeGuard && !m_closeGuard(this)) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace documents
