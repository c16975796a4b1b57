// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

namespace testsupport {

// The first child window of the area whose caption starts with `start`, or null.
inline QMdiSubWindow *childCaptioned(const QMdiArea &area, const QString &start)
{
    const auto children = area.subWindowList();
    for (QMdiSubWindow *child : children) {
        if (child->windowTitle().startsWith(start))
            return child;
    }
    return nullptr;
}

} // namespace testsupport
