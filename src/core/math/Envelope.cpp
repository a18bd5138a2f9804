/*
 * Advances playback positions along a keyed curve whose times are whole ticks. AdvanceTime adds to
 * a state's seconds, wraps them inside the current loop and leaves the key index from which typed
 * envelopes sample. Rewinding, restarting and finishing loops edit the state's finished bits and
 * then choose the current loop again. The curve is only read during playback, apart from an atomic
 * mask of faults already logged. The key searches rely on the ascending order that AppendKeyTime
 * enforces.
 */
#include "core/math/Envelope.h"

#include "core/log/GameConsole.h"

#include <cmath>

namespace
{
constexpr u32 kAllLoopsFinished = 0xFFFFFFFFu;

// Loops beyond the state's 32 bits cannot be finished or re-armed by name.
bool HasLoopBit(i32 index)
{
    return index >= 0 && index < kEnvelopeMaxLoops;
}

// The index must be 0 to 31, since shifting a 32-bit value by 32 or more is undefined; callers
// check it first.
u32 LoopBit(i32 index)
{
    return 1u << static_cast<u32>(index);
}
} // namespace

bool Envelope::CopyFrom(const Envelope& other)
{
    if (this == &other)
        return true;
    m_interpolationType = other.m_interpolationType;
    m_constantMode = other.m_constantMode;
    m_enabled = other.m_enabled;
    // The chain stops at the first failed copy and leaves the later arrays as they were, so after
    // false the envelope may hold a mixture.
    return m_keyTimes.Assign(other.m_keyTimes) && m_keyFlags.Assign(other.m_keyFlags) &&
           m_loops.Assign(other.m_loops);
}

void Envelope::Rewind(EnvelopeState& state) const
{
    state.m_time = 0.0f;
    state.m_keyIndex = 0;
    SelectCurrentLoop(state, 0);
}

void Envelope::RestartLoop(EnvelopeState& state, const char* name) const
{
    if (name == nullptr)
    {
        state.m_finishedLoops = 0;
    }
    else
    {
        const i32 index = FindLoop(name);
        if (HasLoopBit(index))
            state.m_finishedLoops &= ~LoopBit(index);
    }
    Rewind(state);
}

void Envelope::FinishLoop(EnvelopeState& state, const char* name) const
{
    if (name == nullptr)
    {
        state.m_finishedLoops = kAllLoopsFinished;
        state.m_currentLoop = kEnvelopeNoLoop;
        return;
    }
    const i32 index = FindLoop(name);
    if (HasLoopBit(index))
        state.m_finishedLoops |= LoopBit(index);
    // Starts from the current loop, so finishing a later loop leaves the current one in place.
    SelectCurrentLoop(state, state.m_currentLoop);
}

i32 Envelope::FindLoop(const char* text) const
{
    for (i32 i = 0; i < m_loops.Size(); ++i)
    {
        if (m_loops[i].m_name.Equals(text))
            return i;
    }
    return -1;
}

bool Envelope::AdvanceTime(EnvelopeState& state, float dt) const
{
    state.m_time += dt;
    u32 x = SecondsToKeyTime(state.m_time);
    const i32 count = m_keyTimes.Size();
    bool finished = count == 0 || m_keyTimes[count - 1] < x;

    bool wrapped = false;
    if (count > 0 && IsPlayableLoop(state.m_currentLoop))
    {
        finished = false;
        const EnvelopeLoop& loop = m_loops[state.m_currentLoop];
        if (x >= loop.m_end)
        {
            // For a loop of 1024 to 2048 and x = 2560, this gives 1024 + 1536 % 1024 = 1536, or
            // 1.5 s. The end tick itself wraps to the start.
            x = loop.m_start + (x - loop.m_start) % (loop.m_end - loop.m_start);
            state.m_time = static_cast<float>(x) * kEnvelopeSecondsPerTick;
            wrapped = true;
        }
    }

    if (wrapped)
    {
        // The wrap moved time backwards, while the walk below only goes forward, so the key is
        // searched afresh.
        state.m_keyIndex = FindKeyBefore(x);
    }
    else if (count > 0)
    {
        // A state handed over from another curve may hold an index beyond
        // these keys.
        i32 index = state.m_keyIndex;
        if (index < 0 || index >= count)
            index = 0;
        while (index + 1 < count && m_keyTimes[index + 1] < x)
            ++index;
        state.m_keyIndex = index;
    }
    return finished;
}

float Envelope::SolveBezierTime(float t0, float t1, float t2, float t3, float x)
{
    constexpr int kMaxNewtonSteps = 4;
    constexpr float kTolerance = 0.01f;
    const float e = t3 - 3.0f * t2 + 3.0f * t1 - t0;
    const float c = 3.0f * t2 - 6.0f * t1 + 3.0f * t0;
    const float b = 3.0f * t1 - 3.0f * t0;

    // Evenly spaced control times make the curve linear: for 0, 1, 2, 3 the guess x / 3 is already
    // exact and the loop stops at once.
    float u = (x - t0) / (t3 - t0);
    for (int step = 0; step < kMaxNewtonSteps; ++step)
    {
        const float g = ((e * u + c) * u + b) * u + t0 - x;
        if (std::fabs(g) <= kTolerance)
            break;
        const float d = (3.0f * e * u + 2.0f * c) * u + b;
        // A nearly flat slope would throw the next step far away, so the current guess stands.
        if (std::fabs(d) <= kTolerance)
            break;
        u -= g / d;
    }
    return u;
}

u32 Envelope::SecondsToKeyTime(float seconds)
{
    const float ticks = seconds * kEnvelopeTicksPerSecond;
    // Written as a negated comparison so that NaN is caught along with zero and negative times.
    if (!(ticks > 0.0f))
        return 0;
    // Converting a float of 2^32 or more to u32 is undefined, hence the clamp before the cast.
    if (ticks >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<u32>(ticks);
}

bool Envelope::AddLoop(u32 start, u32 end, const char* name)
{
    EnvelopeLoop loop;
    loop.m_start = start;
    loop.m_end = end;
    loop.m_name.Set(name);
    return m_loops.Add(loop) >= 0;
}

bool Envelope::FirstReport(Fault fault) const
{
    // The old mask comes back from the same atomic step that sets the bit, so of several threads
    // just one sees it clear.
    return (m_reportedFaults.fetch_or(fault, std::memory_order_relaxed) & fault) == 0;
}

bool Envelope::AppendKeyTime(u32 time, u8 flags)
{
    const i32 count = m_keyTimes.Size();
    if (count > 0 && time <= m_keyTimes[count - 1])
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "Envelope key time %u is not after the previous key's %u: key ignored", time,
            m_keyTimes[count - 1]);
        return false;
    }
    if (m_keyTimes.Add(time) < 0)
        return false;
    if (m_keyFlags.Add(flags) < 0)
    {
        // Takes the new time back out so that times and flags keep equal lengths.
        m_keyTimes.SetSize(count);
        return false;
    }
    return true;
}

bool Envelope::IsPlayableLoop(i32 index) const
{
    if (index < 0 || index >= m_loops.Size())
        return false;
    const EnvelopeLoop& loop = m_loops[index];
    // This also keeps AdvanceTime from taking a remainder by zero.
    if (loop.m_end > loop.m_start)
        return true;
    if (FirstReport(kFaultEmptyLoop))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral, "Envelope loop %d \"%s\" ends at %u, not after its start %u: it does not repeat",
            index, loop.m_name.c_str(), loop.m_end, loop.m_start);
    }
    return false;
}

void Envelope::SelectCurrentLoop(EnvelopeState& state, i32 from) const
{
    i32 index = from < 0 ? 0 : from;
    // An index past the last loop ends the search as well: with two loops, both finished, it stops
    // at 2, which IsPlayableLoop rejects.
    while (index < kEnvelopeNoLoop && ((state.m_finishedLoops & LoopBit(index)) != 0 ||
                                       (index < m_loops.Size() && !IsPlayableLoop(index))))
    {
        ++index;
    }
    state.m_currentLoop = index > kEnvelopeNoLoop ? kEnvelopeNoLoop : index;
}

i32 Envelope::FindKeyBefore(u32 x) const
{
    const i32 count = m_keyTimes.Size();
    if (count == 0 || m_keyTimes[0] >= x)
        return 0;
    if (x >= m_keyTimes[count - 1])
        return count - 1;
    // First key at or after x; keys 0 and count - 1 bound it.
    i32 low = 1;
    i32 high = count - 1;
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        // For keys 0, 100, 200, 300 and x = 250, low goes from 1 to 3 and the result is key 2.
        if (m_keyTimes[middle] < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}
