// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/twips.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace debug::twips {

inline int toPixels(const QWidget *w, int twips)
{
    return common::twipsToPixels(twips, w->logicalDpiX());
}

// A control's place: left, top, width and height.
struct Box
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QRect rect(const QWidget *w, int left, int top, int width, int height)
{
    return {toPixels(w, left), toPixels(w, top), toPixels(w, width), toPixels(w, height)};
}

inline void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(rect(w, left, top, width, height));
}

// A sans-serif face at a size, the first of families that is installed, the nearest one else.
inline QFont sansFont(const QStringList &families, qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    if (bold)
        font.setBold(true);
    return font;
}

// Tahoma 8.25 pt bold, or the nearest sans-serif face where Tahoma is missing.
inline QFont labelFont()
{
    // the narrower faces first: labels are laid out for Tahoma's width
    return sansFont({QStringLiteral("Tahoma"), QStringLiteral("FreeSans"),
                     QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                    8.25, true);
}

// MS Sans Serif 9.75 pt, or the nearest sans-serif face.
inline QFont textBoxFont()
{
    return sansFont({QStringLiteral("MS Sans Serif"), QStringLiteral("FreeSans"),
                     QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
                    9.75);
}

} // namespace debug::twips
