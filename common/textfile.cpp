// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/textfile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes keep their C1 code points, as
// Windows' own conversion does.
constexpr std::array<char16_t, 32> kHigh1252 {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char encode1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh1252.size(); ++i) {
        if (kHigh1252[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// The first CR from p on, or end; four characters at a time, a word of them with a CR in it
// found as one with a zero after XOR with CRs.
const char16_t *findCr(const char16_t *p, const char16_t *end)
{
    constexpr std::uint64_t kCrs = 0x000D000D000D000Du;
    constexpr std::uint64_t kLow = 0x0001000100010001u;
    constexpr std::uint64_t kHigh = 0x8000800080008000u;
    for (; end - p >= 4; p += 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, p, sizeof four);
        const std::uint64_t x = four ^ kCrs;
        if (((x - kLow) & ~x & kHigh) != 0)
            break;
    }
    while (p != end && *p != u'\r')
        ++p;
    return p;
}

// Every CR LF and lone CR made one LF; *first says which line end came first. A text without
// CR is returned as it is; otherwise one pass moves its characters down in its own buffer (the
// text only shrinks, and the caller hands over the only copy).
QString normaliseLineEnds(QString text, LineEnding *first)
{
    const qsizetype cr = text.indexOf(u'\r');
    const qsizetype lf = text.indexOf(u'\n');
    if (cr < 0) {
        if (lf >= 0)
            *first = LineEnding::Lf;
        return text;
    }
    if (lf >= 0 && lf < cr)
        *first = LineEnding::Lf;
    else
        *first
            = cr + 1 < text.size() && text.at(cr + 1) == u'\n' ? LineEnding::CrLf : LineEnding::Cr;
    // from one CR to the next: the stretch between them moved down whole (found four
    // characters at a time), the CR made an LF, the LF after it dropped
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    const char16_t *const end = begin + text.size();
    const char16_t *src = begin + cr;
    char16_t *dst = begin + cr;
    while (src != end) {
        const char16_t *const next = findCr(src, end);
        if (next != src && dst != src)
            std::memmove(dst, src, static_cast<std::size_t>(next - src) * sizeof(char16_t));
        dst += next - src;
        src = next;
        if (src == end)
            break;
        *dst++ = u'\n';
        ++src;
        if (src != end && *src == u'\n')
            ++src;
    }
    text.truncate(dst - begin);
    return text;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh1252[u - 0x80] : char16_t(u));
    }
    return out;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one '?'
        out += encode1252(c.unicode());
    }
    return out;
}

DecodedText decodeText(const QByteArray &bytes)
{
    DecodedText result;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF")) {
        result.byteOrderMark = true;
        body = body.sliced(3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (utf8.hasError()) {
        result.encoding = TextEncoding::Windows1252;
        result.byteOrderMark = false;
        text = decodeWindows1252(bytes);
    }
    result.text = normaliseLineEnds(std::move(text), &result.lineEnding);
    return result;
}

QByteArray encodeText(QStringView text, TextEncoding encoding, LineEnding lineEnding,
                      bool byteOrderMark)
{
    QString withEnds;
    const QStringView eol = lineEnding == LineEnding::CrLf ? QStringView(u"\r\n")
        : lineEnding == LineEnding::Cr                     ? QStringView(u"\r")
                                                           : QStringView(u"\n");
    withEnds.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (c == u'\n')
            withEnds += eol;
        else
            withEnds += c;
    }
    if (encoding == TextEncoding::Windows1252)
        return encodeWindows1252(withEnds);
    QByteArray out = byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    out += withEnds.toUtf8();
    return out;
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    lines.reserve(text.count(u'\n') + 1);
    LineReader reader(text);
    QStringView line;
    while (reader.next(line))
        lines.append(line);
    return lines;
}

LineReader::LineReader(QStringView text)
    : m_text(text), m_at(text.utf16()), m_cr(text.contains(u'\r'))
{
}

bool LineReader::next(QStringView &line)
{
    const char16_t *const end = m_text.utf16() + m_text.size();
    if (m_at == end)
        return false;
    const char16_t *const start = m_at;
    if (m_cr) {
        while (m_at != end && *m_at != u'\n' && *m_at != u'\r')
            ++m_at;
    } else {
        const qsizetype lf = QStringView(start, end).indexOf(u'\n'); // many characters at a time
        m_at = lf < 0 ? end : start + lf;
    }
    m_line = line = QStringView(start, m_at);
    if (m_at != end) {
        if (*m_at == u'\r' && m_at + 1 != end && m_at[1] == u'\n')
            ++m_at;
        ++m_at;
    }
    return true;
}

bool LineReader::lineIsAscii()
{
    if (m_ascii == Ascii::NotKnown)
        m_ascii = isAscii(m_text) ? Ascii::Whole : Ascii::NotWhole;
    return m_ascii == Ascii::Whole || isAscii(m_line);
}

bool isAscii(QStringView text)
{
    // four characters at a time in one 64-bit word
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    std::uint64_t bits = 0;
    for (; end - p >= 4; p += 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, p, sizeof four);
        bits |= four;
    }
    for (; p != end; ++p)
        bits |= *p;
    return (bits & 0xFF80FF80FF80FF80u) == 0;
}

bool isAsciiWithoutCr(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    bool found = false; // a character of 128 or above, or a CR
#if defined(__SSE2__)
    // eight characters at a time: their bits from 128 up, and those that equal CR
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i cr = _mm_set1_epi16(u'\r');
    __m128i marks = _mm_setzero_si128();
    for (; end - p >= 8; p += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        marks = _mm_or_si128(marks,
                             _mm_or_si128(_mm_and_si128(eight, high), _mm_cmpeq_epi16(eight, cr)));
    }
    found = _mm_movemask_epi8(_mm_cmpeq_epi16(marks, _mm_setzero_si128())) != 0xFFFF;
#endif
    for (; p != end; ++p)
        found = found || *p >= 0x80 || *p == u'\r';
    return !found;
}

} // namespace common
