// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QStringView>

namespace common {

// The captions of the tool's own listings: a compiled program's results and a program read
// back from the device. Both are 13 characters long.
inline constexpr QStringView kCompiledListCaption = u"Compiled list";
inline constexpr QStringView kDownloadListCaption = u"Download list";
// The results window's caption: this, then the caption of the window that was compiled.
inline constexpr QStringView kCompiledListPrefix = u"Compiled list -> ";

// A caption whose first 13 characters are "Compiled list" or "Download list": one of the
// tool's own listings, which are never compiled.
bool isListingCaption(QStringView caption);
// A caption whose first 13 characters are "Download list": a window holding a program read
// back from the device, whose text the tool wrote itself.
bool isDownloadListCaption(QStringView caption);

} // namespace common
