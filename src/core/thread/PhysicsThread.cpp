/*
 * Defines the two physics globals and the worker's tick. The pause query sits in one atomic shared
 * by all instances, so it can be replaced while a worker ticks.
 */
#include "core/thread/PhysicsThread.h"

#include <atomic>

namespace
{
std::atomic<PhysicsThread::PausedQuery> g_gameplayPaused{nullptr};
}

PhysicalWorld g_physicalWorld;
PhysicsThread g_physicsThread;

void PhysicalWorld::Step(float) {}

void PhysicalWorld::Release()
{
    if (!m_active)
        return;
    g_physicsThread.Flush();
    m_active = false;
}

PhysicsThread::PhysicsThread() : BaseThread(kPhysicsWorker) {}

PhysicsThread::~PhysicsThread()
{
    StopWithin(kDestructorStopMilliseconds);
}

void PhysicsThread::SetGameplayPausedQuery(PausedQuery query)
{
    g_gameplayPaused.store(query, std::memory_order_release);
}

void PhysicsThread::Tick()
{
    BaseThread::Tick();
    // Loaded once, so the null test and the call use the same pointer.
    const PausedQuery paused = g_gameplayPaused.load(std::memory_order_acquire);
    if (!paused || !paused())
        g_physicalWorld.Step(kStepSeconds);
}
