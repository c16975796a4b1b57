// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <string_view>

#include <QByteArrayView>

namespace documents::rtf {

// What a control word does to the reader. Words not in the table change nothing.
enum class Action : unsigned char {
    // destinations: the group the word opens holds the font table, the colour table, or
    // something that is not shown (read past whole)
    FontTable,
    ColorTable,
    Skip,
    // character formatting; value: the code point for Char
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Plain,
    Font,
    FontSize,
    Foreground,
    Background,
    Highlight,
    // what stands for characters
    Char,
    Paragraph,
    LineBreak,
    Tab,
    Cell,
    Row,
    Unicode,
    UnicodeSkip,
    // the document's code page: \ansicpgN, or value for \ansi \mac \pc \pca
    CodePage,
    DefaultFont,
    // inside the font and colour tables
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
};

struct ControlWord
{
    std::string_view name;
    Action action;
    int value = 0;
};

// The entry of a control word, nullptr for a word the reader ignores.
const ControlWord *findControlWord(QByteArrayView name);

} // namespace documents::rtf
