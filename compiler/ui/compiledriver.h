// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "common/messages.h"

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

namespace compiler {

// What one compilation hands back to the window that shows it.
struct CompileOutcome
{
    // The message boxes to show, in order ("The program is too large!" …).
    QList<common::MessageId> messages;
    // The whole results text: the header line, the listing, the memory usage. Empty when
    // nothing was compiled (then the results window is left as it was).
    QString resultsText;
    // The illegal listing lines, each as the results text shows it (with its two blanks and
    // "Illegal statement"); at most 500.
    QStringList errors;
    // True when the image was finished (STOP reached within the size limit): then it is
    // written to the transfer log.
    bool finished = false;
    // The status bar text the decoder left (a fault's description, or empty); nullopt when
    // it never set one.
    std::optional<QString> statusText;
};

// The compile driver as the results window sees it: the document's plain text and caption in,
// the outcome out. The finished image stays with the driver's owner (see CompileController).
using CompileDriver = std::function<CompileOutcome(const QString &text, const QString &caption)>;

} // namespace compiler
