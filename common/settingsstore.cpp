// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/settingsstore.h"

#include <QSettings>

namespace common {

namespace {
const QString kGroup = QStringLiteral("Settings");
}

QSettingsStore::QSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("QZ300"), QStringLiteral("QZ300")))
{
}

QSettingsStore::QSettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::value(const QString &key, const QString &defaultValue) const
{
    const QVariant v = m_settings->value(kGroup + u'/' + key);
    if (!v.isValid())
        return defaultValue;
    // a hand-edited store may hold a list ("a, b"); it is no single text value
    if (v.typeId() != QMetaType::QString && !v.canConvert<QString>())
        return defaultValue;
    return v.toString();
}

void QSettingsStore::setValue(const QString &key, const QString &value)
{
    m_settings->setValue(kGroup + u'/' + key, value);
}

bool QSettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

} // namespace common
