// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "documents/core/richtext.h"

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

namespace documents::rtf {

class CodePageCache;

struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's code page
};

// The font table, {\fonttbl {\f0\fcharset0 Courier New;} ...}: one entry is read at a time,
// from its \fN to the ';' that ends it (or to the next \fN or the end of the table's group).
class FontTable
{
public:
    const FontEntry *find(int number) const;

    // \fN inside the table: the entry before it ends here, and entry N begins.
    // Both return whether an entry was ended (the fonts in use may have changed).
    bool beginEntry(int number, CodePageCache &pages, int documentPage);
    bool endEntry(CodePageCache &pages, int documentPage);
    bool inEntry() const { return m_inEntry; }

    // \fcharsetN's code page and \cpgN of the entry being read.
    void setCharsetPage(int page) { m_charsetPage = page; }
    void setCodePage(int page) { m_cpg = page; }
    // Text of the table: the name's bytes and the ';' after each name. True when an entry ended.
    bool text(QByteArrayView bytes, CodePageCache &pages, int documentPage);
    // A \uN inside a name.
    void appendUnit(char16_t unit);

private:
    QHash<int, FontEntry> m_fonts;
    bool m_inEntry = false;
    int m_number = 0;
    int m_charsetPage = 0;
    int m_cpg = 0;
    QByteArray m_bytes; // the name's bytes, decoded in the entry's code page when it ends
    QString m_name; // the name's part before a \uN
};

// The colour table, {\colortbl;\red0\green0\blue255;}: each ';' ends one entry, which without
// any \red, \green or \blue is the automatic colour.
class ColourTable
{
public:
    void clear();
    std::optional<RtfColour> at(int index) const;

    // \redN (0), \greenN (1), \blueN (2), held within 0 to 255.
    void setComponent(int component, int value);
    // Text of the table: true when an entry ended.
    bool text(QByteArrayView bytes);

private:
    QList<std::optional<RtfColour>> m_colours;
    int m_rgb[3] = {0, 0, 0};
    bool m_rgbGiven = false;
};

} // namespace documents::rtf
