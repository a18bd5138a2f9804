#pragma once
#include "core/profiler/ProfilerCounters.h"
#include "core/sync/CriticalSection.h"
#include "core/time/Time.h"
#include "platform/Types.h"

// Write mode of the counter operations: kProfilerModeOtherThread is passed by
// threads other than the main and the render thread; their writes take the
// profiler lock and are dropped while the counter is not selected.
inline constexpr u32 kProfilerModeOwnThread = 0;
inline constexpr u32 kProfilerModeOtherThread = 2;

// Operations on the selection mask (the same codes travel to the render side).
enum class ProfilerSelectionOp : u32
{
    Set = 0,
    Clear = 1,
    Replace = 2,
    Toggle = 3,
};

// One frame sample of a counter, as handed to the overlay.
struct ProfilerSample
{
    u32 Index;
    float Value;
};

// The engine's fixed table of named counters (see ProfilerCounters.h): timing
// scopes, per-frame amounts and plain values, selected for display by a 96-bit
// mask that the engine configuration owns.
//
// Threads: a counter is written by the thread that owns it (main or render);
// counters of other threads are written in kProfilerModeOtherThread under the
// profiler lock. The local selection mask is read by every thread without a
// lock. Counter indices are below kProfilerCounterCount; others are ignored.
class Profiler
{
public:
    using ClockFunction = Time (*)();
    static constexpr u32 kMaskWords = 3;

    // `now` reads the hardware clock; tests pass a stepped clock.
    explicit Profiler(ClockFunction now = &Time::Now);
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    void SetClock(ClockFunction now) { m_now = now; }

    // Timing scopes. Nested scopes of one counter count once, from the
    // outermost Begin to the outermost End. A counter that is not selected
    // when its outermost scope opens is not timed (and the clock is not read).
    void BeginCounter(u32 index);
    void EndCounter(u32 index, u32 mode = kProfilerModeOwnThread);

    void SetCounterValue(u32 index, float value, u32 mode = kProfilerModeOwnThread);
    void AddCounterValue(u32 index, float value, u32 mode = kProfilerModeOwnThread);

    // Points the profiler at the configuration's selection mask (three u32
    // words, bit i selects counter i), or at none. The local mask takes the
    // whole mask at once. Main thread.
    void SetSelectionMask(u32* mask);
    // Selects (or deselects) every counter whose lower-cased name contains the
    // lower-cased label (at most 255 characters); a null label means every
    // counter, so does "". Changes the configuration's mask and the local one.
    // Nothing happens while no mask is set. Main thread (script binding).
    void EnableProfiler(const char* label, bool enable);
    void DisableProfiler(const char* label) { EnableProfiler(label, false); }
    // Applies a selection operation to the local mask.
    void ApplySelection(const u32 bits[kMaskWords], ProfilerSelectionOp op);

    bool IsSelected(u32 index) const;
    float GetCounterValue(u32 index) const;
    // Time accumulated by the counter's scopes since its last sample.
    Time GetAccumulatedTime(u32 index) const;
    u32 GetDepth(u32 index) const;

    // Frame sampling of the main-thread counters, main thread, once per frame:
    // every time counter turns its accumulated time into milliseconds (its
    // value) and restarts from zero; the selected counters' values go to `out`
    // (up to `capacity`, in index order); per-frame counters then reset to 0.
    // Answers the number of samples written.
    u32 SampleMainThreadCounters(ProfilerSample* out, u32 capacity);

private:
    struct CounterState
    {
        u32 Depth = 0;
        bool Timing = false;
        Time ScopeStart;
        Time Accumulated;
        float Value = 0.0f;
    };

    static bool IsValid(u32 index) { return index < kProfilerCounterCount; }

    CounterState m_counters[kProfilerCounterCount];
    u32* m_selectionMask = nullptr;
    u32 m_localMask[kMaskWords] = {};
    ClockFunction m_now;
    CriticalSection m_lock;
};

// The engine's one profiler.
Profiler& GetProfiler();

// Times its own lifetime on one counter.
class ProfilerScope
{
public:
    ProfilerScope(Profiler& profiler, u32 index) : m_profiler(profiler), m_index(index)
    {
        m_profiler.BeginCounter(m_index);
    }
    ~ProfilerScope() { m_profiler.EndCounter(m_index); }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    Profiler& m_profiler;
    u32 m_index;
};
