// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfwriter.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

namespace documents {

// Placeholder until the writer lands: plain text in a minimal header.
QByteArray writeRtf(const QTextDocument *document)
{
    return "{\\rtf1\\ansi " + document->toPlainText().toLatin1() + "}";
}

QByteArray writeRtf(const QTextDocumentFragment &fragment)
{
    return "{\\rtf1\\ansi " + fragment.toPlainText().toLatin1() + "}";
}

} // namespace documents
