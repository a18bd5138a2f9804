#pragma once
#include "platform/Types.h"
#include "scene/animation/AnimationCallbackObject.h"

// The receiver side of a CompoundAnimationCallbackObject.
class AnimationMarkerReceiver
{
public:
    // `marker` is the Id of the start request of the animation that reached
    // its end (or was made to finish before it).
    virtual void OnAnimationMarker(u32 marker) = 0;

protected:
    ~AnimationMarkerReceiver() = default;
};

// An animation callback object that hands the end of every animation it is
// given to one receiver as a marker: the animation's request Id. Owners
// that play several animations through one object tell them apart by the
// Id they start each with. Cooldown reports are not markers. The receiver
// must outlive the object or be unset first (owners embed the object).
// Main thread.
class CompoundAnimationCallbackObject : public AnimationCallbackObject
{
public:
    explicit CompoundAnimationCallbackObject(AnimationMarkerReceiver* receiver = nullptr)
        : m_receiver(receiver)
    {
    }

    void SetReceiver(AnimationMarkerReceiver* receiver) { m_receiver = receiver; }
    AnimationMarkerReceiver* GetReceiver() const { return m_receiver; }

    void OnAnimationFinishing(i32 id, bool reachedEnd) override
    {
        (void)reachedEnd;
        if (m_receiver != nullptr)
            m_receiver->OnAnimationMarker(static_cast<u32>(id));
    }

private:
    AnimationMarkerReceiver* m_receiver;
};
