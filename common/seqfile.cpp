// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/seqfile.h"

#include <cmath>

namespace common {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isDigitIn(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (base == 8)
        return u >= u'0' && u <= u'7';
    if (u >= u'0' && u <= u'9')
        return true;
    return base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
}

} // namespace

bool SeqReader::atEnd() const
{
    for (qsizetype i = m_pos; i < m_data.size(); ++i) {
        const QChar c = m_data.at(i);
        if (!isBlank(c) && !isLineEnd(c))
            return false;
    }
    return true;
}

void SeqReader::skipBlanks()
{
    while (m_pos < m_data.size() && isBlank(m_data.at(m_pos)))
        ++m_pos;
}

// After a field: anything up to the next comma or line end is dropped, then that one
// delimiter is taken (CR LF counts as one).
void SeqReader::skipDelimiter()
{
    while (m_pos < m_data.size() && m_data.at(m_pos) != u',' && !isLineEnd(m_data.at(m_pos)))
        ++m_pos;
    if (m_pos >= m_data.size())
        return;
    const QChar c = m_data.at(m_pos++);
    if (c == u'\r' && m_pos < m_data.size() && m_data.at(m_pos) == u'\n')
        ++m_pos;
    if (c != u',')
        ++m_line;
}

SeqField SeqReader::next()
{
    SeqField field;
    skipBlanks();
    if (m_pos >= m_data.size())
        return field;

    if (m_data.at(m_pos) == u'"') {
        // a quoted text ends at the next double quote; a damaged file without one ends it at
        // the line end rather than swallowing the rest of the file
        const qsizetype start = ++m_pos;
        while (m_pos < m_data.size() && m_data.at(m_pos) != u'"' && !isLineEnd(m_data.at(m_pos)))
            ++m_pos;
        field.kind = SeqField::Kind::Text;
        field.quoted = true;
        field.text = m_data.sliced(start, m_pos - start).toString();
        if (m_pos < m_data.size() && m_data.at(m_pos) == u'"')
            ++m_pos;
        skipDelimiter();
        return field;
    }

    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && m_data.at(m_pos) != u',' && !isLineEnd(m_data.at(m_pos)))
        ++m_pos;
    QStringView raw = m_data.sliced(start, m_pos - start);
    while (!raw.isEmpty() && isBlank(raw.back()))
        raw.chop(1);
    skipDelimiter();

    if (raw.isEmpty())
        return field;
    field.text = raw.toString();
    if (raw.compare(u"#TRUE#", Qt::CaseInsensitive) == 0
        || raw.compare(u"#FALSE#", Qt::CaseInsensitive) == 0) {
        field.kind = SeqField::Kind::Boolean;
        field.boolean = raw.size() == 6;
    } else if (seqIsNumber(raw, &field.number)) {
        field.kind = SeqField::Kind::Number;
    } else {
        field.kind = SeqField::Kind::Text;
    }
    return field;
}

bool seqIsNumber(QStringView text, double *value)
{
    if (text.size() >= 3 && text.at(0) == u'&') {
        const QChar kind = text.at(1).toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base == 0)
            return false;
        double v = 0;
        for (qsizetype i = 2; i < text.size(); ++i) {
            if (!isDigitIn(text.at(i), base))
                return false;
            const char16_t u = text.at(i).toUpper().unicode();
            v = v * base + (u >= u'A' ? u - u'A' + 10 : u - u'0');
        }
        if (value)
            *value = v;
        return true;
    }

    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigitIn(text.at(i), 10))
        ++i, ++digits;
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && isDigitIn(text.at(i), 10))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text.at(i).toUpper() == u'E' || text.at(i).toUpper() == u'D')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigitIn(text.at(i), 10))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    if (value) {
        QString normal = text.toString();
        normal.replace(u'd', u'e').replace(u'D', u'e');
        *value = normal.toDouble();
    }
    return true;
}

bool seqCanQuote(QStringView text)
{
    return !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n');
}

QString seqQuoted(QStringView text)
{
    return u'"' + text.toString() + u'"';
}

QString seqBoolean(bool value)
{
    return value ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

QString seqNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 17);
}

QString seqLine(const QStringList &fields)
{
    return fields.join(u',') + QStringLiteral("\r\n");
}

QString seqFieldForMessage(QStringView field)
{
    constexpr qsizetype kMaxShown = 40;
    QString shown = field.left(kMaxShown).toString();
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QChar::ReplacementCharacter;
    }
    if (field.size() > kMaxShown)
        shown += QChar(0x2026); // …
    return shown;
}

} // namespace common
