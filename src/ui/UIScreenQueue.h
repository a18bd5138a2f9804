#pragma once
#include "core/time/Time.h"

// The frame's two meeting points for screens that are made ready on the
// render thread before they show: at the frame's clock task the render side
// takes a waiting screen as pending and prepares its tree; at the next frame
// timing the main side hands the pending screen the frame's clocks and
// clears the slot. No screen is queued in this program yet, so both steps
// find nothing to do; Install puts them in their places in the frame.
namespace UIScreenQueue
{
// Main thread, while the renderer runs: the render-side step becomes a
// listener of the frame's clock task (paused frames included) and the
// main-side step the renderer's pending time hook. Uninstall removes both.
void Install();
void Uninstall();
// Render thread, at the frame's clock task.
void PreparePendingOnRenderThread();
// Main thread, before the frame's clock task is posted.
void TakePendingOnMainThread(Time systemClock, float systemStep, Time gameClock);
// Whether a prepared screen waits for its timing (main thread).
bool HasPending();
} // namespace UIScreenQueue
