// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QFont>
#include <QString>

namespace apptest {

// A font's substitutes are the whole program's: this takes away the family's before a test
// and whatever the test left once it goes.
class FreshSubstitutes
{
public:
    explicit FreshSubstitutes(const QString &family) : m_family(family)
    {
        QFont::removeSubstitutions(m_family);
    }
    ~FreshSubstitutes() { QFont::removeSubstitutions(m_family); }
    FreshSubstitutes(const FreshSubstitutes &) = delete;
    FreshSubstitutes &operator=(const FreshSubstitutes &) = delete;

private:
    QString m_family;
};

} // namespace apptest
