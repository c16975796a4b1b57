// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "compiler/core/instructiontable.h"

#include "common/regularfile.h"
#include "common/textfile.h"

#include <algorithm>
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

// Faults of single lines listed before the rest are only counted.
constexpr int kMaxLineProblems = 10;

} // namespace

InstructionTable::LoadResult InstructionTable::parse(const QByteArray &bytes, const QString &name)
{
    LoadResult result;
    const common::DecodedText decoded = common::decodeText(bytes);
    common::SeqReader reader(decoded.text);
    int lineProblems = 0;
    const auto lineProblem = [&](const QString &text) {
        if (++lineProblems <= kMaxLineProblems)
            result.problems.append(text);
    };
    while (!reader.atEnd()) {
        const int line = reader.line();
        InstructionEntry entry;
        entry.mnemonic = reader.next();
        if (reader.atEnd()) {
            lineProblem(
                QStringLiteral("%1: line %2: the mnemonic \"%3\" has no code; it was left out.")
                    .arg(name)
                    .arg(line)
                    .arg(common::seqFieldForMessage(entry.mnemonic.text)));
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
            lineProblem(
                QStringLiteral("%1: line %2: the code \"%3\" of \"%4\" is not a whole number "
                               "from 0 to 255.")
                    .arg(name)
                    .arg(line)
                    .arg(common::seqFieldForMessage(entry.code.text),
                         common::seqFieldForMessage(entry.mnemonic.text)));
        }
        result.table.m_entries.append(entry);
    }
    if (lineProblems > kMaxLineProblems)
        result.problems.append(QStringLiteral("%1: %2 more faulty lines are not listed.")
                                   .arg(name)
                                   .arg(lineProblems - kMaxLineProblems));
    result.table.buildIndex();
    return result;
}

InstructionTable::LoadResult InstructionTable::loadFile(const QString &path)
{
    // 250 pairs of short fields fit in a few kilobytes; a huge file is no instruction list
    constexpr qint64 kMaxBytes = qint64 {4} * 1024 * 1024;
    const common::RegularFileRead read = common::readRegularFile(path, kMaxBytes);
    if (!read.ok && !read.exists) {
        LoadResult result;
        result.problems.append(
            QStringLiteral("%1: the instruction list was not found; no instruction is known.")
                .arg(path));
        return result;
    }
    if (!read.ok) {
        LoadResult result;
        result.problems.append(
            QStringLiteral("%1: the instruction list cannot be read (%2); no instruction is "
                           "known.")
                .arg(path, read.problem));
        return result;
    }
    const QByteArray &bytes = read.bytes;
    if (read.cutShort) {
        LoadResult result = parse(bytes, path);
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
    table.buildIndex();
    return table;
}

void InstructionTable::buildIndex()
{
    int bits = 4;
    while ((std::size_t {1} << bits) < static_cast<std::size_t>(m_entries.size()) * 2)
        ++bits;
    m_slotShift = 64 - bits;
    m_mnemonicSlots.assign(std::size_t {1} << bits, {});
    m_slotMask = m_mnemonicSlots.size() - 1;
    m_rowForCode.fill(0);
    m_codes.assign(static_cast<std::size_t>(m_entries.size()), {});
    for (int row = 1; row <= count(); ++row) {
        const InstructionEntry &e = m_entries.at(row - 1);
        // the conversion to a byte: a number, or a text that reads as one, rounded half to even
        Found &converted = m_codes[static_cast<std::size_t>(row - 1)];
        converted.row = static_cast<std::uint16_t>(row);
        if (const std::optional<double> v = numericValue(e.code)) {
            const double rounded = std::nearbyint(*v); // the default rounding: half to even
            if (rounded >= 0 && rounded <= 255) // NaN and the infinities are not
                converted.byte = static_cast<std::uint8_t>(rounded);
            else
                converted.fault = CodeFault::OutOfRange;
        } else {
            converted.fault = CodeFault::NotANumber;
        }

        // an earlier row with this mnemonic keeps its slot: the first match wins
        if (lookUp(e.mnemonic.text).row == 0) {
            const MnemonicKey key = MnemonicKey::of(e.mnemonic.text);
            MnemonicSlot slot;
            slot.key = key.key;
            slot.packedLength
                = key.packed ? static_cast<std::uint8_t>(e.mnemonic.text.size()) : kHashed;
            slot.found = converted;
            m_mnemonicSlots[probe(slot.key, [](const MnemonicSlot &) { return false; })] = slot;
        }
        const double code = e.code.number;
        if (e.code.kind == common::SeqField::Kind::Number && code >= 0 && code <= 255
            && code == std::trunc(code)) {
            int &first = m_rowForCode[static_cast<std::size_t>(code)];
            if (first == 0)
                first = row;
        }
    }
}

std::optional<int> InstructionTable::findMnemonic(QStringView word) const
{
    if (const int row = lookUp(word).row)
        return row;
    return std::nullopt;
}

InstructionTable::Found InstructionTable::lookUpHashed(std::uint64_t hash, QStringView word) const
{
    return m_mnemonicSlots[probe(hash,
                                 [this, word](const MnemonicSlot &slot) {
                                     return slot.packedLength == kHashed
                                         && sameMnemonic(slot.found.row, word);
                                 })]
        .found;
}

bool InstructionTable::sameMnemonic(int row, QStringView word) const
{
    const QString &mnemonic = entry(row).mnemonic.text;
    return mnemonic.size() == word.size()
        && std::equal(word.begin(), word.end(), mnemonic.constData());
}

std::optional<QString> InstructionTable::mnemonicForCode(std::uint8_t code) const
{
    if (const int row = m_rowForCode[code])
        return entry(row).mnemonic.text;
    return std::nullopt;
}

} // namespace compiler
