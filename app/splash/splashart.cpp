// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/splash/splashart.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace app {

QImage paintSplashPicture(qreal devicePixelRatio)
{
    const QSize size(420, 260);
    // opaque: the sky covers the whole picture
    QImage pm(size * devicePixelRatio, QImage::Format_RGB32);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(28, 52, 96));
    sky.setColorAt(1, QColor(12, 22, 44));
    p.fillRect(QRect(QPoint(0, 0), size), sky);

    // a signal trace across the picture
    QPainterPath trace;
    trace.moveTo(0, 190);
    for (int x = 0; x <= size.width(); x += 30)
        trace.lineTo(x, (x / 30) % 2 ? 170 : 200);
    p.setPen(QPen(QColor(90, 200, 120, 160), 2));
    p.drawPath(trace);

    // the device
    const QRectF body(290, 40, 100, 120);
    p.setPen(QPen(QColor(200, 210, 230), 2));
    p.setBrush(QColor(70, 80, 100));
    p.drawRoundedRect(body, 8, 8);
    p.setBrush(QColor(120, 220, 140));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(body.left() + 12, body.top() + 14, body.width() - 24, 34), 3, 3);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i < 2 ? QColor(230, 60, 50) : QColor(235, 190, 60));
        p.drawEllipse(QPointF(body.left() + 20 + i * 20, body.bottom() - 22), 6, 6);
    }

    QFont title = QGuiApplication::font();
    title.setBold(true);
    title.setPixelSize(56);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(28, 40, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QZ300"));
    QFont sub = QGuiApplication::font();
    sub.setPixelSize(18);
    p.setFont(sub);
    p.setPen(QColor(200, 215, 240));
    p.drawText(QRectF(30, 110, 260, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("programming tool"));
    sub.setPixelSize(13);
    p.setFont(sub);
    p.drawText(QRectF(30, 220, 360, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version " QZ_VERSION));
    p.end();
    return pm;
}

} // namespace app
