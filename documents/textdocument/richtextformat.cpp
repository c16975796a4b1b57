// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/textdocument/richtextformat.h"

#include <cmath>

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace documents {

QColor toQColor(const RtfColour &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

RtfColour fromQColor(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return RtfColour {rgb.red(), rgb.green(), rgb.blue()};
}

QTextCharFormat toTextCharFormat(const RtfCharFormat &format)
{
    QTextCharFormat out;
    if (!format.family.isEmpty())
        out.setFontFamilies(QStringList {format.family});
    if (format.halfPoints > 0)
        out.setFontPointSize(format.halfPoints / 2.0);
    if (format.foreground)
        out.setForeground(toQColor(*format.foreground));
    if (format.background)
        out.setBackground(toQColor(*format.background));
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strike);
    return out;
}

RtfCharFormat fromTextCharFormat(const QTextCharFormat &format, const QFont &defaultFont)
{
    RtfCharFormat out;
    const QStringList families = format.hasProperty(QTextFormat::FontFamilies)
        ? format.fontFamilies().toStringList()
        : QStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        out.family = families.first();
    else
        out.family = defaultFont.families().value(0, defaultFont.family());

    double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 0.0;
    if (points <= 0)
        points = defaultFont.pointSizeF();
    out.halfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : 24;

    // a brush without a (valid) colour leaves the colour automatic
    const auto colourOf = [&format](QTextFormat::Property property) -> std::optional<RtfColour> {
        const QBrush brush = format.brushProperty(property);
        if (!format.hasProperty(property) || brush.style() == Qt::NoBrush
            || !brush.color().isValid())
            return std::nullopt;
        return fromQColor(brush.color());
    };
    out.foreground = colourOf(QTextFormat::ForegroundBrush);
    out.background = colourOf(QTextFormat::BackgroundBrush);

    const int weight
        = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : defaultFont.weight();
    out.bold = weight >= QFont::DemiBold;
    out.italic
        = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    out.underline = format.hasProperty(QTextFormat::TextUnderlineStyle)
            || format.hasProperty(QTextFormat::FontUnderline)
        ? format.fontUnderline()
        : defaultFont.underline();
    out.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut()
                                                                : defaultFont.strikeOut();
    return out;
}

RichText documentRuns(const QTextDocument &document)
{
    RichText runs;
    const QFont defaultFont = document.defaultFont();
    auto add = [&runs](const QString &text, RtfCharFormat format) {
        if (!runs.isEmpty() && runs.last().format == format)
            runs.last().text += text;
        else
            runs.append(RtfRun {text, std::move(format)});
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            add(QStringLiteral("\n"), fromTextCharFormat(block.charFormat(), defaultFont));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                add(fragment.text(), fromTextCharFormat(fragment.charFormat(), defaultFont));
        }
    }
    return runs;
}

} // namespace documents
