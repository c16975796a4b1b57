// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

#include <QString>

namespace compiler {

// Where one element of the image came from: the word of the source that wrote it.
struct SourceElement
{
    int position = 0; // index of the element's first byte in the image (5 for the first)
    int size = 0; // 1 for an instruction, 5 for a number
    int line = 0; // the source line, from 1
    QString word; // as the decoder saw it: upper case ("LDK", "2,5")
    int column = 0; // where the word starts in the source line, from 0
    friend bool operator==(const SourceElement &, const SourceElement &) = default;
};

// Every element written, in image order; a word that wrote nothing (unknown, a fault, a
// comment) has no entry.
using SourceMap = std::vector<SourceElement>;

// The entry of the element that starts at position, or null.
const SourceElement *elementAt(const SourceMap &map, int position);

} // namespace compiler
