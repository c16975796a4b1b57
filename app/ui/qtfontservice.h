// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/core/fontcheck.h"

#include <thread>

namespace app {

// The font service of this platform: the families fontconfig knows, the folder fontconfig
// keeps FreeMono's file in, and QFontDatabase's loader, which makes a font file usable by
// this program until it ends (a file whose fonts fontconfig serves already is usable as it is).
class QtFontService final : public FontService
{
public:
    bool isFamilyInstalled(const QString &family) const override;
    QString fontFolder() const override;
    int addFontFile(const QString &path) override;
    QString dataFolder() const override;
    QString libraryFolder() const override;
};

// Fontconfig's own start (reading its configuration and the cache of every font folder, some
// milliseconds that the first text measured would otherwise wait for) on a thread of its own, so
// that it overlaps the start of the application and its splash. wait() before the first text is
// measured; the destructor waits as well.
class FontconfigStart
{
public:
    FontconfigStart();
    ~FontconfigStart();
    FontconfigStart(const FontconfigStart &) = delete;
    FontconfigStart &operator=(const FontconfigStart &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace app
