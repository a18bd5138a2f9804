#pragma once
#include "core/profiler/ProfilerCounters.h"
#include "core/profiler/ProfilerHistory.h"
#include "core/sync/CriticalSection.h"
#include "core/time/Time.h"
#include "platform/Types.h"

#include <atomic>
#include <memory>

class ProfilerOverlayRenderer;
class ProfilerOverlayFont;
class ProfilerCommandReader;
struct ProfilerPanel;
enum class ProfilerCommandKind : u32;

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

// The file the overlay draws its text with.
inline constexpr const char* kProfilerOverlayFontName = "okuda$l.ttf";

// The engine's fixed table of named counters (see ProfilerCounters.h): timing
// scopes, per-frame amounts and plain values, selected for display by a 96-bit
// mask that the engine configuration owns, and drawn by an overlay of one
// panel per selected counter.
//
// Threads: a counter is written by the thread that owns it (main or render);
// counters of other threads are written in kProfilerModeOtherThread under the
// profiler lock. The local selection mask is read by every thread without a
// lock and changes only through selection tasks on the render side. The
// histories belong to the render side. Counter indices are below
// kProfilerCounterCount; others are ignored.
//
// The render side runs as tasks posted through the installed
// ProfilerOverlayRenderer, in posting order. Without a renderer there is no
// render thread, and the tasks run at once on the posting thread.
class Profiler
{
public:
    using ClockFunction = Time (*)();
    static constexpr u32 kMaskWords = 3;

    // `now` reads the hardware clock; tests pass a stepped clock.
    explicit Profiler(ClockFunction now = &Time::Now);
    ~Profiler();
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    void SetClock(ClockFunction now) { m_now = now; }
    // The renderer's side of the overlay, or none. Installed at start-up
    // before the first EnableProfiler, and removed only after ReleaseFont.
    void SetOverlayRenderer(ProfilerOverlayRenderer* renderer) { m_renderer = renderer; }

    // Timing scopes. Nested scopes of one counter count once, from the
    // outermost Begin to the outermost End. A counter that is not selected
    // when its outermost scope opens is not timed (and the clock is not read).
    // In kProfilerModeOtherThread both ends of a scope take the profiler lock.
    void BeginCounter(u32 index, u32 mode = kProfilerModeOwnThread);
    void EndCounter(u32 index, u32 mode = kProfilerModeOwnThread);

    void SetCounterValue(u32 index, float value, u32 mode = kProfilerModeOwnThread);
    void AddCounterValue(u32 index, float value, u32 mode = kProfilerModeOwnThread);

    // Points the profiler at the configuration's selection mask (three u32
    // words, bit i selects counter i), or at none. A mask replaces the local
    // selection as a whole and zeroes every history. Main thread.
    void SetSelectionMask(u32* mask);
    // Selects (or deselects) every counter whose lower-cased name contains the
    // lower-cased label (at most 255 characters); a null label means every
    // counter, so does "". Changes the configuration's mask at once and the
    // local one through the render side. The first call requests the overlay
    // font. Nothing happens while no mask is set. Main thread (script binding).
    void EnableProfiler(const char* label, bool enable);
    void DisableProfiler(const char* label) { EnableProfiler(label, false); }
    // Applies a selection operation to the local mask. Render side.
    void ApplySelection(const u32 bits[kMaskWords], ProfilerSelectionOp op);

    // Frame sampling and the overlay, once per frame with the client size in
    // pixels: samples the main-thread counters, posts their samples, sets the
    // overlay's pixel projection and posts the draw. Main thread.
    void DrawOverlay(u32 width, u32 height);
    // Releases the overlay font (engine close, after the render thread's last
    // draw). The next EnableProfiler requests it again.
    void ReleaseFont();

    // The renderer's end-of-frame allocation figures (MemGetLastFrameStats:
    // count in the low 32 bits, bytes in the high 32 bits) as the counters
    // "Alloc.Count", "Alloc.Size", "Alloc.Size.KB" and "Alloc.Size.MB". Render
    // thread.
    void SetMemoryFrameStats(u64 lastFrameStats);

    bool IsSelected(u32 index) const;
    float GetCounterValue(u32 index) const;
    // Time accumulated by the counter's scopes since its last sample.
    Time GetAccumulatedTime(u32 index) const;
    u32 GetDepth(u32 index) const;
    // Render side.
    const ProfilerHistory& GetHistory(u32 index) const;
    bool HasFont() const { return m_font.load(std::memory_order_acquire) != nullptr; }

    // Frame sampling of the main-thread counters, main thread, once per frame:
    // every time counter turns its accumulated time into milliseconds (its
    // value) and restarts from zero; the selected counters' values go to `out`
    // (up to `capacity`, in index order); per-frame counters then reset to 0.
    // Answers the number of samples written.
    u32 SampleMainThreadCounters(ProfilerSample* out, u32 capacity);

    // The render task of every profiler command: `kind` is a
    // ProfilerCommandKind, the payload as ProfilerCommands.h lays it out.
    // Payloads that are short or name no profiler are ignored.
    static void RunRenderTask(u32 kind, const u8* payload, u32 size);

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

    // Posts a command for the render side; fields follow the profiler address.
    void PostCommand(ProfilerCommandKind kind, const u32* fields, u32 fieldCount);
    void PostMainSamples();
    void ExecuteCommand(ProfilerCommandKind kind, ProfilerCommandReader& reader);

    // Render side.
    void PushSample(u32 index, float sample);
    void SampleRenderSideCounters();
    // Places a panel for every selected counter and hands them to the
    // renderer; nothing without a loaded font or a panel placed.
    void DrawPanels(i32 width, i32 height);

    CounterState m_counters[kProfilerCounterCount];
    u32* m_selectionMask = nullptr;
    std::atomic<u32> m_localMask[kMaskWords] = {};
    std::atomic<ProfilerOverlayFont*> m_font = nullptr;
    ProfilerOverlayRenderer* m_renderer = nullptr;
    ClockFunction m_now;
    CriticalSection m_lock;
    ProfilerHistory m_histories[kProfilerCounterCount];
    // Render side: the panels of the frame being drawn, made once so that
    // drawing allocates nothing.
    std::unique_ptr<ProfilerPanel[]> m_panels;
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
