// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/textfile.h"

#include <QByteArray>
#include <QString>

namespace documents {

// How a document's plain text goes back to its file: the encoding and line ends it was read
// with. A new document is UTF-8 with LF.
struct PlainTextFormat
{
    common::TextEncoding encoding = common::TextEncoding::Utf8;
    common::LineEnding lineEnding = common::LineEnding::Lf;
    bool byteOrderMark = false;
};

// The bytes to save for the text ("\n" between lines). A text that the Windows-1252 code page
// cannot hold whole is written as UTF-8 instead, and *format is changed to say so, so that no
// character the user typed turns into a question mark.
QByteArray encodeForSave(const QString &text, PlainTextFormat *format);

} // namespace documents
