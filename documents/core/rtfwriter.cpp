// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfwriter.h"

#include "documents/core/rtfcodepages.h"

#include <algorithm>

#include <QHash>
#include <QStringList>

namespace documents {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static const char16_t *high = [] {
        for (std::size_t i = 0; i < rtf::kSingleBytePageCount; ++i) {
            if (rtf::kSingleBytePages[i].number == rtf::kWindows1252)
                return rtf::kSingleBytePages[i].high.data();
        }
        return static_cast<const char16_t *>(nullptr);
    }();
    for (int i = 0; i < 0x20; ++i) {
        if (high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

class Writer
{
public:
    explicit Writer(const RtfWriteOptions &options) : m_options(options)
    {
        // the font that runs naming none are written in heads the table
        m_fonts.append(options.defaultFamily);
        m_fontIndex.insert(options.defaultFamily, 0);
    }

    QByteArray write(const RichText &text);

private:
    struct State
    {
        int font = -1;
        int halfPoints = -1;
        int foreground = 0;
        int background = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
    };

    int fontIndex(const QString &family);
    int colourIndex(const std::optional<RtfColour> &colour);
    State stateOf(const RtfCharFormat &format);
    void switchTo(const State &next);
    void word(const char *name);
    void word(const char *name, int value);
    void text(QStringView text);
    void escapedText(QStringView text); // in the font table
    void unit(char16_t c);

    const RtfWriteOptions &m_options;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<RtfColour> m_colours;
    QHash<int, int> m_colourIndex; // by 0xRRGGBB
    QByteArray m_out;
    State m_state;
    bool m_afterWord = false; // a control word was written: literal text needs a space first
};

int Writer::fontIndex(const QString &family)
{
    const QString &name = family.isEmpty() ? m_options.defaultFamily : family;
    const auto it = m_fontIndex.constFind(name);
    if (it != m_fontIndex.cend())
        return *it;
    const int index = static_cast<int>(m_fonts.size());
    m_fonts.append(name);
    m_fontIndex.insert(name, index);
    return index;
}

int Writer::colourIndex(const std::optional<RtfColour> &colour)
{
    if (!colour)
        return 0;
    const int rgb = colour->red << 16 | colour->green << 8 | colour->blue;
    const auto it = m_colourIndex.constFind(rgb);
    if (it != m_colourIndex.cend())
        return *it;
    m_colours.append(*colour);
    const int index = static_cast<int>(m_colours.size()); // 0 is the automatic colour
    m_colourIndex.insert(rgb, index);
    return index;
}

Writer::State Writer::stateOf(const RtfCharFormat &format)
{
    State s;
    s.font = fontIndex(format.family);
    s.halfPoints = format.halfPoints > 0 ? format.halfPoints : m_options.defaultHalfPoints;
    s.foreground = colourIndex(format.foreground);
    s.background = colourIndex(format.background);
    s.bold = format.bold;
    s.italic = format.italic;
    s.underline = format.underline;
    s.strike = format.strike;
    return s;
}

void Writer::word(const char *name)
{
    m_out += '\\';
    m_out += name;
    m_afterWord = true;
}

void Writer::word(const char *name, int value)
{
    word(name);
    m_out += QByteArray::number(value);
}

void Writer::switchTo(const State &next)
{
    // in the order a rich edit control writes them
    if (next.foreground != m_state.foreground)
        word("cf", next.foreground);
    if (next.background != m_state.background)
        word("highlight", next.background);
    if (next.bold != m_state.bold)
        word(next.bold ? "b" : "b0");
    if (next.italic != m_state.italic)
        word(next.italic ? "i" : "i0");
    if (next.underline != m_state.underline)
        word(next.underline ? "ul" : "ulnone");
    if (next.strike != m_state.strike)
        word(next.strike ? "strike" : "strike0");
    if (next.font != m_state.font)
        word("f", next.font);
    if (next.halfPoints != m_state.halfPoints)
        word("fs", next.halfPoints);
    m_state = next;
}

void Writer::unit(char16_t c)
{
    switch (c) {
    case u'\\':
    case u'{':
    case u'}':
        m_out += '\\';
        m_out += static_cast<char>(c);
        m_afterWord = false;
        return;
    case u'\t':
        word("tab");
        return;
    case u'\n':
    case QChar::ParagraphSeparator:
        m_out += "\\par\r\n";
        m_afterWord = false;
        return;
    case QChar::LineSeparator:
        word("line");
        return;
    default:
        break;
    }
    if (c < 0x20)
        return; // control characters are not text
    if (c < 0x80) {
        if (m_afterWord)
            m_out += ' ';
        m_out += static_cast<char>(c);
        m_afterWord = false;
        return;
    }
    const int byte = windows1252Byte(c);
    if (byte >= 0) {
        m_out += "\\'";
        m_out += kHexDigits[byte >> 4];
        m_out += kHexDigits[byte & 0xF];
        m_afterWord = false;
        return;
    }
    // \uN takes a signed 16-bit number. The fallback for readers without Unicode is a '?',
    // written as an escape: a reader that skips fallback characters badly (unrtf drops one
    // character too many from a text run after \uN) then loses nothing.
    m_out += "\\u";
    m_out += QByteArray::number(c > 0x7FFF ? int(c) - 0x10000 : int(c));
    m_out += "\\'3f";
    m_afterWord = false;
}

void Writer::text(QStringView text)
{
    for (const QChar c : text)
        unit(c.unicode());
}

void Writer::escapedText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u';' && c.unicode() >= 0x20)
            unit(c.unicode());
    }
}

QByteArray Writer::write(const RichText &runs)
{
    // the tables come first in the file but need every run: collect, then write
    QList<State> states;
    states.reserve(runs.size());
    qsizetype size = 0;
    for (const RtfRun &run : runs) {
        // paragraph marks show nothing: their formats stay out of the tables
        const bool shows = std::any_of(run.text.cbegin(), run.text.cend(), [](QChar c) {
            return c != u'\n' && c != QChar::ParagraphSeparator;
        });
        if (shows || states.isEmpty())
            states.append(stateOf(shows ? run.format : RtfCharFormat {}));
        else
            states.append(states.last());
        size += run.text.size();
    }
    if (runs.isEmpty())
        states.append(stateOf(RtfCharFormat {}));

    m_out.reserve(size + size / 8 + 512);
    m_out += R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl)";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0";
        m_afterWord = true;
        escapedText(m_fonts.at(i));
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (const RtfColour &c : std::as_const(m_colours)) {
        m_out += "\\red" + QByteArray::number(c.red) + "\\green" + QByteArray::number(c.green)
            + "\\blue" + QByteArray::number(c.blue) + ';';
    }
    m_out += "}\r\n{\\*\\generator QZ300}\\viewkind4\\uc1 \r\n\\pard";
    m_afterWord = true;

    // a paragraph mark takes no formatting of its own: formats change before shown characters
    switchTo(states.first());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QString &runText = runs.at(i).text;
        qsizetype from = 0;
        for (qsizetype j = 0; j <= runText.size(); ++j) {
            if (j < runText.size() && runText.at(j) != u'\n'
                && runText.at(j) != QChar::ParagraphSeparator)
                continue;
            if (j > from) {
                switchTo(states.at(i));
                text(QStringView(runText).sliced(from, j - from));
            }
            if (j < runText.size())
                unit(u'\n');
            from = j + 1;
        }
    }
    if (m_options.wholeDocument)
        m_out += "\\par\r\n";
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray writeRtf(const RichText &text, const RtfWriteOptions &options)
{
    return Writer(options).write(text);
}

} // namespace documents
