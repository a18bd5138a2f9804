#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class UIElement;

// A timed change of an element's render-side members, or a deferred
// operation on it, queued on one of the element's four action channels.
//
// Made on the main thread and handed over with UIElement::AddAction; from
// the moment the render side executes that command it owns the action: it
// queues it (or refuses and destroys it), steps it once per drawn frame
// (UIElement::_UpdateActions) and destroys it when it finishes or its
// channel is cleared. Actions on one channel run one after another (unless
// UIACTIONFLAG_DONOTWAIT), the four channels side by side.
//
// The plain UIAction is a wait: it blocks its channel for its duration.
class UIAction
{
public:
    enum State : i32
    {
        kStateWaiting = 0,
        kStateRunning = 1,
        kStateFinished = 2,
    };

    // `seconds` <= 0 finishes at the first step; `flags` are UIACTIONFLAG_
    // bits; `channel` 0 to 3 (anything else is refused when queued).
    UIAction(float seconds, u32 flags, u32 channel);
    // Unlinks the action from its channel queue.
    virtual ~UIAction();
    UIAction(const UIAction&) = delete;
    UIAction& operator=(const UIAction&) = delete;

    // Whether the action may be queued on `element`: not while the element's
    // render flags have UIFLAG_HIDDEN.
    virtual bool CanStart(UIElement* element);
    // Captures the start values; runs at the first step.
    virtual void Start() {}
    // Applies the eased progress 0..1.
    virtual void Update(float progress) { (void)progress; }

    // Moves the action to the tail of its channel queue on `element`; null
    // only detaches it. Nothing when it already belongs to `element`.
    void _AttachToElement(UIElement* element);
    // Starts the action on its first call (start time from its clock), then
    // updates its progress; nothing once it has finished.
    void _Step();
    // Progress from the clock, eased, handed to Update; finishes the action
    // when its duration has passed.
    void _UpdateProgress();
    // Back to waiting, so that the next step starts it again (a repeating
    // action going round once more).
    void _Rewind() { m_state = kStateWaiting; }

    UIElement* GetElement() const { return m_element; }
    u32 GetChannel() const { return m_channel; }
    UIAction* GetPrevious() const { return m_previous; }
    UIAction* GetNext() const { return m_next; }
    float GetDuration() const { return m_duration; }
    State GetState() const { return m_state; }
    bool IsFinished() const { return m_state == kStateFinished; }
    u32 GetFlags() const { return m_flags; }
    Time GetStartTime() const { return m_startTime; }

    // The eased value of a linear progress `p` for the easing in the low
    // three bits of `flags`.
    static float Ease(float p, u32 flags);

protected:
    void Unlink();

    UIElement* m_element = nullptr;
    u32 m_channel = 0;
    UIAction* m_previous = nullptr;
    UIAction* m_next = nullptr;
    float m_duration = 0.0f;
    State m_state = kStateWaiting;
    u32 m_flags = 0;
    // Replaced by the clock's value when the action starts.
    Time m_startTime = Time::ZERO;
};
