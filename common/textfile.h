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

// Whether every character of the text is below 128.
bool isAscii(QStringView text);
// Whether every character of the text is below 128 and none is a CR: the text as a line reader
// that knows only LF and ASCII may read it. One pass, many characters at a time.
bool isAsciiWithoutCr(QStringView text);

// The same lines one at a time, without a list of them.
class LineReader
{
public:
    explicit LineReader(QStringView text);

    // The next line, without its line end, into line; false when the text has no more.
    bool next(QStringView &line);
    // Every character of the line next gave last is below 128.
    bool lineIsAscii();

private:
    QStringView m_text;
    const char16_t *m_at;
    QStringView m_line;
    bool m_cr; // the text holds a CR: lines may end at one
    enum class Ascii { NotKnown, Whole, NotWhole } m_ascii = Ascii::NotKnown; // of the text
};

} // namespace common
