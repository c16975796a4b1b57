// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/ui/frmoutput.h"

#include <QPalette>
#include <QResizeEvent>
#include <QTextEdit>

namespace compiler {

namespace {
// 1440 twips per inch at the screen's logical resolution
int twipsToPixels(const QWidget *w, int twips)
{
    return qRound(twips * w->logicalDpiX() / 1440.0);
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
    font.setFamilies({ QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSans") });
    m_rtfText->setFont(font);
    setBackColor(m_backColor);
}

void frmOutput::setBackColor(std::uint32_t bgr)
{
    m_backColor = bgr;
    QPalette p = m_rtfText->palette();
    p.setColor(QPalette::Base, QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    m_rtfText->setPalette(p);
}

void frmOutput::resizeEvent(QResizeEvent *event)
{
    // the text box takes the window's width less 100 twips and its full height
    QWidget::resizeEvent(event);
    m_rtfText->setGeometry(0, 0, qMax(0, width() - twipsToPixels(this, 100)), height());
}

} // namespace compiler
