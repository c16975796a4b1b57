// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace common {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { Lf, CrLf, Cr };

// A text file's content as the tool reads it: UTF-8 when the bytes are valid UTF-8, otherwise
// Windows-1252 (the device's tools have always written that code page). Line ends become "\n";
// the first line end found is remembered so that a save writes the same kind back.
struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    LineEnding lineEnding = LineEnding::Lf;
    bool byteOrderMark = false;
};

DecodedText decodeText(const QByteArray &bytes);

// The reverse: "\n" becomes the line end, characters the code page lacks become '?'.
QByteArray encodeText(QStringView text, TextEncoding encoding, LineEnding lineEnding,
                      bool byteOrderMark = false);

QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeWindows1252(QStringView text);

// Splits at CR LF, LF and CR; a line end at the very end starts no further line, and an empty
// text has no lines.
QList<QStringView> splitLines(QStringView text);

// The same lines one at a time, without a list of them.
class LineReader
{
public:
    explicit LineReader(QStringView text) : m_at(text.utf16()), m_end(m_at + text.size()) { }

    // The next line, without its line end, into line; false when the text has no more.
    bool next(QStringView &line);

private:
    const char16_t *m_at;
    const char16_t *m_end;
};

// Whether every character of the text is below 128.
bool isAscii(QStringView text);

} // namespace common
