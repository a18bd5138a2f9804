#pragma once
#include "core/math/Vector.h"
#include "core/time/Time.h"

// How far a tap has come. A tap only moves forward: 0 -> 1 -> 3 -> 4,
// 0 -> 2 -> 3 -> 4, 0 -> 2 -> 4 or 1 -> 3 -> 4.
enum InputTapState : u32
{
    kTapNew = 0,              // began, not yet retrieved
    kTapActive = 1,           // retrieved by a script or taken by a UI screen
    kTapEndedUnretrieved = 2, // ended before it was retrieved
    kTapEndedRetrieved = 3,   // ended after it was retrieved
    kTapReleased = 4,         // ended and reported as released
};

// One pointer contact, from a finger or an emulated mouse button. Positions
// are mapped to the rendered view (0..1, y down).
struct InputTap
{
    Vector start{0.0f, 0.0f, 0.0f, 0.0f};
    Vector current{0.0f, 0.0f, 0.0f, 0.0f};
    // Set while a mouse-emulated tap stays in its dead zone (window-normalised
    // units); current - offset is the raw pointer position.
    Vector pointerOffset{0.0f, 0.0f, 0.0f, 0.0f};
    u32 id = 0;
    i32 code = -1; // touch identifier or mouse code; -1 once ended
    u32 state = kTapNew;
    float greatestDistanceSquared = 0.0f;
    Time startTime;
    Time endTime;

    bool IsLive() const { return state == kTapNew || state == kTapActive; }
};

// A part of the view that a tap query is limited to, such as a UI element's
// hit area. Implemented by the layers above input, which know the screens.
class TapArea
{
public:
    // `viewPoint` in the taps' mapped coordinates (0..1, y down).
    virtual bool ContainsPoint(const Vector& viewPoint) const = 0;

protected:
    ~TapArea() = default;
};

// Kinds of the input events collected for the game delegate each pass.
enum InputEventKind : u32
{
    kInputEventKeyDown = 0,  // value: Windows virtual-key code
    kInputEventChar = 1,     // value: character code
    kInputEventTapBegan = 2, // value: tap identifier
    kInputEventTapEnded = 3,
    kInputEventTapMoved = 4,
};

struct InputEventRecord
{
    u32 kind = 0;
    u32 value = 0;
    bool operator==(const InputEventRecord&) const = default;
};

// Receives each tap before it becomes a game event: the game object offers it
// to the UI screens. True when a screen took it.
class InputTapHandler
{
public:
    virtual ~InputTapHandler() = default;
    virtual bool OnTapBegin(u32 tapId, i32 code, float x, float y) = 0;
    virtual bool OnTapEnd(u32 tapId, i32 code, float x, float y) = 0;
    virtual bool OnTapMove(u32 tapId, i32 code, float x, float y) = 0;
};
