// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/twips.h"

#include <initializer_list>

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

inline void place(QWidget *w, const Box &box)
{
    place(w, box.left, box.top, box.width, box.height);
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

// A control of a dialog's fixed layout: its object name and its place.
struct Placement
{
    const char16_t *name;
    QWidget *control;
    Box box;
};

// Names each control and puts it in its place, in the label font.
inline void placeControls(std::initializer_list<Placement> controls)
{
    for (const Placement &row : controls) {
        row.control->setObjectName(QString::fromUtf16(row.name));
        place(row.control, row.box);
        row.control->setFont(labelFont());
    }
}

} // namespace debug::twips
