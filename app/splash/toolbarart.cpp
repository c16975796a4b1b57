// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/splash/toolbarart.h"

#include <cmath>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

const QColor kInk(40, 40, 48);
const QColor kPaper(252, 252, 248);
const QColor kBlue(40, 100, 190);
const QColor kGreen(30, 150, 60);
const QColor kYellow(235, 190, 60);

QPen ink(qreal width = 1.0)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter &p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

void textLines(QPainter &p, QRectF r, int count)
{
    p.setPen(QPen(QColor(120, 120, 140), 0.8));
    for (int i = 0; i < count; ++i) {
        const qreal y = r.top() + 5 + i * 2.2;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPolygonF head({to + d * 1.5, to - d * 2.5 + n * 2.8, to - d * 2.5 - n * 2.8});
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

// the device: a small box with a display and two terminals
void device(QPainter &p, QRectF r)
{
    p.setPen(ink());
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(QColor(120, 220, 140));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(r.left() + 1.5, r.top() + 1.5, r.width() - 3, r.height() * 0.4));
}

void paintNew(QPainter &p)
{
    page(p, QRectF(3, 1.5, 10, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(12.5, 3.5), 2.2, 2.2);
}

void paintOpen(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kYellow.darker(115));
    p.drawRect(QRectF(1.5, 4, 12, 9.5));
    p.setBrush(kYellow);
    p.drawPolygon(
        QPolygonF({QPointF(3.5, 7), QPointF(15, 7), QPointF(12.5, 13.5), QPointF(1.5, 13.5)}));
    arrow(p, QPointF(8, 5.5), QPointF(11.5, 2.2), kGreen);
}

void paintSave(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 2, 7, 4.5));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(4.5, 9, 7, 5));
}

void paintPrint(QPainter &p)
{
    page(p, QRectF(4, 1.5, 8, 6));
    p.setPen(ink());
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 10.5, 8, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
}

void paintCut(QPainter &p)
{
    p.setPen(ink(1.2));
    p.drawLine(QPointF(5, 1.5), QPointF(10, 10));
    p.drawLine(QPointF(11, 1.5), QPointF(6, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 40, 40), 1.4));
    p.drawEllipse(QPointF(4.5, 12), 2.3, 2.3);
    p.drawEllipse(QPointF(11.5, 12), 2.3, 2.3);
}

void paintCopy(QPainter &p)
{
    page(p, QRectF(1.5, 1.5, 8.5, 10));
    textLines(p, QRectF(1.5, 1.5, 8.5, 10), 2);
    page(p, QRectF(6, 5, 8.5, 10));
    textLines(p, QRectF(6, 5, 8.5, 10), 3);
}

void paintPaste(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(QColor(170, 120, 70));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(4, 1.5, 5, 2.5));
    page(p, QRectF(6.5, 6, 8, 9));
    textLines(p, QRectF(6.5, 6, 8, 9), 2);
}

void paintChecked(QPainter &p)
{
    page(p, QRectF(2, 1.5, 10, 13));
    textLines(p, QRectF(2, 1.5, 10, 13), 3);
    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(6.5, 10.5), QPointF(9, 13.5), QPointF(14.5, 6.5)}));
}

void paintGetFrom(QPainter &p)
{
    device(p, QRectF(1.5, 1.5, 7, 8));
    page(p, QRectF(9.5, 7, 5.5, 7.5));
    arrow(p, QPointF(6, 12), QPointF(9, 12), kBlue);
}

void paintPutOn(QPainter &p)
{
    page(p, QRectF(1.5, 1.5, 5.5, 7.5));
    device(p, QRectF(7.5, 6.5, 7, 8));
    arrow(p, QPointF(3.5, 12), QPointF(6.5, 12), kGreen);
}

void paintQuestion(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont f = QGuiApplication::font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

constexpr ToolbarPicture kToolbarPictures[] = {
    {u"New", &paintNew},      {u"Open", &paintOpen},         {u"Save", &paintSave},
    {u"Print", &paintPrint},  {u"Cut", &paintCut},           {u"Copy", &paintCopy},
    {u"Paste", &paintPaste},  {u"Checked", &paintChecked},   {u"Get from", &paintGetFrom},
    {u"Put on", &paintPutOn}, {u"Question", &paintQuestion},
};

} // namespace

std::span<const ToolbarPicture> toolbarPictures()
{
    return kToolbarPictures;
}

void paintApplicationIcon(QPainter &p)
{
    device(p, QRectF(1.5, 2, 13, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 60, 50));
    p.drawEllipse(QPointF(5, 11.5), 1.4, 1.4);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(11, 11.5), 1.4, 1.4);
}

QImage drawPicture(const PictureDrawing &draw, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 16.0, size.height() / 16.0);
    draw(p);
    p.end();
    return image;
}

QString storedPicturesName(int side)
{
    return QStringLiteral("toolbar%1.argb").arg(side);
}

} // namespace app
