// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "common/captions.h"

namespace common {

bool isListingCaption(QStringView caption)
{
    return caption.left(kCompiledListCaption.size()) == kCompiledListCaption
        || isDownloadListCaption(caption);
}

bool isDownloadListCaption(QStringView caption)
{
    return caption.left(kDownloadListCaption.size()) == kDownloadListCaption;
}

} // namespace common
