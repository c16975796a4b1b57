// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/sourcewords.h"

#include "compiler/core/instructiontable.h"
#include "compiler/core/numberword.h"
#include "compiler/core/programimage.h"

#include <QString>

namespace compiler {

namespace {

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The word as the lookup sees it: upper case, in buffer when it has to change.
QStringView upperWord(QStringView word, QString &buffer)
{
    bool plain = true;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z')) {
            plain = false;
            break;
        }
    }
    if (plain)
        return word;
    buffer = word.toString().toUpper();
    return buffer;
}

WordKind classifyWord(const InstructionTable &table, QStringView word, QString &buffer)
{
    const QStringView upper = upperWord(word, buffer);
    if (isNumberWord(upper))
        return WordKind::Number;
    const std::optional<int> row = table.findMnemonic(upper);
    if (!row)
        return WordKind::Unknown;
    const std::optional<std::uint8_t> code = table.codeByte(*row);
    return code && *code == frame::kStopCode ? WordKind::Stop : WordKind::Mnemonic;
}

} // namespace

bool classifySourceLine(const InstructionTable &table, QStringView line,
                        std::vector<WordSpan> &spans)
{
    bool stops = false;
    QString buffer;
    qsizetype pos = 0;
    const qsizetype size = line.size();
    while (pos < size) {
        while (pos < size && isSeparator(line.at(pos)))
            ++pos;
        if (pos == size)
            break;
        qsizetype end = pos;
        while (end < size && !isSeparator(line.at(end)))
            ++end;
        const QStringView word = line.sliced(pos, end - pos);
        if (word == u"%") {
            spans.push_back({pos, size - pos, WordKind::Comment});
            break;
        }
        const WordKind kind = classifyWord(table, word, buffer);
        stops = stops || kind == WordKind::Stop;
        spans.push_back({pos, end - pos, kind});
        pos = end;
    }
    return stops;
}

} // namespace compiler
