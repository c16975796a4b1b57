// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfcontrolwords.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace documents::rtf {

namespace {

using A = Action;

// Control words the reader acts on, sorted by name (checked at compile time). Skipped
// destinations are everything that holds no shown text: tables of styles, lists and
// revisions, document information, headers, footers, footnotes, pictures, objects, shapes,
// form fields, field instructions and bookmarks. Field results, list text and \upr groups are
// not listed: their text is read like any other.
constexpr std::array kWords {
    ControlWord {"aftncn", A::Skip},
    ControlWord {"aftnsep", A::Skip},
    ControlWord {"aftnsepc", A::Skip},
    ControlWord {"annotation", A::Skip},
    ControlWord {"ansi", A::CodePage, 1252},
    ControlWord {"ansicpg", A::CodePage, -1},
    ControlWord {"atnauthor", A::Skip},
    ControlWord {"atndate", A::Skip},
    ControlWord {"atnicn", A::Skip},
    ControlWord {"atnid", A::Skip},
    ControlWord {"atnparent", A::Skip},
    ControlWord {"atnref", A::Skip},
    ControlWord {"atntime", A::Skip},
    ControlWord {"atrfend", A::Skip},
    ControlWord {"atrfstart", A::Skip},
    ControlWord {"author", A::Skip},
    ControlWord {"b", A::Bold},
    ControlWord {"background", A::Skip},
    ControlWord {"bkmkend", A::Skip},
    ControlWord {"bkmkstart", A::Skip},
    ControlWord {"blue", A::Blue},
    ControlWord {"bullet", A::Char, 0x2022},
    ControlWord {"buptim", A::Skip},
    ControlWord {"category", A::Skip},
    ControlWord {"cb", A::Background},
    ControlWord {"cell", A::Cell},
    ControlWord {"cf", A::Foreground},
    ControlWord {"chcbpat", A::Background},
    ControlWord {"colorschememapping", A::Skip},
    ControlWord {"colortbl", A::ColorTable},
    ControlWord {"column", A::Paragraph},
    ControlWord {"comment", A::Skip},
    ControlWord {"company", A::Skip},
    ControlWord {"cpg", A::FontCodePage},
    ControlWord {"creatim", A::Skip},
    ControlWord {"datafield", A::Skip},
    ControlWord {"datastore", A::Skip},
    ControlWord {"defchp", A::Skip},
    ControlWord {"deff", A::DefaultFont},
    ControlWord {"defpap", A::Skip},
    ControlWord {"do", A::Skip},
    ControlWord {"doccomm", A::Skip},
    ControlWord {"docvar", A::Skip},
    ControlWord {"dptxbxtext", A::Skip},
    ControlWord {"ebcend", A::Skip},
    ControlWord {"ebcstart", A::Skip},
    ControlWord {"emdash", A::Char, 0x2014},
    ControlWord {"emspace", A::Char, 0x2003},
    ControlWord {"endash", A::Char, 0x2013},
    ControlWord {"enspace", A::Char, 0x2002},
    ControlWord {"f", A::Font},
    ControlWord {"falt", A::Skip},
    ControlWord {"fchars", A::Skip},
    ControlWord {"fcharset", A::FontCharset},
    ControlWord {"ffdeftext", A::Skip},
    ControlWord {"ffentrymcr", A::Skip},
    ControlWord {"ffexitmcr", A::Skip},
    ControlWord {"ffformat", A::Skip},
    ControlWord {"ffhelptext", A::Skip},
    ControlWord {"ffl", A::Skip},
    ControlWord {"ffname", A::Skip},
    ControlWord {"ffstattext", A::Skip},
    ControlWord {"file", A::Skip},
    ControlWord {"filetbl", A::Skip},
    ControlWord {"fldinst", A::Skip},
    ControlWord {"fldtype", A::Skip},
    ControlWord {"fname", A::Skip},
    ControlWord {"fontemb", A::Skip},
    ControlWord {"fontfile", A::Skip},
    ControlWord {"fonttbl", A::FontTable},
    ControlWord {"footer", A::Skip},
    ControlWord {"footerf", A::Skip},
    ControlWord {"footerl", A::Skip},
    ControlWord {"footerr", A::Skip},
    ControlWord {"footnote", A::Skip},
    ControlWord {"formfield", A::Skip},
    ControlWord {"fs", A::FontSize},
    ControlWord {"ftncn", A::Skip},
    ControlWord {"ftnsep", A::Skip},
    ControlWord {"ftnsepc", A::Skip},
    ControlWord {"generator", A::Skip},
    ControlWord {"green", A::Green},
    ControlWord {"header", A::Skip},
    ControlWord {"headerf", A::Skip},
    ControlWord {"headerl", A::Skip},
    ControlWord {"headerr", A::Skip},
    ControlWord {"highlight", A::Highlight},
    ControlWord {"hlinkbase", A::Skip},
    ControlWord {"i", A::Italic},
    ControlWord {"info", A::Skip},
    ControlWord {"keywords", A::Skip},
    ControlWord {"latentstyles", A::Skip},
    ControlWord {"lchars", A::Skip},
    ControlWord {"ldblquote", A::Char, 0x201C},
    ControlWord {"line", A::LineBreak},
    ControlWord {"listoverridetable", A::Skip},
    ControlWord {"listtable", A::Skip},
    ControlWord {"lquote", A::Char, 0x2018},
    ControlWord {"ltrmark", A::Char, 0x200E},
    ControlWord {"mac", A::CodePage, 10000},
    ControlWord {"manager", A::Skip},
    ControlWord {"mmathPr", A::Skip},
    ControlWord {"nestcell", A::Cell},
    ControlWord {"nestrow", A::Row},
    ControlWord {"nesttableprops", A::Skip},
    ControlWord {"nonesttables", A::Skip},
    ControlWord {"nonshppict", A::Skip},
    ControlWord {"objalias", A::Skip},
    ControlWord {"objclass", A::Skip},
    ControlWord {"objdata", A::Skip},
    ControlWord {"object", A::Skip},
    ControlWord {"objname", A::Skip},
    ControlWord {"objsect", A::Skip},
    ControlWord {"operator", A::Skip},
    ControlWord {"page", A::Paragraph},
    ControlWord {"panose", A::Skip},
    ControlWord {"par", A::Paragraph},
    ControlWord {"passwordhash", A::Skip},
    ControlWord {"pc", A::CodePage, 437},
    ControlWord {"pca", A::CodePage, 850},
    ControlWord {"pgdsctbl", A::Skip},
    ControlWord {"pict", A::Skip},
    ControlWord {"plain", A::Plain},
    ControlWord {"pn", A::Skip},
    ControlWord {"pnseclvl", A::Skip},
    ControlWord {"printim", A::Skip},
    ControlWord {"private", A::Skip},
    ControlWord {"protusertbl", A::Skip},
    ControlWord {"qmspace", A::Char, 0x2005},
    ControlWord {"rdblquote", A::Char, 0x201D},
    ControlWord {"red", A::Red},
    ControlWord {"result", A::Skip},
    ControlWord {"revtbl", A::Skip},
    ControlWord {"revtim", A::Skip},
    ControlWord {"row", A::Row},
    ControlWord {"rquote", A::Char, 0x2019},
    ControlWord {"rsidtbl", A::Skip},
    ControlWord {"rtlmark", A::Char, 0x200F},
    ControlWord {"rxe", A::Skip},
    ControlWord {"sect", A::Paragraph},
    ControlWord {"shp", A::Skip},
    ControlWord {"shpgrp", A::Skip},
    ControlWord {"shpinst", A::Skip},
    ControlWord {"shppict", A::Skip},
    ControlWord {"shprslt", A::Skip},
    ControlWord {"shptxt", A::Skip},
    ControlWord {"strike", A::Strike},
    ControlWord {"striked", A::Strike},
    ControlWord {"stylesheet", A::Skip},
    ControlWord {"subject", A::Skip},
    ControlWord {"tab", A::Tab},
    ControlWord {"tc", A::Skip},
    ControlWord {"template", A::Skip},
    ControlWord {"themedata", A::Skip},
    ControlWord {"title", A::Skip},
    ControlWord {"txe", A::Skip},
    ControlWord {"u", A::Unicode},
    ControlWord {"uc", A::UnicodeSkip},
    ControlWord {"ul", A::Underline},
    ControlWord {"uld", A::Underline},
    ControlWord {"uldash", A::Underline},
    ControlWord {"uldashd", A::Underline},
    ControlWord {"uldashdd", A::Underline},
    ControlWord {"uldb", A::Underline},
    ControlWord {"ulhwave", A::Underline},
    ControlWord {"ulldash", A::Underline},
    ControlWord {"ulnone", A::UnderlineNone},
    ControlWord {"ulth", A::Underline},
    ControlWord {"ulthd", A::Underline},
    ControlWord {"ulthdash", A::Underline},
    ControlWord {"ulthdashd", A::Underline},
    ControlWord {"ulthdashdd", A::Underline},
    ControlWord {"ulthldash", A::Underline},
    ControlWord {"ululdbwave", A::Underline},
    ControlWord {"ulw", A::Underline},
    ControlWord {"ulwave", A::Underline},
    ControlWord {"userprops", A::Skip},
    ControlWord {"v", A::Hidden},
    ControlWord {"wgrffmtfilter", A::Skip},
    ControlWord {"writereservation", A::Skip},
    ControlWord {"xe", A::Skip},
    ControlWord {"xmlattrname", A::Skip},
    ControlWord {"xmlattrvalue", A::Skip},
    ControlWord {"xmlclose", A::Skip},
    ControlWord {"xmlname", A::Skip},
    ControlWord {"xmlnstbl", A::Skip},
    ControlWord {"xmlopen", A::Skip},
    ControlWord {"zwbo", A::Char, 0x200B},
    ControlWord {"zwj", A::Char, 0x200D},
    ControlWord {"zwnj", A::Char, 0x200C},
};

constexpr bool byName(const ControlWord &a, const ControlWord &b)
{
    return a.name < b.name;
}
static_assert(std::is_sorted(kWords.begin(), kWords.end(), byName),
              "keep the table sorted by name");

// Where the words of each first letter begin in the table, and one past the last: the table is
// sorted, so a letter's words stand together. A word is then found among the few of its letter
// by length first, its bytes compared only when the length matches.
constexpr std::array<std::uint16_t, 27> kLetterStart = [] {
    std::array<std::uint16_t, 27> start {};
    std::size_t at = 0;
    for (std::size_t letter = 0; letter < 26; ++letter) {
        start[letter] = static_cast<std::uint16_t>(at);
        while (at < kWords.size() && kWords[at].name.front() == static_cast<char>('a' + letter))
            ++at;
    }
    start[26] = static_cast<std::uint16_t>(at);
    return start;
}();
static_assert(kLetterStart[26] == kWords.size(), "every word begins with a lower-case letter");

} // namespace

const ControlWord *findControlWord(QByteArrayView name)
{
    if (name.isEmpty() || name.front() < 'a' || name.front() > 'z')
        return nullptr;
    const auto letter = static_cast<std::size_t>(name.front() - 'a');
    const std::string_view key(name.data(), static_cast<std::size_t>(name.size()));
    for (std::size_t i = kLetterStart[letter]; i < kLetterStart[letter + 1]; ++i) {
        const ControlWord &word = kWords[i];
        if (word.name.size() == key.size() && word.name == key)
            return &word;
    }
    return nullptr;
}

} // namespace documents::rtf
