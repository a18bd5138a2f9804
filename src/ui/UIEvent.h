#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class UIElement;

// Event kinds (script constants UIEVENT_). Kind 8, the pointer moving over an
// element, has no script name.
inline constexpr u32 UIEVENT_ACTION = 0;
inline constexpr u32 UIEVENT_KEY = 1;
inline constexpr u32 UIEVENT_MOUSEDOWN = 2;
inline constexpr u32 UIEVENT_MOUSEUP = 3;
inline constexpr u32 UIEVENT_CLICK = 4;
inline constexpr u32 UIEVENT_DOUBLECLICK = 5;
inline constexpr u32 UIEVENT_MOUSEOVERBEGIN = 6;
inline constexpr u32 UIEVENT_MOUSEOVEREND = 7;
inline constexpr u32 kUIEventPointerMove = 8;
inline constexpr u32 UIEVENT_DRAGBEGIN = 9;
inline constexpr u32 UIEVENT_DRAGEND = 10;
inline constexpr u32 UIEVENT_ONSHOW = 11;
inline constexpr u32 UIEVENT_ONHIDE = 12;
inline constexpr u32 UIEVENT_ONDISABLE = 13;
inline constexpr u32 UIEVENT_ONENABLE = 14;
inline constexpr u32 UIEVENT_ONPRESS = 15;
inline constexpr u32 UIEVENT_ONUNPRESS = 16;
inline constexpr u32 UIEVENT_ONHIGHLIGHT = 17;
inline constexpr u32 UIEVENT_ONUNHIGHLIGHT = 18;
inline constexpr u32 UIEVENT_ONSELECT = 19;
inline constexpr u32 UIEVENT_ONUNSELECT = 20;
inline constexpr u32 UIEVENT_ONSELECTIONCHANGED = 21;
inline constexpr u32 UIEVENT_ONFOCUS = 22;
inline constexpr u32 UIEVENT_ONUNFOCUS = 23;

// Callback flags (script constants UIEVENTFLAG_).
// Runs while the element is enabled in its hierarchy.
inline constexpr u32 UIEVENTFLAG_ONENABLE = 1;
// Runs while it is disabled.
inline constexpr u32 UIEVENTFLAG_ONDISABLE = 2;
inline constexpr u32 UIEVENTFLAG_ONALL = 3;
// Running the callback does not count as handling the event.
inline constexpr u32 UIEVENTFLAG_NOCONSUME = 4;

// The tap fields of an event no tap caused (simulated taps, scripts, the
// screen's own events).
inline constexpr u32 kUINoTap = 0xFFFF;

// What a callback receives: the tail of the event record.
struct UIEventInfo
{
    // The element the event is about; the same while the event bubbles.
    UIElement* element = nullptr;
    // The running callback's own user data, written just before it runs.
    u64 userData = 0;
    // The serial number of the tap that caused the event, and its source
    // (button code or touch identifier).
    u32 tapId = kUINoTap;
    u32 tapSource = kUINoTap;
};

// One event on its way through an element tree.
struct UIEventData
{
    // Dispatch flag bits. A new record has none; only containers' CaptureModal
    // and FilterEvent set them.
    static constexpr u32 kStop = 0x1;
    static constexpr u32 kFilterFirst = 0x2;
    static constexpr u32 kHandleWithoutBubbling = 0x4;
    static constexpr u32 kSkipAncestorPass = 0x10;

    // The outermost modal element among the target and its ancestors (set by
    // the dispatch), or null.
    UIElement* modalElement = nullptr;
    // A UIEVENT_ kind.
    u32 kind = 0;
    // State events: 1 when the change is immediate (no animation); else 0.
    u32 value = 0;
    u32 dispatchFlags = 0;
    UIEventInfo info;

    // ---- Added by the dispatch ----
    // Whether `info.element` is a list: read when the record's first dispatch
    // starts (-1 until then) and kept, because a callback may release that
    // element while the event still travels up its ancestors.
    i8 elementIsList = -1;
    // ---- End of the dispatch's additions ----
};

// A callback: `target` is the object it was registered for (alive whenever
// the function runs); the result of the call is not used.
using UIEventFunction = void (*)(SafePointerRoot* target, UIEventInfo* info);

// One registered callback of an element. The record holds its target weakly:
// a callback whose target died is never called and is dropped the next time
// the element's callbacks run.
struct UIEventCallback
{
    SafePointer<SafePointerRoot> target;
    UIEventFunction function = nullptr;
    u32 kind = 0;
    u32 flags = UIEVENTFLAG_ONENABLE;
    u64 userData = 0;

    // ---- Added by the callback walk ----
    // Unique and rising in registration order over the whole run, so an
    // element's list is always sorted by it: a walk resumes after the last
    // record it saw however callbacks changed the list in between.
    u64 serial = 0;
    // ---- End of the callback walk's additions ----
};
