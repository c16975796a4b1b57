// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfreader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace documents {

bool isRichText(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

// Placeholder until the reader lands: the bytes as Latin-1 text.
RtfReadResult readRtf(QByteArrayView bytes, QTextDocument *document)
{
    document->clear();
    QTextCursor cursor(document);
    return readRtf(bytes, cursor);
}

RtfReadResult readRtf(QByteArrayView bytes, QTextCursor &cursor)
{
    cursor.insertText(QString::fromLatin1(bytes));
    return {};
}

} // namespace documents
