// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"
#include "documents/core/rtfreader.h"

#include <QByteArrayView>

namespace documents::rtf {

// Where the reader hands the text it finds, run by run.
class RtfSink
{
public:
    virtual ~RtfSink() = default;
    // Text in one format: '\n' ends a paragraph, U+2028 breaks a line, '\t' is a tab; no other
    // control character, no lone surrogate and no U+2029 ever comes.
    virtual void addText(const QString &text, const RtfCharFormat &format) = 0;
};

// A whole document ends in a paragraph mark that stands for the document's own end, as a rich
// edit control writes it; text inserted into another keeps every paragraph mark it has.
enum class FinalParagraph { Drop, Keep };

RtfReadResult parseRtf(QByteArrayView bytes, RtfSink &sink, FinalParagraph finalParagraph);

} // namespace documents::rtf
