// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"

#include <functional>

#include <QByteArrayView>
#include <QString>

namespace documents {

// A file is rich text when it begins with "{\rtf"; anything else is plain text.
bool isRichText(QByteArrayView bytes);

struct RtfReadResult
{
    // True when the input was damaged (unbalanced or truncated groups, absurd values …); what
    // could be read is kept all the same.
    bool damaged = false;
    QString problem; // a short description of the damage, for a message
};

} // namespace documents

namespace documents::rtf {

// Where the reader hands the text it finds, run by run: text in one format, where '\n' ends a
// paragraph, U+2028 breaks a line and '\t' is a tab; no other control character, no lone
// surrogate and no U+2029 ever comes.
using RtfSink = std::function<void(const QString &text, const RtfCharFormat &format)>;

// A whole document ends in a paragraph mark that stands for the document's own end, as a rich
// edit control writes it; text inserted into another keeps every paragraph mark it has.
enum class FinalParagraph { Drop, Keep };

RtfReadResult parseRtf(QByteArrayView bytes, const RtfSink &sink, FinalParagraph finalParagraph);

} // namespace documents::rtf
