// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <functional>
#include <pthread.h>

namespace app {

// A piece of start-up work on a thread of its own, so that it overlaps the start of the
// application and its splash; wait() (or the destructor) joins it. The thread starts on the
// other processors than the one the application's thread runs on, where there are others:
// a new thread otherwise starts on its maker's processor, and the scheduler is slow to move
// it, so that the two take turns instead of running side by side. Where no thread can be
// made, the work is done at once.
class BackgroundStep
{
public:
    explicit BackgroundStep(std::function<void()> work);
    ~BackgroundStep();
    BackgroundStep(const BackgroundStep &) = delete;
    BackgroundStep &operator=(const BackgroundStep &) = delete;

    void wait();

private:
    std::function<void()> m_work;
    pthread_t m_thread {};
    bool m_running = false;
};

} // namespace app
