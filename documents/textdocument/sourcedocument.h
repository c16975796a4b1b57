// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/sourcefile.h"

#include <QByteArray>

class QTextDocument;

namespace documents {

// Fills the document as Open does: rich text with its formatting, plain text in the document's
// default font. The document's undo history is cleared.
SourceFile readSourceFile(const QByteArray &bytes, QTextDocument *document);

} // namespace documents
