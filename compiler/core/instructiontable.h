// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/seqfile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

namespace compiler {

// One pair of the instruction list, both cells as they were read (a text or a number).
struct InstructionEntry
{
    common::SeqField mnemonic;
    common::SeqField code;
};

// The device's instruction set as Instrlist.txt gives it: at most 250 pairs of mnemonic and
// one-byte code, looked up from the first entry on, first match wins. Loaded once, then only read.
class InstructionTable
{
public:
    static constexpr int kCapacity = 250;

    struct LoadResult;

    // From the file's bytes; name is used in the problems reported.
    static LoadResult parse(const QByteArray &bytes, const QString &name);
    // From a file; a missing or unreadable file gives an empty table and a problem.
    static LoadResult loadFile(const QString &path);
    // From entries made in code (tests, benchmarks): mnemonic, code.
    static InstructionTable fromPairs(const QList<std::pair<QString, int>> &pairs);

    int count() const { return static_cast<int>(m_entries.size()); }
    // Entries are numbered from 1 to count().
    const InstructionEntry &entry(int row) const { return m_entries.at(row - 1); }

    // The first row whose mnemonic equals word exactly (case-sensitive), or nothing.
    std::optional<int> findMnemonic(QStringView word) const;

    // Why a code does not convert to a byte.
    enum class CodeFault : std::uint8_t { None, NotANumber, OutOfRange };
    // What the compiler's inner loop needs of the row a word names: the row (0: no mnemonic is
    // the word), and its code as a byte or why it is none (see codeByte).
    struct Found
    {
        std::uint16_t row = 0;
        std::uint8_t byte = 0;
        CodeFault fault = CodeFault::None;
    };
    Found lookUp(QStringView word) const
    {
        const MnemonicKey key = MnemonicKey::of(word);
        return key.packed ? lookUpPacked(key.key, word.size()) : lookUpHashed(key.key, word);
    }
    // The same for a word of at most kMaxPacked characters below 256, packed one byte each by
    // packNext (each character shifted in below those before it), as a caller that reads the
    // word character by character packs it on the way; length: its characters.
    static constexpr qsizetype kMaxPacked = 8;
    static constexpr std::uint64_t packNext(std::uint64_t packed, char16_t c)
    {
        return packed << 8 | c;
    }
    Found lookUpPacked(std::uint64_t packed, qsizetype length) const
    {
        return m_mnemonicSlots[probe(packed,
                                     [length](const MnemonicSlot &slot) {
                                         return slot.packedLength
                                             == static_cast<std::uint8_t>(length);
                                     })]
            .found;
    }

    // The mnemonic of the first row whose code equals the byte by value (a code written as a
    // text never does), or nothing.
    std::optional<QString> mnemonicForCode(std::uint8_t code) const;
    // The row's code converted to a byte as the compiler converts it: a number (or a text that
    // reads as one) rounded half to even; nothing when it is no number or outside 0 to 255, and
    // then *fault says which.
    std::optional<std::uint8_t> codeByte(int row, CodeFault *fault = nullptr) const
    {
        const Found &code = m_codes[static_cast<std::size_t>(row - 1)];
        if (fault)
            *fault = code.fault;
        if (code.fault != CodeFault::None)
            return std::nullopt;
        return code.byte;
    }

private:
    // Lookup aids over the immutable entries, built once when the table is made: they find the
    // same first match a scan from row 1 finds, without scanning 250 entries for every word.
    void buildIndex();

    // A word as the mnemonic index knows it: up to eight characters below 256 packed one byte
    // each (packNext; packed: equal keys of equal length are equal words); any other word's
    // FNV-1a hash over its UTF-16 units.
    struct MnemonicKey
    {
        std::uint64_t key = 0;
        bool packed = true;

        static MnemonicKey of(QStringView word)
        {
            const char16_t *const w = word.utf16();
            const qsizetype n = word.size();
            MnemonicKey k;
            if (n <= kMaxPacked) {
                char16_t high = 0;
                for (qsizetype i = 0; i < n; ++i) {
                    high |= w[i];
                    k.key = packNext(k.key, w[i]);
                }
                if (high <= 0xFF)
                    return k;
            }
            k.packed = false;
            k.key = 14695981039346656037u;
            for (qsizetype i = 0; i < n; ++i)
                k.key = (k.key ^ w[i]) * 1099511628211u;
            return k;
        }
    };
    // The slot a search for the key ends at: the first from the key's own on that holds the key
    // and is the same mnemonic (same), or the first free one. The search starts where Fibonacci
    // hashing puts the key, which spreads packed characters well.
    template<typename Same>
    std::size_t probe(std::uint64_t key, const Same &same) const
    {
        auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> m_slotShift);
        for (;; at = (at + 1) & m_slotMask) {
            const MnemonicSlot &slot = m_mnemonicSlots[at];
            if (slot.found.row == 0 || (slot.key == key && same(slot)))
                return at;
        }
    }
    Found lookUpHashed(std::uint64_t hash, QStringView word) const;
    bool sameMnemonic(int row, QStringView word) const;

    QList<InstructionEntry> m_entries;
    // Open addressing by the mnemonic's key: a short mnemonic's characters packed one byte
    // each, so that equal keys of equal length are equal words; a hash of a longer one. A slot
    // is sixteen bytes, four to a cache line, and holds what the compiler needs of the row.
    static constexpr std::uint8_t kHashed = 0xFF; // packedLength of a hashed mnemonic
    struct MnemonicSlot
    {
        std::uint64_t key = 0;
        Found found; // found.row 0: the slot is free
        std::uint8_t packedLength = kHashed;
    };
    // never full, so that a search always ends at a free slot
    static_assert(sizeof(MnemonicSlot) == 16 && kCapacity <= 0xFFFF);
    std::vector<MnemonicSlot> m_mnemonicSlots = std::vector<MnemonicSlot>(2);
    std::size_t m_slotMask = 1; // the slots' count less one
    int m_slotShift = 63; // 64 less the bits of a slot number
    std::array<int, 256> m_rowForCode {}; // the first row with each code, 0 = none
    std::vector<Found> m_codes; // each row with its code as a byte, by row - 1
};

struct InstructionTable::LoadResult
{
    InstructionTable table;
    // Clear sentences naming the file and what is wrong; empty when all is well.
    QStringList problems;
};

} // namespace compiler
