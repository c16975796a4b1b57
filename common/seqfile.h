// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace common {

// One field of a sequential data file (the notation of Instrlist.txt, Setup.cnf and the logs):
//
//   "quoted text",   12,  #TRUE#,  unquoted text <CR LF>
//
// Fields are separated by commas or line ends; blanks before a field are skipped; a quoted
// field is text without its quotes (it may hold commas, never a double quote); #TRUE# and
// #FALSE# are booleans; an unquoted field that reads as a number is a number, any other an
// unquoted text; nothing at all is an empty field.
struct SeqField
{
    enum class Kind { Empty, Text, Number, Boolean };
    Kind kind = Kind::Empty;
    QString text; // the field as written, without quotes (the digits of a number too)
    double number = 0; // Number
    bool boolean = false; // Boolean
    bool quoted = false;
};

// Reads fields one by one, as a sequential read does.
class SeqReader
{
public:
    // The reader looks at data in place: it must outlive the reader.
    explicit SeqReader(QStringView data) : m_data(data) { }
    explicit SeqReader(QString &&) = delete; // a temporary would be gone before the first read
    // True when nothing but blanks and line ends is left: a line end at the very end of the
    // file starts no further field.
    bool atEnd() const;
    // The next field; an empty field at the end.
    SeqField next();
    // 1-based line of the reading position, for messages.
    int line() const { return m_line; }

private:
    void skipBlanks();
    void skipDelimiter();
    QStringView m_data;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// True when text reads as a number in the notation: an optional sign, digits with at most one
// point, an optional exponent (E or D); or &H / &O followed by digits.
bool seqIsNumber(QStringView text, double *value = nullptr);

// A text that can be written in quotes (the notation has no escape for a double quote).
bool seqCanQuote(QStringView text);

// Field writers: a quoted text, a boolean token, a number.
QString seqQuoted(QStringView text);
QString seqBoolean(bool value);
QString seqNumber(double value);

// Fields joined by commas and ended by CR LF, as one line of the file.
QString seqLine(const QStringList &fields);

// A field as a message about a damaged file quotes it: a hostile file must not fill the screen
// or the terminal, so control characters show as U+FFFD and a field past 40 characters is cut
// short with "…".
QString seqFieldForMessage(QStringView field);

} // namespace common
