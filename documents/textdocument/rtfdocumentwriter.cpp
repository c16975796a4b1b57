// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/textdocument/rtfdocumentwriter.h"

#include "documents/core/rtfwriter.h"
#include "documents/textdocument/richtextformat.h"

#include <cmath>

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace documents {

namespace {

RtfWriteOptions optionsFor(const QFont &font, bool wholeDocument)
{
    RtfWriteOptions options;
    const QString family = font.families().value(0, font.family());
    if (!family.isEmpty())
        options.defaultFamily = family;
    if (font.pointSizeF() > 0)
        options.defaultHalfPoints = static_cast<int>(std::lround(font.pointSizeF() * 2));
    options.wholeDocument = wholeDocument;
    return options;
}

QByteArray writeFragment(const QTextDocumentFragment &fragment, const QFont &defaultFont)
{
    QTextDocument scratch;
    scratch.setUndoRedoEnabled(false);
    scratch.setDefaultFont(defaultFont);
    QTextCursor(&scratch).insertFragment(fragment);
    return writeRtf(documentRuns(scratch), optionsFor(defaultFont, false));
}

} // namespace

QByteArray writeRtf(const QTextDocument *document)
{
    return writeRtf(documentRuns(*document), optionsFor(document->defaultFont(), true));
}

QByteArray writeRtf(const QTextDocumentFragment &fragment)
{
    return writeRtf(fragment, documentFontFamily());
}

QByteArray writeRtf(const QTextDocumentFragment &fragment, const QString &defaultFamily)
{
    QFont font;
    font.setFamilies(QStringList {defaultFamily});
    font.setPointSize(10);
    return writeFragment(fragment, font);
}

QByteArray writeRtf(const QTextCursor &selection)
{
    const QFont font = selection.document() ? selection.document()->defaultFont() : QFont();
    return writeFragment(selection.selection(), font);
}

} // namespace documents
