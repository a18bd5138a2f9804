/*
 * Hooks two per-frame steps into the renderer, one through a timing listener and one through a
 * time hook; both steps are empty and keep no state.
 */
#include "ui/UIScreenQueue.h"

#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/VornexRenderer.h"

namespace
{
// Adapts the listener's signature to the step, which needs neither the context nor the timing.
void OnFrameClockTask(void*, const RenderFrameTiming&)
{
    UIScreenQueue::PreparePendingOnRenderThread();
}
} // namespace

void UIScreenQueue::Install()
{
    RenderTaskTable::AddTimingListener(&OnFrameClockTask, nullptr, true);
    GetVornexRenderer().SetPendingTimeHook(&UIScreenQueue::TakePendingOnMainThread);
}

void UIScreenQueue::Uninstall()
{
    GetVornexRenderer().SetPendingTimeHook(nullptr);
    // Names the same function and null context that Install registered.
    RenderTaskTable::RemoveTimingListener(&OnFrameClockTask, nullptr);
}

void UIScreenQueue::PreparePendingOnRenderThread()
{
    // No screen waits: nothing becomes pending.
}

void UIScreenQueue::TakePendingOnMainThread(Time systemClock, float systemStep, Time gameClock)
{
    // Nothing is pending, so no screen is handed the timing.
    (void)systemClock;
    (void)systemStep;
    (void)gameClock;
}

// False before, between and after Install and Uninstall alike.
bool UIScreenQueue::HasPending()
{
    return false;
}
