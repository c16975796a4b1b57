// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "documents/core/richtextformat.h"

#include <cmath>

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace documents {

QTextCharFormat toTextCharFormat(const RtfCharFormat &format)
{
    QTextCharFormat out;
    if (!format.family.isEmpty())
        out.setFontFamilies(QStringList {format.family});
    if (format.halfPoints > 0)
        out.setFontPointSize(format.halfPoints / 2.0);
    if (format.foreground.isValid())
        out.setForeground(format.foreground);
    if (format.background.isValid())
        out.setBackground(format.background);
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

    if (format.hasProperty(QTextFormat::ForegroundBrush)
        && format.foreground().style() != Qt::NoBrush)
        out.foreground = format.foreground().color().toRgb();
    if (format.hasProperty(QTextFormat::BackgroundBrush)
        && format.background().style() != Qt::NoBrush)
        out.background = format.background().color().toRgb();
    if (out.foreground.isValid())
        out.foreground.setAlpha(255);
    if (out.background.isValid())
        out.background.setAlpha(255);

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
