// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/core/fontcheck.h"
#include "app/ui/backgroundstep.h"

namespace app {

// The font service of this platform: the families fontconfig knows, the folder fontconfig
// keeps FreeMono's file in, and QFontDatabase's loader, which makes a font file usable by
// this program until it ends (a file whose fonts fontconfig serves already is usable as it is).
class QtFontService final : public FontService
{
public:
    QtFontService();
    bool isFamilyInstalled(const QString &family) const override;
    QString fontFolder() const override;
    int addFontFile(const QString &path) override;
    QString dataFolder() const override;
    QString libraryFolder() const override;
    void waitUntilReady() override;

private:
    // fontconfig's own start: reading its configuration and the cache of every font folder,
    // some milliseconds that the first text measured would wait for, begun when the service is
    // made (before the application, in the tool) and done beside the application's start
    BackgroundStep m_fontconfig;
};

} // namespace app
