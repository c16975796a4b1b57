// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/instructiontable.h"

#include "common/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace compiler {

namespace {

std::optional<double> numericValue(const common::SeqField &cell)
{
    if (cell.kind == common::SeqField::Kind::Number)
        return cell.number;
    double v = 0;
    if (cell.kind == common::SeqField::Kind::Text && common::seqIsNumber(cell.text.trimmed(), &v))
        return v;
    return std::nullopt;
}

} // namespace

InstructionTable::LoadResult InstructionTable::parse(const QByteArray &bytes, const QString &name)
{
    LoadResult result;
    const common::DecodedText decoded = common::decodeText(bytes);
    common::SeqReader reader(decoded.text);
    while (!reader.atEnd()) {
        const int line = reader.line();
        InstructionEntry entry;
        entry.mnemonic = reader.next();
        if (reader.atEnd()) {
            result.problems.append(
                    QStringLiteral("%1: line %2: the mnemonic \"%3\" has no code; it was left out.")
                            .arg(name)
                            .arg(line)
                            .arg(entry.mnemonic.text));
            break;
        }
        entry.code = reader.next();
        if (result.table.m_entries.size() == kCapacity) {
            result.problems.append(
                    QStringLiteral("%1: more than %2 instructions; only the first %2 were loaded.")
                            .arg(name)
                            .arg(kCapacity));
            break;
        }
        const std::optional<double> v = numericValue(entry.code);
        if (entry.code.kind != common::SeqField::Kind::Number || !v || *v != std::trunc(*v)
            || *v < 0 || *v > 255) {
            result.problems.append(
                    QStringLiteral("%1: line %2: the code \"%3\" of \"%4\" is not a whole number "
                                   "from 0 to 255.")
                            .arg(name)
                            .arg(line)
                            .arg(entry.code.text, entry.mnemonic.text));
        }
        result.table.m_entries.append(entry);
    }
    return result;
}

InstructionTable::LoadResult InstructionTable::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        LoadResult result;
        result.problems.append(
                QStringLiteral("%1: the instruction list was not found; no instruction is known.")
                        .arg(path));
        return result;
    }
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        LoadResult result;
        result.problems.append(
                QStringLiteral("%1: the instruction list cannot be read (%2); no instruction is "
                               "known.")
                        .arg(path, file.errorString()));
        return result;
    }
    // 250 pairs of short fields fit in a few kilobytes; a huge file is no instruction list
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        LoadResult result = parse(bytes.left(kMaxBytes), path);
        result.problems.append(
                QStringLiteral("%1: the file is larger than %2 bytes; only its beginning was read.")
                        .arg(path)
                        .arg(kMaxBytes));
        return result;
    }
    return parse(bytes, path);
}

InstructionTable InstructionTable::fromPairs(const QList<std::pair<QString, int>> &pairs)
{
    InstructionTable table;
    for (const auto &[mnemonic, code] : pairs) {
        InstructionEntry entry;
        entry.mnemonic.kind = common::SeqField::Kind::Text;
        entry.mnemonic.text = mnemonic;
        entry.code.kind = common::SeqField::Kind::Number;
        entry.code.number = code;
        entry.code.text = QString::number(code);
        table.m_entries.append(entry);
    }
    return table;
}

std::optional<int> InstructionTable::findMnemonic(QStringView word) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).mnemonic.text == word)
            return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

std::optional<QString> InstructionTable::mnemonicForCode(std::uint8_t code) const
{
    for (const InstructionEntry &e : m_entries) {
        if (e.code.kind == common::SeqField::Kind::Number && e.code.number == code)
            return e.mnemonic.text;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> InstructionTable::codeByte(int row, CodeFault *fault) const
{
    const auto fail = [fault](CodeFault why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    const std::optional<double> v = numericValue(entry(row).code);
    if (!v)
        return fail(CodeFault::NotANumber);
    const double rounded = std::nearbyint(*v); // the default rounding: half to even
    if (!(rounded >= 0 && rounded <= 255)) // NaN and the infinities too
        return fail(CodeFault::OutOfRange);
    if (fault)
        *fault = CodeFault::None;
    return static_cast<std::uint8_t>(rounded);
}

} // namespace compiler
