#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <atomic>

// Key times are unsigned integers in 1/1024 second.
inline constexpr float kEnvelopeTicksPerSecond = 1024.0f;
inline constexpr float kEnvelopeSecondsPerTick = 0.0009765625f;

// The playback state holds one bit per loop, so only loops 0 .. 31 repeat.
inline constexpr i32 kEnvelopeMaxLoops = 32;
// The current loop of a state that repeats none.
inline constexpr i32 kEnvelopeNoLoop = 32;

// How the keys are joined. Stored as an unsigned 32-bit value; the value
// names are those of the editor and the XML form.
enum EnvelopeInterpolation : u32
{
    kEnvelopeInterpolationNone = 0, // step: each key's value holds until the next key
    kEnvelopeInterpolationLinear = 1,
    kEnvelopeInterpolationCubicBezier = 2, // segments of four keys: anchors at multiples of 3
};
inline constexpr const char* kEnvelopeInterpolationNames[] = {"None", "Linear", "CubicBezier"};

// How the constant value combines with a sampled key value. Any other value
// leaves the sample unchanged.
enum EnvelopeConstantMode : u8
{
    kEnvelopeConstantNone = 0, // samples stay as keyed
    kEnvelopeConstantMultiply = 1,
    kEnvelopeConstantAdd = 2,
};

// A named time range that repeats until its owner finishes it. Playback
// treats a loop whose end is not after its start as absent.
struct EnvelopeLoop
{
    u32 m_start = 0; // 1/1024 s
    u32 m_end = 0;   // 1/1024 s, after m_start
    NameString m_name;
};

// One user's playback position on a curve. Each state belongs to one user;
// Envelope::Rewind sets it up.
struct EnvelopeState
{
    float m_time = 0.0f;     // seconds from the curve's start, kept inside the loop that repeats
    u32 m_finishedLoops = 0; // bit i set: loop i no longer repeats
    i32 m_currentLoop = 0;   // the loop that repeats, kEnvelopeNoLoop for none
    i32 m_keyIndex = 0;      // the last key before m_time (0 at the start)
};

// A keyed curve over time; TEnvelope<T> adds the constant and the key values.
//
// The curve is shared and read-only during play: any number of threads may
// advance their own states on it and sample it at once. Its data comes from
// files and mods, so playback never trusts it: a loop whose end is not after
// its start does not repeat (and is skipped when a current loop is chosen),
// key indices are kept within the keys present, and each kind of fault is
// logged once per envelope.
class Envelope
{
public:
    Envelope() = default;
    virtual ~Envelope() = default;
    Envelope(const Envelope&) = delete;
    Envelope& operator=(const Envelope&) = delete;

    // A new envelope of the same type holding a copy of all the data; null
    // (logged) when memory runs out. The caller owns it.
    virtual Envelope* Clone() const = 0;
    // Copies the interpolation type, constant mode, enabled flag, key times,
    // key flags and loops; typed envelopes also copy the constant and the key
    // values from an envelope of their own type. False when memory runs out.
    virtual bool CopyFrom(const Envelope& other);

    // Playback. None of these change the curve.

    // Time 0, key index 0, and the lowest unfinished loop becomes current.
    void Rewind(EnvelopeState& state) const;
    // Re-arms the loop named `name` (nothing when no loop has that name), or
    // every loop when `name` is null, then rewinds.
    void RestartLoop(EnvelopeState& state, const char* name) const;
    // Finishes the loop named `name` (nothing when no loop has that name) and
    // moves the current loop on past finished ones; a null `name` finishes
    // every loop. The state leaves a finished loop on the next advance past
    // its end.
    void FinishLoop(EnvelopeState& state, const char* name) const;
    // Index of the first loop named `text` (byte comparison; null and "" both
    // match only an unnamed loop), or -1.
    i32 FindLoop(const char* text) const;
    // Advances the state by `dt` seconds, wrapping it inside the current loop.
    // True when the curve has finished: there are no keys, or the time is past
    // the last key and no loop repeats.
    bool AdvanceTime(EnvelopeState& state, float dt) const;

    // The parameter u at which the one-dimensional cubic Bezier with control
    // times t0 .. t3 (seconds) reaches time x: a linear first guess refined by
    // at most four Newton steps; not clamped.
    static float SolveBezierTime(float t0, float t1, float t2, float t3, float x);

    // Seconds as key time: truncated, clamped to 0 .. 0xFFFFFFFF (NaN is 0).
    static u32 SecondsToKeyTime(float seconds);

    // The data, for loaders and editors. Key times must be strictly
    // increasing; loops must end after they start.
    Dynarray<u32>& KeyTimes() { return m_keyTimes; }
    const Dynarray<u32>& KeyTimes() const { return m_keyTimes; }
    // One byte per key for the editor; playback does not read them.
    Dynarray<u8>& KeyFlags() { return m_keyFlags; }
    const Dynarray<u8>& KeyFlags() const { return m_keyFlags; }
    DynarraySafe<EnvelopeLoop>& Loops() { return m_loops; }
    const DynarraySafe<EnvelopeLoop>& Loops() const { return m_loops; }
    // Appends a loop; false when memory runs out.
    bool AddLoop(u32 start, u32 end, const char* name);

    u32 GetInterpolationType() const { return m_interpolationType; }
    void SetInterpolationType(u32 type) { m_interpolationType = type; }
    u8 GetConstantMode() const { return m_constantMode; }
    void SetConstantMode(u8 mode) { m_constantMode = mode; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

protected:
    // Faults of the curve's data that playback works around, each logged once.
    enum Fault : u8
    {
        kFaultEmptyLoop = 1 << 0,
        kFaultBezierKeyCount = 1 << 1,
        kFaultKeyCountMismatch = 1 << 2,
    };
    // Whether `fault` is reported for the first time now; the caller logs it.
    bool FirstReport(Fault fault) const;

    // Appends a key time and its flags; false (logged) when the time is not
    // after the last key's, or when memory runs out.
    bool AppendKeyTime(u32 time, u8 flags);

    Dynarray<u32> m_keyTimes;
    Dynarray<u8> m_keyFlags;
    DynarraySafe<EnvelopeLoop> m_loops;
    u32 m_interpolationType = kEnvelopeInterpolationLinear;
    u8 m_constantMode = kEnvelopeConstantMultiply;
    bool m_enabled = true;

private:
    // Whether loop `index` exists and ends after it starts; logs the first
    // empty loop met.
    bool IsPlayableLoop(i32 index) const;
    // Moves the current loop forward from `from` past finished and empty loops.
    void SelectCurrentLoop(EnvelopeState& state, i32 from) const;
    // The key index after a wrap to key time x: the last key before x.
    i32 FindKeyBefore(u32 x) const;

    mutable std::atomic<u8> m_reportedFaults{0};
};
