// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <vector>

namespace documents::rtf {

// Character properties as the control words set them; fonts and colours are table numbers,
// resolved when text is handed on.
struct CharState
{
    int font = -1; // \fN as written; -1: the default font (\deff)
    int halfPoints = 0; // 0: not given
    int foreground = 0; // colour table index
    int background = 0; // colour table index, 0: none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;

    bool operator==(const CharState &) const = default;
};

enum class Destination : unsigned char { Text, Skip, FontTable, ColorTable };

struct GroupState
{
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN: bytes of fallback after each \uN
};

// The properties of every open group. Each '{' saves a copy of the current state and each '}'
// restores it; no recursion, so the input cannot drive the reader's own stack. Groups nested
// deeper than kMaxDepth are counted but share the deepest saved state: their text is kept,
// their formatting is not.
class GroupStack
{
public:
    static constexpr int kMaxDepth = 4096;

    GroupStack() { m_states.emplace_back(); }

    GroupState &top() { return m_states.back(); }
    // true while the current group is one beyond kMaxDepth
    bool overflowing() const { return m_overflow > 0; }
    // number of groups open
    long long depth() const { return static_cast<long long>(m_states.size()) - 1 + m_overflow; }

    // false when the group is beyond kMaxDepth
    bool push()
    {
        if (m_states.size() > kMaxDepth) {
            ++m_overflow;
            return false;
        }
        m_states.push_back(m_states.back());
        return true;
    }
    // false when no group was open
    bool pop()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_states.size() <= 1)
            return false;
        m_states.pop_back();
        return true;
    }

private:
    std::vector<GroupState> m_states;
    long long m_overflow = 0;
};

} // namespace documents::rtf
