// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "app/ui/frmmain.h"

#include <chrono>
#include <functional>
#include <memory>

namespace app {

// The start-up sequence: the splash shown and painted, a wait that takes no events, the main
// window made (wire runs here, so the command groups are in place before loading), loaded and
// shown, and the splash unloaded. beforeMainWindow runs after the wait, before the main window
// is made (work begun elsewhere during the splash is finished there).
std::unique_ptr<frmMain> startUp(const frmMain::Services &services,
                                 std::chrono::milliseconds splashWait,
                                 const std::function<void(frmMain &)> &wire = {},
                                 const std::function<void()> &beforeMainWindow = {});

inline constexpr std::chrono::milliseconds kSplashWait {2000};

} // namespace app
