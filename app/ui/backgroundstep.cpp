// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/backgroundstep.h"

namespace app {

BackgroundStep::BackgroundStep(std::function<void()> work) : m_thread(std::move(work)) { }

BackgroundStep::~BackgroundStep()
{
    wait();
}

void BackgroundStep::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace app
