// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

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

// Replaces the document's content with the rich text.
RtfReadResult readRtf(QByteArrayView bytes, QTextDocument *document);
// Inserts the rich text at the cursor, with its formatting.
RtfReadResult readRtf(QByteArrayView bytes, QTextCursor &cursor);

} // namespace documents
