// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/startup.h"

#include "app/ui/frmsplash.h"
#include "common/delay.h"

#include <QPointer>

namespace app {

std::unique_ptr<frmMain> startUp(const frmMain::Services &services,
                                 std::chrono::milliseconds splashWait,
                                 const std::function<void(frmMain &)> &wire,
                                 const std::function<void()> &beforeMainWindow)
{
    QPointer<frmSplash> splash = new frmSplash;
    splash->showAndPaint();
    // the application does not respond while the picture is shown
    common::Delay(splashWait);
    if (beforeMainWindow)
        beforeMainWindow();

    auto main = std::make_unique<frmMain>(services);
    main->setSplash(splash);
    if (wire)
        wire(*main);
    main->MDIForm_Load();
    main->show();
    // unloaded: hidden and destroyed at once, not left to an event loop that may never run
    delete splash.data();
    return main;
}

} // namespace app
