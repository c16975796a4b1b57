// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/settingsstore.h"

#include <QHash>

namespace testsupport {

// A settings store in memory; values are texts, as in the real store.
class MemorySettings final : public common::SettingsStore
{
public:
    QString value(const QString &key, const QString &defaultValue) const override;
    void setValue(const QString &key, const QString &value) override;
    bool sync() override { return !failSync; }

    QHash<QString, QString> values;
    bool failSync = false;
};

} // namespace testsupport
