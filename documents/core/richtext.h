// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace documents {

// A colour of rich text: red, green and blue, 0 to 255 each.
struct RtfColour
{
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const RtfColour &) const = default;
};

// The character formatting that rich text carries for the document windows.
struct RtfCharFormat
{
    QString family; // empty: the document's default family
    int halfPoints = 0; // size in half-points; 0: the document's default size
    std::optional<RtfColour> foreground; // none: the automatic colour
    std::optional<RtfColour> background; // none: no background
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const RtfCharFormat &) const = default;
};

// Text with one formatting. '\n' ends a paragraph, U+2028 breaks a line, '\t' is a tab.
struct RtfRun
{
    QString text;
    RtfCharFormat format;

    bool operator==(const RtfRun &) const = default;
};

// A document or a selection as runs of formatted text, without Qt's text document: what the
// command-line tool and the tests use.
using RichText = QList<RtfRun>;

} // namespace documents
