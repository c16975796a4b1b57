// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Waits until a shown window is on the screen and makes it the active one, so that the keys a
// test sends go to it; a platform that never exposes it is said in the log, not failed.
inline void bringToFront(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("%s was not exposed", qPrintable(window->objectName()));
    window->activateWindow();
}

// Runs the deleteLater() of windows that closed, as the event loop does after a close.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
