// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/documentformat.h"

namespace documents {

QByteArray encodeForSave(const QString &text, PlainTextFormat *format)
{
    if (format->encoding == common::TextEncoding::Windows1252) {
        const QByteArray bytes = common::encodeWindows1252(text);
        if (common::decodeWindows1252(bytes) == text)
            return common::encodeText(text, format->encoding, format->lineEnding);
        format->encoding = common::TextEncoding::Utf8;
        format->byteOrderMark = false;
    }
    return common::encodeText(text, format->encoding, format->lineEnding, format->byteOrderMark);
}

} // namespace documents
