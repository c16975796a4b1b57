// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"
#include "documents/core/rtfparser.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace documents {

// Rich-text source held as text, as the clipboard holds it: ASCII as it is and every other
// character as \uN, so that it reads as that character whatever code page the source names.
QByteArray rtfSourceBytes(QStringView text);

// Reading rich text without a text document (into one: documents/textdocument/
// rtfdocumentreader.h): the content as runs, or only its text exactly as
// QTextDocument::toPlainText() would give it after reading it into a document.
RtfReadResult readRtf(QByteArrayView bytes, RichText *runs);
QString readRtfPlainText(QByteArrayView bytes, RtfReadResult *result = nullptr);

} // namespace documents
