// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>

#include <QByteArrayView>
#include <QString>

class QStringDecoder;

namespace documents::rtf {

// The upper half of a single-byte code page; the lower half is ASCII in every page here.
struct SingleBytePage
{
    int number;
    std::array<char16_t, 128> high;
};
extern const SingleBytePage kSingleBytePages[];
extern const std::size_t kSingleBytePageCount;

inline constexpr int kWindows1252 = 1252;

// The code page a font's \fcharsetN names, or 0 when it names none (the document's own code
// page applies then).
int codePageForCharset(int charset);

// Turns bytes of one code page into text. The single-byte Windows and DOS pages come from our
// own tables; others (the East Asian double-byte pages 932, 936, 949, 950 above all) go through
// Qt's converter when it knows them. A code page that neither knows reads as Windows-1252, so
// the text stays readable: ASCII is right and accented Latin letters mostly are.
class CodePage
{
public:
    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    int number() const { return m_number; }
    // False when the code page is unknown and reads as Windows-1252.
    bool known() const { return m_known; }
    // The upper-half table of a single-byte page, nullptr for a multi-byte one.
    const char16_t *singleByteHigh() const { return m_high; }

    // Decodes a whole sequence (a multi-byte character split across calls is lost).
    QString decode(QByteArrayView bytes) const;

private:
    int m_number;
    bool m_known = true;
    const char16_t *m_high = nullptr;
    std::unique_ptr<QStringDecoder> m_decoder;
};

// The code pages one reading uses, each made once.
class CodePageCache
{
public:
    const CodePage &get(int number);

    static constexpr std::size_t kMaxPages = 32;

private:
    std::map<int, std::unique_ptr<CodePage>> m_pages;
    const CodePage *m_last = nullptr;
};

} // namespace documents::rtf
