// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "app/ui/backgroundstep.h"

#include <sched.h>

namespace app {

namespace {

void *run(void *work)
{
    (*static_cast<std::function<void()> *>(work))();
    return nullptr;
}

} // namespace

BackgroundStep::BackgroundStep(std::function<void()> work) : m_work(std::move(work))
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    cpu_set_t others;
    CPU_ZERO(&others);
    const int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0 && CPU_ISSET(here, &others)
        && CPU_COUNT(&others) > 1) {
        CPU_CLR(here, &others);
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    }
    m_running = pthread_create(&m_thread, &attributes, &run, &m_work) == 0;
    pthread_attr_destroy(&attributes);
    if (!m_running)
        m_work();
}

BackgroundStep::~BackgroundStep()
{
    wait();
}

void BackgroundStep::wait()
{
    if (m_running)
        pthread_join(m_thread, nullptr);
    m_running = false;
}

} // namespace app
