// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/textdocument/sourcedocument.h"

#include "documents/textdocument/rtfdocumentreader.h"

#include <QTextDocument>

namespace documents {

SourceFile readSourceFile(const QByteArray &bytes, QTextDocument *document)
{
    if (!isRichText(bytes)) {
        SourceFile source = readSourceFile(bytes);
        document->setPlainText(source.plainText);
        return source;
    }
    const RtfReadResult result = readRtf(bytes, document);
    return richSourceFile(document->toPlainText(), result);
}

} // namespace documents
