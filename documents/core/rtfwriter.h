// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"

#include <QByteArray>
#include <QString>

namespace documents {

// The documents' font, which heads the font table unless a writer is given another.
inline QString documentFontFamily()
{
    return QStringLiteral("Lucida Console");
}

struct RtfWriteOptions
{
    QString defaultFamily = documentFontFamily(); // for runs that name no family
    int defaultHalfPoints = 20; // for runs that give no size
    bool wholeDocument = true; // false: a selection, without the closing paragraph mark
};

// The rich text of a whole document or of a selection, in the form a Windows rich edit control
// writes: {\rtf1\ansi\ansicpg1252\deff0 … with font and colour tables. A whole document ends
// with a paragraph mark; a selection has one only where it holds a paragraph end. (The same
// for Qt's text document: documents/textdocument/rtfdocumentwriter.h.)
QByteArray writeRtf(const RichText &text, const RtfWriteOptions &options = {});

} // namespace documents
