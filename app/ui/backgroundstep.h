// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>
#include <thread>

namespace app {

// A piece of start-up work on a thread of its own, so that it overlaps the start of the
// application and its splash; wait() (or the destructor) joins it.
class BackgroundStep
{
public:
    explicit BackgroundStep(std::function<void()> work);
    ~BackgroundStep();
    BackgroundStep(const BackgroundStep &) = delete;
    BackgroundStep &operator=(const BackgroundStep &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace app
