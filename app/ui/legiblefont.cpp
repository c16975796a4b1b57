// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/legiblefont.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

namespace app {

namespace {

// a line as the editor shows it: mnemonics, numbers of every form, a comment
constexpr auto kSample = u"LDAI1 LDK 0,5 MUL STAO1 WAIT 2.5E+00 &HFF % blink 0123456789";
constexpr int kDotsPerMetre = 3780; // 96 dots per inch
constexpr auto kEditorFont = u"Lucida Console";
constexpr auto kEditorFontFallback = u"FreeMono";
constexpr int kEditorPoints = 10;

} // namespace

QStringList editorFontCandidates()
{
    return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
            QStringLiteral("Noto Sans Mono"), QStringLiteral("FreeMono")};
}

double strokeContrast(const QString &family, int points)
{
    QFont font(family);
    font.setPointSize(points);
    font.setStyleHint(QFont::TypeWriter);
    QImage image(640, 48, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(4, 32), QString::fromUtf16(kSample));
    }
    double ink = 0;
    int touched = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int dark = 255 - row[x];
            if (dark > 8) {
                ink += dark;
                ++touched;
            }
        }
    }
    return touched == 0 ? 0.0 : ink / (255.0 * touched);
}

QString mostLegibleFamily(const QStringList &candidates, int points, const QString &fallback)
{
    QString best = fallback;
    double bestContrast = -1;
    for (const QString &family : candidates) {
        if (!QFontDatabase::hasFamily(family) || !QFontDatabase::isFixedPitch(family))
            continue;
        const double contrast = strokeContrast(family, points);
        if (contrast > bestContrast) {
            best = family;
            bestContrast = contrast;
        }
    }
    return best;
}

void EditorFontStandIn::prepare()
{
    if (!m_required || m_inPlace)
        return;
    const QString fallback = QString::fromUtf16(kEditorFontFallback);
    QStringList substitutes {mostLegibleFamily(editorFontCandidates(), kEditorPoints, fallback)};
    if (!substitutes.contains(fallback))
        substitutes.append(fallback);
    QFont::insertSubstitutions(QString::fromUtf16(kEditorFont), substitutes);
    m_inPlace = true;
}

} // namespace app
