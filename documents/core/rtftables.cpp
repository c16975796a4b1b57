// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtftables.h"

#include "documents/core/rtfcodepages.h"

#include <algorithm>

namespace documents::rtf {

const FontEntry *FontTable::find(int number) const
{
    const auto it = m_fonts.constFind(number);
    return it != m_fonts.cend() ? &*it : nullptr;
}

bool FontTable::beginEntry(int number, CodePageCache &pages, int documentPage)
{
    const bool ended = endEntry(pages, documentPage);
    m_inEntry = true;
    m_number = number;
    return ended;
}

bool FontTable::endEntry(CodePageCache &pages, int documentPage)
{
    if (!m_inEntry)
        return false;
    const int page = m_cpg > 0 ? m_cpg : m_charsetPage;
    QString name = m_name + pages.get(page > 0 ? page : documentPage).decode(m_bytes);
    name = name.trimmed();
    // control characters in a name are damage, not part of it
    name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    if (!name.isEmpty() || !m_fonts.contains(m_number))
        m_fonts.insert(m_number, FontEntry {name, page});
    m_inEntry = false;
    m_charsetPage = 0;
    m_cpg = 0;
    m_bytes.clear();
    m_name.clear();
    return true;
}

bool FontTable::text(QByteArrayView bytes, CodePageCache &pages, int documentPage)
{
    bool ended = false;
    while (!bytes.isEmpty()) {
        const qsizetype semicolon = bytes.indexOf(';');
        if (m_inEntry)
            m_bytes.append(semicolon < 0 ? bytes : bytes.first(semicolon));
        if (semicolon < 0)
            return ended;
        ended = endEntry(pages, documentPage) || ended;
        bytes = bytes.sliced(semicolon + 1);
    }
    return ended;
}

void FontTable::appendUnit(char16_t unit)
{
    if (!m_inEntry)
        return;
    m_name += QString::fromLatin1(m_bytes); // ASCII so far; keep the order
    m_bytes.clear();
    m_name += QChar(unit);
}

void ColourTable::clear()
{
    m_colours.clear();
    m_rgbGiven = false;
}

std::optional<RtfColour> ColourTable::at(int index) const
{
    return index >= 0 && index < m_colours.size() ? m_colours.at(index) : std::nullopt;
}

void ColourTable::setComponent(int component, int value)
{
    m_rgb[component] = std::clamp(value, 0, 255);
    m_rgbGiven = true;
}

bool ColourTable::text(QByteArrayView bytes)
{
    bool ended = false;
    for (const char c : bytes) {
        if (c != ';')
            continue;
        m_colours.append(m_rgbGiven ? std::optional(RtfColour {m_rgb[0], m_rgb[1], m_rgb[2]})
                                    : std::nullopt);
        m_rgb[0] = m_rgb[1] = m_rgb[2] = 0;
        m_rgbGiven = false;
        ended = true;
    }
    return ended;
}

} // namespace documents::rtf
