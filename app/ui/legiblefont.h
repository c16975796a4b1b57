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

// The stand-in for the editor's font where the system lacks it: every text that names the font
// (rich text read from a file, pasted or undone carries the family alone) is shown in the most
// legible fixed-pitch family, then FreeMono, not in whatever font the system would pick.
// Choosing draws a line of text in each candidate, so it waits until a text box first needs it.
class EditorFontStandIn
{
public:
    // The font is missing: a stand-in is put in place at the next prepare().
    void require() { m_required = true; }
    // Puts the stand-in in place if one is required and not yet there.
    void prepare();

private:
    bool m_required = false;
    bool m_inPlace = false;
};

} // namespace app
