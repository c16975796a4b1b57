// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;

namespace documents {

// The rich text of a whole document or of a selection, in the form a Windows rich edit control
// writes: {\rtf1\ansi\ansicpg1252\deff0 … with font and colour tables.
QByteArray writeRtf(const QTextDocument *document);
QByteArray writeRtf(const QTextDocumentFragment &fragment);

} // namespace documents
