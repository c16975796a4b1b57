// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "debug/core/setvalue.h"

#include "debug/core/monitorprotocol.h"
#include "debug/core/valuetext.h"

#include <cmath>
#include <limits>

namespace debug {

TagCode readTag(const QString &tag)
{
    const DecimalText number = readDecimal(tag);
    if (number.error == DecimalError::NotANumber)
        return {false, 0, common::MessageId::SetValueTypeMismatch};
    const double rounded = std::nearbyint(number.value);
    if (number.error == DecimalError::OutOfRange
        || rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return {false, 0, common::MessageId::SetValueOverflow};
    return {true, static_cast<std::int16_t>(rounded), {}};
}

SetValueAction setValueOk(const QString &tag, const QString &txtValue, const QString &txtMA,
                          const QLocale &locale)
{
    if (txtValue.isEmpty() && txtMA.isEmpty())
        return {};
    const TagCode code = readTag(tag);
    if (!code.ok)
        return SetValueAction::fail(code.failure);
    // the value box goes on unchanged: TxMessage2 judges it
    if (!txtValue.isEmpty())
        return SetValueAction::send(code.code, txtValue);
    const DecimalText milliamps = readDecimal(txtMA);
    if (milliamps.error == DecimalError::NotANumber)
        return SetValueAction::fail(common::MessageId::SetValueTypeMismatch);
    if (milliamps.error == DecimalError::OutOfRange)
        return SetValueAction::fail(common::MessageId::SetValueOverflow);
    return SetValueAction::send(code.code, decimalText(milliamps.value / 20.0, locale));
}

SetValueAction doutOk(const QString &tag, int listIndex)
{
    const TagCode code = readTag(tag);
    if (!code.ok)
        return SetValueAction::fail(code.failure);
    return SetValueAction::send(code.code,
                                listIndex == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace debug
