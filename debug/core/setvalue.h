// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/messages.h"

#include <chrono>
#include <cstdint>

#include <QLocale>
#include <QString>

namespace debug {

// What OK in one of the set-value dialogs does: hand a write code and a value text to
// TxMessage2, send nothing, or show a failure and keep the dialog open.
struct SetValueAction
{
    enum class Kind { Send, Nothing, Failure };
    Kind kind = Kind::Nothing;
    std::int16_t codice = 0;
    QString strValue;
    common::MessageId failure = common::MessageId::SetValueTypeMismatch;

    static SetValueAction send(std::int16_t code, QString text)
    {
        return {Kind::Send, code, std::move(text), {}};
    }
    static SetValueAction fail(common::MessageId id) { return {Kind::Failure, 0, {}, id}; }
};

// The write code a dialog carries as decimal text in its Tag, read back as a 16-bit integer.
struct TagCode
{
    bool ok = false;
    std::int16_t code = 0;
    common::MessageId failure = common::MessageId::SetValueTypeMismatch;
};
TagCode readTag(const QString &tag);

// OK of the analog output dialog: the value box wins; otherwise the current in mA, divided by
// 20 (20 mA is the value 1), goes on as decimal text in the locale's mark; both empty: nothing.
SetValueAction setValueOk(const QString &tag, const QString &txtValue, const QString &txtMA,
                          const QLocale &locale);

// OK of the digital output dialog. The list position decides: position 0 ("FALSE") sends 1,
// position 1 ("TRUE") sends 0, which is what the device takes.
SetValueAction doutOk(const QString &tag, int listIndex);

// The wait after a digital write (common::Delay): it handles no events, so no poll tick runs
// before the dialog closes.
inline constexpr std::chrono::milliseconds kDoutDelay {1000};

} // namespace debug
