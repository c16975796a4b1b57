// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The fixed-pitch families that may stand in for the editor's font, best known first.
QStringList editorFontCandidates();

// How dark a family's strokes come out on the screen at a size: the mean ink of the pixels
// that its glyphs touch when a line of program text is drawn black on white at 96 dots per
// inch, from 0 to 1. Thin strokes smeared into grey by the smoothing score low.
double strokeContrast(const QString &family, int points);

// Of the candidates that are installed and fixed-pitch, the one with the darkest strokes at
// the size; fallback when none is installed.
QString mostLegibleFamily(const QStringList &candidates, int points, const QString &fallback);

} // namespace app
