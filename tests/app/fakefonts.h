// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/core/fontcheck.h"

#include <utility>

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

namespace apptest {

// Font service of a test: the families it is told about, and a folder of font files of which
// each that exists counts as one font.
class FakeFonts final : public app::FontService
{
public:
    FakeFonts() = default;
    explicit FakeFonts(QSet<QString> families) : installed(std::move(families)) { }

    bool isFamilyInstalled(const QString &family) const override
    {
        return installed.contains(family);
    }
    QString fontFolder() const override { return folder; }
    int addFontFile(const QString &path) override
    {
        added.append(path);
        return QFile::exists(path) ? 1 : 0;
    }
    QString dataFolder() const override { return QStringLiteral("/usr/share"); }
    QString libraryFolder() const override { return QStringLiteral("/usr/lib"); }
    bool isVersion51() const override { return xp; }

    QSet<QString> installed;
    QString folder;
    QStringList added;
    bool xp = false;
};

} // namespace apptest
