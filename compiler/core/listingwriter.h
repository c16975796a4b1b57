// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <algorithm>
#include <cstring>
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

    // A line number and ": ". A listing numbers its lines one after another: the number one
    // more than the last is counted up in the digits kept from it, without a division.
    void lineNumber(int number)
    {
        if (number <= 1 || number - 1 != m_number)
            writeDigits(number);
        else
            countUp();
        m_number = number;
        // all the digits' room copied, a fixed length, and the end set after the digits
        char16_t *out = room(kMaxDigits + 2);
        std::memcpy(out, m_digits, sizeof m_digits);
        out += m_digitCount;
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
    // an int's digits and its sign, and one to make the room a multiple of eight bytes
    static constexpr int kMaxDigits = 12;

    // m_digits starts with the number's sign and digits, m_digitCount of them
    void writeDigits(int number)
    {
        auto n = static_cast<unsigned>(number < 0 ? -static_cast<long long>(number) : number);
        char16_t backwards[kMaxDigits];
        char16_t *p = backwards;
        do {
            *p++ = static_cast<char16_t>(u'0' + n % 10);
            n /= 10;
        } while (n != 0);
        if (number < 0)
            *p++ = u'-';
        m_digitCount = static_cast<int>(std::reverse_copy(backwards, p, m_digits) - m_digits);
    }
    // one more than a number above 0: nines become zeros until a digit takes the carry
    void countUp()
    {
        int at = m_digitCount;
        while (at != 0 && m_digits[at - 1] == u'9')
            m_digits[--at] = u'0';
        if (at != 0) {
            ++m_digits[at - 1];
        } else { // all nines: a one and as many zeros
            m_digits[0] = u'1';
            m_digits[m_digitCount++] = u'0';
        }
    }

    void open(qsizetype used)
    {
        m_out.resize(std::max(used, m_out.capacity()));
        m_base = reinterpret_cast<char16_t *>(m_out.data());
        m_at = m_base + used;
        m_end = m_base + m_out.size();
    }
    // rare (the results text is reserved for the whole listing): kept out of room's way
    Q_NEVER_INLINE void grow(qsizetype n)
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
    int m_number = 0; // the last line number written, 0 before the first
    int m_digitCount = 0;
    char16_t m_digits[kMaxDigits] {};
};

} // namespace compiler
