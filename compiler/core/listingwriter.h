// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <algorithm>
#include <iterator>

#include <QString>
#include <QStringView>

namespace compiler {

// Listing text written straight into the end of a QString: the string is opened to its whole
// capacity, room is made before each piece, and the string is cut to what was written when the
// writer goes. While it is open, the string's characters up to size() are the text written.
class ListingWriter
{
public:
    explicit ListingWriter(QString &out) : m_out(out) { open(out.size()); }
    ListingWriter(const ListingWriter &) = delete;
    ListingWriter &operator=(const ListingWriter &) = delete;
    ~ListingWriter() { m_out.resize(size()); }

    // The characters written so far, what was there before included.
    qsizetype size() const { return m_at - m_base; }

    // Where the next n characters (at most) go; commit says where they ended.
    char16_t *room(qsizetype n)
    {
        if (m_end - m_at < n)
            grow(n);
        return m_at;
    }
    void commit(char16_t *end) { m_at = end; }

    void write(QStringView text)
    {
        commit(std::copy(text.utf16(), text.utf16() + text.size(), room(text.size())));
    }

    // A line number and ": ".
    void lineNumber(int number)
    {
        auto n = static_cast<unsigned>(number < 0 ? -static_cast<long long>(number) : number);
        int digits = 1;
        for (unsigned rest = n; rest >= 10; rest /= 10)
            ++digits;
        char16_t *out = room(16);
        if (number < 0)
            *out++ = u'-';
        for (char16_t *p = out + digits; p != out; n /= 10)
            *--p = static_cast<char16_t>(u'0' + n % 10);
        out += digits;
        *out++ = u':';
        *out++ = u' ';
        commit(out);
    }

    // CR LF, which ends a line of the results text.
    void lineEnd()
    {
        char16_t *out = room(2);
        out[0] = u'\r';
        out[1] = u'\n';
        commit(out + 2);
    }

private:
    void open(qsizetype used)
    {
        m_out.resize(std::max(used, m_out.capacity()));
        m_base = reinterpret_cast<char16_t *>(m_out.data());
        m_at = m_base + used;
        m_end = m_base + m_out.size();
    }
    void grow(qsizetype n)
    {
        const qsizetype used = size();
        m_out.resize(used);
        m_out.reserve(std::max(used + n, 2 * m_out.capacity()));
        open(used);
    }

    QString &m_out;
    char16_t *m_base = nullptr;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
};

} // namespace compiler
