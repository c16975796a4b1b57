// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/rtfparser.h"

#include "documents/core/rtfcodepages.h"
#include "documents/core/rtfcontrolwords.h"
#include "documents/core/rtfdamage.h"
#include "documents/core/rtfgroupstack.h"
#include "documents/core/rtftables.h"
#include "documents/core/rtftokenizer.h"

#include <algorithm>

namespace documents::rtf {

namespace {

// the largest size a rich edit control takes: 1638 points
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxUnicodeSkip = 255;

class Parser
{
public:
    Parser(QByteArrayView input, const RtfSink &sink, FinalParagraph finalParagraph)
        : m_input(input), m_tokens(input, m_damage), m_sink(sink), m_finalParagraph(finalParagraph)
    {
    }

    RtfReadResult run();

private:
    void onGroupStart();
    bool onGroupEnd(qsizetype offset); // false: the document has ended
    void onWord(const Token &token);
    bool endsFallback(Action action);
    bool onDestinationWord(const ControlWord &word);
    bool onCharacterWord(const ControlWord &word, const Token &token);
    void onCharFormatWord(const ControlWord &word, const Token &token);
    void onDocumentWord(const ControlWord &word, const Token &token);
    void onSymbol(const Token &token);
    void onText(QByteArrayView bytes);
    void onHex(int byte);
    void finish();

    // the document's text
    bool showing()
    {
        return m_groups.top().destination == Destination::Text && !m_groups.top().chars.hidden;
    }
    bool consumeFallback();
    void prepareText();
    void appendBytes(QByteArrayView bytes);
    void appendUnit(char16_t unit);
    void appendCodePoint(char32_t codePoint);
    void resolveSurrogate();
    void paragraph();
    void flushBytes();
    void flushText();
    int currentCodePage();
    RtfCharFormat resolve(const CharState &state);

    // the tables
    void fontTableText(QByteArrayView bytes);
    void commitFont();
    // the fonts or colours in use may have changed
    void tablesChanged();

    QByteArrayView m_input;
    DamageReport m_damage;
    Tokenizer m_tokens;
    const RtfSink &m_sink;
    FinalParagraph m_finalParagraph;
    GroupStack m_groups;
    CodePageCache m_codePages;

    int m_codePage = kWindows1252; // \ansicpg
    int m_defaultFont = 0; // \deff
    FontTable m_fontTable;
    ColourTable m_colourTable;
    bool m_begun = false; // the outermost group has opened

    // text not yet handed to the sink, all in one format
    QString m_text;
    CharState m_textState;
    QByteArray m_bytes; // bytes of a multi-byte code page not yet decoded
    int m_bytesCodePage = 0;
    char16_t m_highSurrogate = 0;
    int m_fallback = 0; // fallback characters after \uN still to skip
    int m_pendingBreaks = 0; // paragraph marks not yet written: the last one may end the document
    bool m_pendingTab = false; // a table cell ended; the tab waits to see whether the row ends

    // the last resolved formatting, since runs mostly repeat it
    CharState m_resolvedState;
    RtfCharFormat m_resolved;
    bool m_resolvedValid = false;
    int m_pageFont = -2;
    int m_pageValue = 0;
};

RtfReadResult Parser::run()
{
    for (;;) {
        const Token token = m_tokens.next();
        if (token.kind != Token::Kind::Text && token.kind != Token::Kind::Hex
            && !(token.kind == Token::Kind::Symbol
                 && (token.value == '\\' || token.value == '{' || token.value == '}')))
            flushBytes();
        switch (token.kind) {
        case Token::Kind::End:
            if (m_groups.depth() > 0)
                m_damage.note(
                    token.offset,
                    QStringLiteral("the rich text ends before %1 of its groups are closed")
                        .arg(m_groups.depth()));
            finish();
            return {m_damage.damaged(), m_damage.problem()};
        case Token::Kind::GroupStart:
            onGroupStart();
            break;
        case Token::Kind::GroupEnd:
            if (!onGroupEnd(token.offset)) {
                finish();
                return {m_damage.damaged(), m_damage.problem()};
            }
            break;
        case Token::Kind::Word:
            if (!token.unusable)
                onWord(token);
            break;
        case Token::Kind::Symbol:
            onSymbol(token);
            break;
        case Token::Kind::Hex:
            onHex(token.value);
            break;
        case Token::Kind::Text:
            onText(token.bytes);
            break;
        case Token::Kind::Binary:
            if (m_fallback > 0)
                --m_fallback; // binary data is never shown
            break;
        }
    }
}

void Parser::onGroupStart()
{
    m_fallback = 0;
    if (!m_groups.push() && !m_damage.damaged())
        m_damage.note(m_tokens.position() - 1,
                      QStringLiteral("groups nested more than %1 deep").arg(GroupStack::kMaxDepth));
    m_begun = true;
}

bool Parser::onGroupEnd(qsizetype offset)
{
    m_fallback = 0;
    if (!m_groups.overflowing()) {
        const Destination d = m_groups.top().destination;
        if (d == Destination::FontTable)
            commitFont();
    }
    if (!m_groups.pop()) {
        m_damage.note(offset, QStringLiteral("a closing brace without an opening one"));
        return true;
    }
    if (m_groups.depth() == 0 && m_begun) {
        // The document's group is closed. Blanks and NUL padding may follow; anything else means
        // a stray brace closed it early, and the rest is read on as best it can be.
        const QByteArrayView rest = m_tokens.rest();
        const bool blank = std::all_of(rest.begin(), rest.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
        });
        if (blank)
            return false;
        m_damage.note(offset + 1, QStringLiteral("text after the end of the rich text"));
    }
    return true;
}

void Parser::onWord(const Token &token)
{
    // nothing in a skipped destination changes the reader: its words are not looked up
    if (m_groups.top().destination == Destination::Skip)
        return;
    const ControlWord *word = findControlWord(token.bytes);
    if (!word)
        return;
    if (endsFallback(word->action))
        return;
    if (onDestinationWord(*word) || onCharacterWord(*word, token))
        return;
    if (m_groups.overflowing())
        return; // formatting changes in groups too deep to save would leak out of them
    onCharFormatWord(*word, token);
    onDocumentWord(*word, token);
}

// A word that stands for a character ends or fills the fallback of a \uN before it; true when
// it was taken as a fallback character.
bool Parser::endsFallback(Action action)
{
    switch (action) {
    case Action::Paragraph:
    case Action::LineBreak:
    case Action::Cell:
    case Action::Row:
    case Action::Unicode:
        m_fallback = 0;
        return false;
    case Action::Char:
    case Action::Tab:
        return consumeFallback();
    default:
        return false;
    }
}

// \fonttbl, \colortbl and the destinations skipped whole.
bool Parser::onDestinationWord(const ControlWord &word)
{
    Destination destination = Destination::Skip;
    switch (word.action) {
    case Action::FontTable:
        destination = Destination::FontTable;
        break;
    case Action::ColorTable:
        destination = Destination::ColorTable;
        break;
    case Action::Skip:
        break;
    default:
        return false;
    }
    if (m_groups.overflowing())
        return true; // the deepest saved state is shared: it must not change its destination
    m_groups.top().destination = destination;
    if (destination == Destination::ColorTable) {
        m_colourTable.clear();
        m_resolvedValid = false;
    }
    return true;
}

// The words that stand for characters and breaks: shown where the document's text is.
bool Parser::onCharacterWord(const ControlWord &word, const Token &token)
{
    GroupState &group = m_groups.top();
    const bool text = group.destination == Destination::Text && showing();
    switch (word.action) {
    case Action::Char:
        if (text)
            appendUnit(static_cast<char16_t>(word.value));
        return true;
    case Action::Paragraph:
        if (text)
            paragraph();
        return true;
    case Action::LineBreak:
        if (text)
            appendUnit(QChar::LineSeparator);
        return true;
    case Action::Tab:
        if (text)
            appendUnit(u'\t');
        return true;
    case Action::Cell:
        if (text) {
            // a paragraph mark that closes the cell's last paragraph is the cell's end itself
            if (m_pendingBreaks > 0)
                --m_pendingBreaks;
            if (m_pendingTab || m_pendingBreaks > 0)
                prepareText(); // the cell before was empty, or the cell holds paragraphs
            m_pendingTab = true;
        }
        return true;
    case Action::Row:
        if (text) {
            m_pendingTab = false;
            ++m_pendingBreaks;
        }
        return true;
    case Action::Unicode: {
        long long value = token.value;
        if (value < 0)
            value += 65536; // written as a signed 16-bit number
        if (value < 0 || value > 0x10FFFF) {
            m_damage.note(token.offset, QStringLiteral("a \\u character out of range"));
            value = 0xFFFD;
        }
        if (text)
            appendCodePoint(static_cast<char32_t>(value));
        else if (group.destination == Destination::FontTable)
            m_fontTable.appendUnit(value <= 0xFFFF ? static_cast<char16_t>(value) : u'\uFFFD');
        m_fallback = group.unicodeSkip;
        return true;
    }
    default:
        return false;
    }
}

// The character formatting of the current group.
void Parser::onCharFormatWord(const ControlWord &word, const Token &token)
{
    GroupState &group = m_groups.top();
    CharState &chars = group.chars;
    const int param = token.value;
    const bool on = !token.hasParameter || param != 0;
    switch (word.action) {
    case Action::Bold:
        chars.bold = on;
        break;
    case Action::Italic:
        chars.italic = on;
        break;
    case Action::Underline:
        chars.underline = on;
        break;
    case Action::UnderlineNone:
        chars.underline = false;
        break;
    case Action::Strike:
        chars.strike = on;
        break;
    case Action::Hidden:
        chars.hidden = on;
        break;
    case Action::Plain:
        chars = CharState {};
        break;
    case Action::Font:
        if (group.destination == Destination::FontTable) {
            if (m_fontTable.beginEntry(param, m_codePages, m_codePage))
                tablesChanged();
        } else {
            chars.font = std::max(param, -1);
        }
        break;
    case Action::FontSize:
        if (!token.hasParameter) {
            chars.halfPoints = 24;
        } else if (param <= 0 || param > kMaxHalfPoints) {
            m_damage.note(token.offset, QStringLiteral("a font size out of range"));
            chars.halfPoints = param <= 0 ? 0 : kMaxHalfPoints;
        } else {
            chars.halfPoints = param;
        }
        break;
    case Action::Foreground:
    case Action::Background:
    case Action::Highlight:
        if (param < 0)
            m_damage.note(token.offset, QStringLiteral("a negative colour number"));
        (word.action == Action::Foreground ? chars.foreground : chars.background)
            = std::max(param, 0);
        break;
    default:
        break;
    }
}

// The document's settings and the entries of its tables.
void Parser::onDocumentWord(const ControlWord &word, const Token &token)
{
    GroupState &group = m_groups.top();
    const int param = token.value;
    switch (word.action) {
    case Action::UnicodeSkip:
        if (param < 0 || param > kMaxUnicodeSkip)
            m_damage.note(token.offset, QStringLiteral("a \\uc count out of range"));
        group.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
        break;
    case Action::CodePage:
        if (word.value > 0) {
            m_codePage = word.value;
        } else if (param > 0) {
            m_codePage = param;
        } else {
            m_damage.note(token.offset, QStringLiteral("an invalid code page"));
        }
        m_pageFont = -2;
        break;
    case Action::DefaultFont:
        m_defaultFont = param;
        m_resolvedValid = false;
        m_pageFont = -2;
        break;
    case Action::FontCharset:
        if (group.destination == Destination::FontTable)
            m_fontTable.setCharsetPage(codePageForCharset(param));
        break;
    case Action::FontCodePage:
        if (group.destination == Destination::FontTable)
            m_fontTable.setCodePage(std::max(param, 0));
        break;
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        if (group.destination == Destination::ColorTable)
            m_colourTable.setComponent(word.action == Action::Red         ? 0
                                           : word.action == Action::Green ? 1
                                                                          : 2,
                                       param);
        break;
    default:
        break;
    }
}

void Parser::onSymbol(const Token &token)
{
    GroupState &group = m_groups.top();
    if (group.destination == Destination::Skip)
        return;
    const char symbol = static_cast<char>(token.value);
    switch (symbol) {
    case '*':
        // an optional destination: nothing this reader shows lives in one
        if (!m_groups.overflowing())
            group.destination = Destination::Skip;
        return;
    case '\\':
    case '{':
    case '}': {
        const char byte[1] = {symbol};
        onText(QByteArrayView(byte, 1));
        return;
    }
    case '\n':
        m_fallback = 0;
        if (showing())
            paragraph();
        return;
    case '~':
    case '_':
        if (consumeFallback())
            return;
        if (showing())
            appendUnit(symbol == '~' ? u'\u00A0' : u'-');
        return;
    case '-': // an optional hyphen shows only where a line breaks
    default:
        return;
    }
}

void Parser::onText(QByteArrayView bytes)
{
    GroupState &group = m_groups.top();
    switch (group.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        fontTableText(bytes);
        return;
    case Destination::ColorTable:
        if (m_colourTable.text(bytes))
            m_resolvedValid = false;
        return;
    case Destination::Text:
        break;
    }
    if (m_fallback > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_fallback, bytes.size());
        m_fallback -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    if (!group.chars.hidden)
        appendBytes(bytes);
}

void Parser::onHex(int byte)
{
    const char b[1] = {static_cast<char>(byte)};
    onText(QByteArrayView(b, 1));
}

bool Parser::consumeFallback()
{
    if (m_fallback <= 0)
        return false;
    --m_fallback;
    return true;
}

// Before text is added: a held paragraph mark or tab is written now, and a change of format
// hands on the text so far.
void Parser::prepareText()
{
    if (m_pendingBreaks > 0 || m_pendingTab) {
        if (m_text.isEmpty())
            m_textState = m_groups.top().chars;
        m_text.append(QString(m_pendingBreaks, u'\n'));
        if (m_pendingTab)
            m_text.append(u'\t');
        m_pendingBreaks = 0;
        m_pendingTab = false;
    }
    const CharState &state = m_groups.top().chars;
    if (!(state == m_textState)) {
        flushText();
        m_textState = state;
    }
}

void Parser::appendBytes(QByteArrayView bytes)
{
    const int page = currentCodePage();
    const CodePage &codePage = m_codePages.get(page);
    const char16_t *high = codePage.singleByteHigh();
    if (!high) {
        if (!m_bytes.isEmpty() && m_bytesCodePage != page)
            flushBytes();
        m_bytesCodePage = page;
        m_bytes.append(bytes);
        return;
    }
    resolveSurrogate();
    prepareText();
    const qsizetype old = m_text.size();
    m_text.resize(old + bytes.size());
    char16_t *dst = reinterpret_cast<char16_t *>(m_text.data()) + old;
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80)
            *dst++ = high[u - 0x80];
        else if (u >= 0x20 || u == '\t')
            *dst++ = u;
        // other control bytes are not text
    }
    m_text.truncate(dst - reinterpret_cast<char16_t *>(m_text.data()));
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_codePages.get(m_bytesCodePage).decode(m_bytes);
    m_bytes.clear();
    for (const QChar c : text)
        appendUnit(c.unicode());
}

void Parser::appendCodePoint(char32_t codePoint)
{
    if (codePoint > 0xFFFF) {
        appendUnit(QChar::highSurrogate(codePoint));
        appendUnit(QChar::lowSurrogate(codePoint));
    } else {
        appendUnit(static_cast<char16_t>(codePoint));
    }
}

// Every character but those of single-byte code pages comes through here, so that no control
// character, lone surrogate or frame mark reaches the document.
void Parser::appendUnit(char16_t unit)
{
    if (m_highSurrogate) {
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        if (QChar::isLowSurrogate(unit)) {
            prepareText();
            m_text.append(QChar(high));
            m_text.append(QChar(unit));
            return;
        }
        appendUnit(u'\uFFFD');
    }
    if (QChar::isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit) || unit == 0xFDD0 || unit == 0xFDD1) {
        unit = u'\uFFFD';
    } else if (unit == u'\n' || unit == u'\r' || unit == QChar::ParagraphSeparator) {
        paragraph();
        return;
    } else if (unit < 0x20 && unit != u'\t') {
        return;
    }
    prepareText();
    m_text.append(QChar(unit));
}

void Parser::resolveSurrogate()
{
    if (m_highSurrogate) {
        m_highSurrogate = 0;
        appendUnit(u'\uFFFD'); // a high surrogate that no low one follows
    }
}

void Parser::paragraph()
{
    resolveSurrogate();
    m_pendingTab = false;
    ++m_pendingBreaks;
}

void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    m_sink(m_text, resolve(m_textState));
    m_text.clear();
}

int Parser::currentCodePage()
{
    const int font = m_groups.top().chars.font >= 0 ? m_groups.top().chars.font : m_defaultFont;
    if (font != m_pageFont) {
        m_pageFont = font;
        const FontEntry *entry = m_fontTable.find(font);
        m_pageValue = entry && entry->codePage > 0 ? entry->codePage : m_codePage;
    }
    return m_pageValue;
}

RtfCharFormat Parser::resolve(const CharState &state)
{
    if (m_resolvedValid && state == m_resolvedState)
        return m_resolved;
    RtfCharFormat format;
    const int font = state.font >= 0 ? state.font : m_defaultFont;
    if (const FontEntry *entry = m_fontTable.find(font))
        format.family = entry->name;
    format.halfPoints = state.halfPoints;
    format.foreground = m_colourTable.at(state.foreground);
    if (state.background > 0)
        format.background = m_colourTable.at(state.background);
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.strike = state.strike;
    m_resolvedState = state;
    m_resolved = format;
    m_resolvedValid = true;
    return format;
}

void Parser::fontTableText(QByteArrayView bytes)
{
    if (m_fallback > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_fallback, bytes.size());
        m_fallback -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
    }
    if (m_fontTable.text(bytes, m_codePages, m_codePage))
        tablesChanged();
}

void Parser::commitFont()
{
    if (m_fontTable.endEntry(m_codePages, m_codePage))
        tablesChanged();
}

void Parser::tablesChanged()
{
    m_resolvedValid = false;
    m_pageFont = -2;
}

void Parser::finish()
{
    flushBytes();
    resolveSurrogate();
    m_pendingTab = false;
    if (m_finalParagraph == FinalParagraph::Drop && m_pendingBreaks > 0)
        --m_pendingBreaks;
    if (m_pendingBreaks > 0) {
        if (m_text.isEmpty())
            m_textState = m_groups.top().chars;
        m_text.append(QString(m_pendingBreaks, u'\n'));
        m_pendingBreaks = 0;
    }
    flushText();
}

} // namespace

RtfReadResult parseRtf(QByteArrayView bytes, const RtfSink &sink, FinalParagraph finalParagraph)
{
    Parser parser(bytes, sink, finalParagraph);
    RtfReadResult result = parser.run();
    if (!result.damaged && !isRichText(bytes)) {
        result.damaged = true;
        result.problem = QStringLiteral("the text does not begin with {\\rtf");
    }
    return result;
}

} // namespace documents::rtf

namespace documents {

bool isRichText(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

} // namespace documents
