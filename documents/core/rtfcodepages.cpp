// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfcodepages.h"

#include <QStringDecoder>

namespace documents::rtf {

namespace {

const char16_t *findSingleByte(int number)
{
    for (std::size_t i = 0; i < kSingleBytePageCount; ++i) {
        if (kSingleBytePages[i].number == number)
            return kSingleBytePages[i].high.data();
    }
    return nullptr;
}

std::unique_ptr<QStringDecoder> findConverter(int number)
{
    if (number == 65001)
        return std::make_unique<QStringDecoder>(QStringDecoder::Utf8,
                                                QStringDecoder::Flag::Stateless);
    if (number == 28591)
        return std::make_unique<QStringDecoder>(QStringDecoder::Latin1,
                                                QStringDecoder::Flag::Stateless);
    if (number <= 0)
        return nullptr;
    // the names the converter knows these pages by
    for (const char *pattern : {"windows-%1", "cp%1", "ibm-%1"}) {
        const QByteArray name = QString::fromLatin1(pattern).arg(number).toLatin1();
        auto decoder
            = std::make_unique<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
        if (decoder->isValid())
            return decoder;
    }
    return nullptr;
}

} // namespace

int codePageForCharset(int charset)
{
    // Windows charset numbers, as fonts in rich text name them
    switch (charset) {
    case 0: // ANSI
    case 2: // symbol fonts: their bytes shown as the Western page shows them
        return 1252;
    case 77:
        return 10000; // Macintosh
    case 128:
        return 932; // Shift-JIS
    case 129:
        return 949; // Hangul
    case 130:
        return 1361; // Johab
    case 134:
        return 936; // GB 2312
    case 136:
        return 950; // Big5
    case 161:
        return 1253; // Greek
    case 162:
        return 1254; // Turkish
    case 163:
        return 1258; // Vietnamese
    case 177:
        return 1255; // Hebrew
    case 178:
        return 1256; // Arabic
    case 186:
        return 1257; // Baltic
    case 204:
        return 1251; // Russian
    case 222:
        return 874; // Thai
    case 238:
        return 1250; // Eastern European
    case 254:
        return 437; // PC 437
    case 255:
        return 850; // OEM
    default:
        return 0; // 1 (default) and anything else: the document's code page
    }
}

CodePage::CodePage(int number) : m_number(number), m_high(findSingleByte(number))
{
    if (m_high)
        return;
    m_decoder = findConverter(number);
    if (!m_decoder) {
        m_known = false;
        m_high = findSingleByte(kWindows1252);
    }
}

CodePage::~CodePage() = default;

QString CodePage::decode(QByteArrayView bytes) const
{
    if (m_decoder)
        return m_decoder->decode(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *dst++ = u < 0x80 ? char16_t(u) : m_high[u - 0x80];
    }
    return out;
}

const CodePage &CodePageCache::get(int number)
{
    if (m_last && m_last->number() == number)
        return *m_last;
    auto found = m_pages.find(number);
    if (found == m_pages.end()) {
        // a real document names a few code pages; past that many, each costs a look-up in the
        // converter's tables for nothing
        if (m_pages.size() >= kMaxPages && number != kWindows1252)
            return get(kWindows1252);
        found = m_pages.emplace(number, std::make_unique<CodePage>(number)).first;
    }
    auto &slot = found->second;
    m_last = slot.get();
    return *slot;
}

} // namespace documents::rtf
