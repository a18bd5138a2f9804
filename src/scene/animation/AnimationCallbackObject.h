#pragma once
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

// Receives a running animation's events. Animations hold it weakly: once it
// is destroyed they run on without events. Main thread.
class AnimationCallbackObject : public SafePointerRoot
{
public:
    AnimationCallbackObject() = default;
    ~AnimationCallbackObject() override = default;

    // Sent once per animation: reachedEnd true when its position enters the
    // finishing window, false when it is made to finish before that (stopped
    // or replaced). `id` is the start request's Id.
    virtual void OnAnimationFinishing(i32 id, bool reachedEnd)
    {
        (void)id;
        (void)reachedEnd;
    }
    // Sent once per animation when its position passes the cooldown point.
    virtual void OnAnimationCooldown(i32 id) { (void)id; }
};
