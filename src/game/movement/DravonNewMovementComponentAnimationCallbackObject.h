#pragma once
#include "platform/Types.h"
#include "scene/animation/AnimationCallbackObject.h"

// The movement component's receiver of the animations it plays: what the
// states read to know that their animation has started and ended.
//
// The animation system reports an animation's cooldown point and its end
// (OnAnimationFinishing, also when the animation is replaced or stopped).
// Both count as events (LastEvent, EventReceived); the end counts as the
// animation's finish only once the animation has been reported started.
// Starting is not reported by the animation system: the component's
// PlayAnimation reports it (OnAnimationStopped) right after a successful
// start, which also keeps the end reports of the animations the start
// replaced (sent during the start) from counting as the new one's finish.
// Main thread.
class DravonNewMovementComponentAnimationCallbackObject : public AnimationCallbackObject
{
public:
    // An event of the animation `id`; `finishing` when it is the animation's
    // end.
    void OnAnimationEvent(u32 id, bool finishing)
    {
        m_lastEvent = id;
        m_eventReceived = true;
        if (finishing && !m_waitingForStart)
            m_finished = true;
    }
    // The animation just played has started: its end now finishes it.
    void OnAnimationStopped() { m_waitingForStart = false; }

    void OnAnimationFinishing(i32 id, bool reachedEnd) override
    {
        (void)reachedEnd;
        OnAnimationEvent(static_cast<u32>(id), true);
    }
    void OnAnimationCooldown(i32 id) override { OnAnimationEvent(static_cast<u32>(id), false); }

    // A new animation is about to be played: nothing received, not
    // finished, waiting for the start. EndEarly and LastEvent are kept.
    void Reset()
    {
        m_eventReceived = false;
        m_finished = false;
        m_waitingForStart = true;
    }
    // The animation could not be played: states waiting for it go on as if
    // it had ended.
    void MarkFinishedWithoutAnimation()
    {
        m_eventReceived = true;
        m_finished = true;
        m_waitingForStart = false;
    }

    bool IsEventReceived() const { return m_eventReceived; }
    bool IsFinished() const { return m_finished; }
    bool IsWaitingForStart() const { return m_waitingForStart; }
    // A run start or stop animation is to be cut short once it has started.
    bool IsEndEarly() const { return m_endEarly; }
    void SetEndEarly(bool endEarly) { m_endEarly = endEarly; }
    u32 GetLastEvent() const { return m_lastEvent; }

    // Direct setters for the states that consume or fake events.
    void SetEventReceived(bool received) { m_eventReceived = received; }
    void SetFinished(bool finished) { m_finished = finished; }
    void SetWaitingForStart(bool waiting) { m_waitingForStart = waiting; }
    void SetLastEvent(u32 id) { m_lastEvent = id; }

private:
    bool m_eventReceived = false;
    bool m_finished = false;
    bool m_waitingForStart = true;
    bool m_endEarly = false;
    u32 m_lastEvent = 0;
};
