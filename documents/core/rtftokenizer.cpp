// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtftokenizer.h"

#include "documents/core/rtfdamage.h"

#include <climits>

namespace documents::rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// bytes that end a text run
bool isSpecial(char c)
{
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0';
}

// digits beyond this many stop counting: the value is out of range anyway
constexpr long long kSaturation = 100'000'000'000LL;

} // namespace

Tokenizer::Tokenizer(QByteArrayView input, DamageReport &damage) : m_input(input), m_damage(damage)
{
}

Token Tokenizer::next()
{
    const qsizetype n = m_input.size();
    const char *data = m_input.data();
    while (m_pos < n) {
        const qsizetype start = m_pos;
        const char c = data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return {Token::Kind::GroupStart, {}, 0, false, false, start};
        case '}':
            ++m_pos;
            return {Token::Kind::GroupEnd, {}, 0, false, false, start};
        case '\r':
        case '\n':
            ++m_pos; // line ends in rich text only lay out the source
            continue;
        case '\0':
            m_damage.note(start, QStringLiteral("a NUL byte in the rich text"));
            ++m_pos;
            continue;
        case '\\':
            if (m_pos + 1 >= n) {
                m_damage.note(start, QStringLiteral("the rich text ends in a backslash"));
                m_pos = n;
                continue;
            }
            if (isLetter(data[m_pos + 1]))
                return controlWord(start);
            if (data[m_pos + 1] == '\'') {
                const Token hex = hexEscape(start);
                if (hex.kind == Token::Kind::Hex)
                    return hex;
                continue; // an escape without digits stands for nothing
            }
            m_pos += 2;
            {
                char symbol = data[start + 1];
                if (symbol == '\r' || symbol == '\n')
                    symbol = '\n';
                return {Token::Kind::Symbol,
                        {},
                        static_cast<unsigned char>(symbol),
                        false,
                        false,
                        start};
            }
        default:
            break;
        }
        qsizetype end = m_pos + 1;
        while (end < n && !isSpecial(data[end]))
            ++end;
        m_pos = end;
        return {Token::Kind::Text, m_input.sliced(start, end - start), 0, false, false, start};
    }
    return {Token::Kind::End, {}, 0, false, false, m_pos};
}

Token Tokenizer::controlWord(qsizetype start)
{
    const qsizetype n = m_input.size();
    const char *data = m_input.data();
    qsizetype end = start + 1;
    while (end < n && isLetter(data[end]))
        ++end;
    Token token {
        Token::Kind::Word, m_input.sliced(start + 1, end - start - 1), 0, false, false, start};
    if (token.bytes.size() > kMaxWordLength) {
        m_damage.note(start,
                      QStringLiteral("a control word longer than %1 letters").arg(kMaxWordLength));
        token.unusable = true;
    }

    // the parameter: an optional minus and digits, saturated at the range of int
    bool negative = false;
    if (end + 1 < n && data[end] == '-' && isDigit(data[end + 1])) {
        negative = true;
        ++end;
    }
    if (end < n && isDigit(data[end])) {
        long long value = 0;
        bool overflow = false;
        while (end < n && isDigit(data[end])) {
            if (value < kSaturation)
                value = value * 10 + (data[end] - '0');
            else
                overflow = true;
            ++end;
        }
        if (negative)
            value = -value;
        if (overflow || value > INT_MAX || value < INT_MIN) {
            m_damage.note(start, QStringLiteral("a parameter out of range"));
            value = value < 0 ? INT_MIN : INT_MAX;
        }
        token.value = static_cast<int>(value);
        token.hasParameter = true;
    }
    if (end < n && data[end] == ' ')
        ++end; // the space that ends a control word belongs to it
    m_pos = end;

    if (token.bytes == "bin" && token.hasParameter && !token.unusable) {
        // \binN: N bytes of data follow, whatever they are
        token.kind = Token::Kind::Binary;
        qsizetype length = token.value;
        if (length < 0) {
            m_damage.note(start, QStringLiteral("a negative \\bin length"));
            length = 0;
        }
        if (length > n - m_pos) {
            m_damage.note(start, QStringLiteral("\\bin data runs past the end of the rich text"));
            length = n - m_pos;
        }
        token.bytes = m_input.sliced(m_pos, length);
        m_pos += length;
    }
    return token;
}

Token Tokenizer::hexEscape(qsizetype start)
{
    const qsizetype n = m_input.size();
    const char *data = m_input.data();
    qsizetype end = start + 2;
    int value = 0;
    int digits = 0;
    while (digits < 2 && end < n && hexValue(data[end]) >= 0) {
        value = value * 16 + hexValue(data[end]);
        ++end;
        ++digits;
    }
    m_pos = end;
    if (digits < 2)
        m_damage.note(start, QStringLiteral("a \\' escape without two hex digits"));
    if (digits == 0)
        return {Token::Kind::End, {}, 0, false, false, start};
    return {Token::Kind::Hex, {}, value, false, false, start};
}

} // namespace documents::rtf
