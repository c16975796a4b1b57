// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/ui/steadywidgets.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

namespace debug {

SteadyField::SteadyField(QWidget *parent) : QLineEdit(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SteadyField::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const QWidget *under = parentWidget();
        painter.fillRect(event->rect(), (under ? under : this)->palette().brush(QPalette::Window));
    }
    QLineEdit::paintEvent(event);
}

SteadyTextLine::SteadyTextLine(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

bool SteadyTextLine::drawsItself() const
{
    return textFormat() == Qt::PlainText && frameShape() == QFrame::NoFrame && margin() == 0
        && indent() <= 0 && !wordWrap() && alignment() == (Qt::AlignLeft | Qt::AlignVCenter)
        && layoutDirection() == Qt::LeftToRight && isEnabled() && buddy() == nullptr
        && !text().isEmpty() && !text().isRightToLeft();
}

void SteadyTextLine::paintEvent(QPaintEvent *event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    const QString shown = text();
    auto layout = m_layouts.constFind(shown);
    if (layout == m_layouts.cend()) {
        if (m_layouts.size() >= kKept)
            m_layouts.clear();
        QStaticText laidOut(shown);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font());
        layout = m_layouts.insert(shown, laidOut);
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setPen(option.palette.color(foregroundRole()));
    const QRectF box = contentsRect();
    const qreal top = box.top() + (box.height() - QFontMetricsF(font()).height()) / 2;
    painter.drawStaticText(QPointF(box.left(), top), *layout);
}

void SteadyTextLine::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_layouts.clear();
    QLabel::changeEvent(event);
}

} // namespace debug
