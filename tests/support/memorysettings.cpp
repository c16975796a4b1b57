// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tests/support/memorysettings.h"

namespace testsupport {

QString MemorySettings::value(const QString &key, const QString &defaultValue) const
{
    return values.value(key, defaultValue);
}

void MemorySettings::setValue(const QString &key, const QString &value)
{
    values.insert(key, value);
}

} // namespace testsupport
