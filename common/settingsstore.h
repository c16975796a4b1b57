// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <memory>

#include <QString>

class QSettings;

namespace common {

// The per-user settings store: text values by key in the section "Settings".
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual QString value(const QString &key, const QString &defaultValue) const = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
    // Writes pending values out; false when the store could not be written.
    virtual bool sync() = 0;
};

// The store in INI form: organisation and application "QZ300", group "Settings".
class QSettingsStore final : public SettingsStore
{
public:
    QSettingsStore(); // the user's own store
    explicit QSettingsStore(
        const QString &iniFile); // a store in a given file (tests, the run command)
    ~QSettingsStore() override;

    QString value(const QString &key, const QString &defaultValue) const override;
    void setValue(const QString &key, const QString &value) override;
    bool sync() override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace common
