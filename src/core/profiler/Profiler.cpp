/*
 * Records timings and values per counter and works with two selection masks: the configuration's,
 * edited directly by EnableProfiler, and a local atomic one that decides what is timed and
 * sampled. Changes to the local mask are posted as commands and made by ApplySelection on the
 * render side. BeginCounter and EndCounter feed an accumulator, which SampleMainThreadCounters
 * turns into milliseconds for the main thread's time counters.
 */
#include "core/profiler/Profiler.h"

#include "core/profiler/ProfilerCommands.h"
#include "core/profiler/ProfilerOverlayRenderer.h"

#include <cctype>
#include <cstring>

namespace
{
constexpr size_t kMaxLabelLength = 255;

// `capacity` must be at least 1; longer text is cut to capacity - 1 characters. The cast to
// unsigned char matters because tolower is undefined for negative values other than EOF.
void ToLowerCopy(const char* text, char* out, size_t capacity)
{
    size_t i = 0;
    for (; text[i] != '\0' && i + 1 < capacity; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    out[i] = '\0';
}
} // namespace

Profiler::Profiler(ClockFunction now)
    : m_now(now ? now : &Time::Now), m_panels(std::make_unique<ProfilerPanel[]>(kProfilerCounterCount))
{
}

// Defined here because the header only forward-declares ProfilerPanel, and destroying the panel
// array needs the complete type.
Profiler::~Profiler() = default;

Profiler& GetProfiler()
{
    static Profiler profiler;
    return profiler;
}

bool Profiler::IsSelected(u32 index) const
{
    if (!IsValid(index))
        return false;
    // Counter 37 is bit 5 of word 1 (37 / 32 = 1, 37 % 32 = 5).
    return (m_localMask[index / 32].load(std::memory_order_relaxed) >> (index % 32)) & 1u;
}

void Profiler::BeginCounter(u32 index, u32 mode)
{
    if (!IsValid(index))
        return;
    // A scope that other threads may open at once (the resource load routine
    // runs on the resource worker and on callers) keeps its depth under the
    // lock; scopes then nest across those threads.
    ScopedLock lock(mode == kProfilerModeOtherThread ? &m_lock : nullptr);
    CounterState& counter = m_counters[index];
    // Depth is counted even while the counter is not selected, so one selected in mid-scope waits
    // for the next outermost Begin instead of timing a partial scope.
    if (counter.Depth++ == 0 && IsSelected(index))
    {
        counter.Timing = true;
        counter.ScopeStart = m_now();
    }
}

void Profiler::EndCounter(u32 index, u32 mode)
{
    if (!IsValid(index))
        return;
    ScopedLock lock(mode == kProfilerModeOtherThread ? &m_lock : nullptr);
    CounterState& counter = m_counters[index];
    if (counter.Depth == 0)
        return; // an End without its Begin must not wrap the depth
    // Timing decides here, not the current selection, so a scope deselected while open still adds
    // its span. With Begins at times 10 and 12 and Ends at 20 and 25, only the last End adds: 25 -
    // 10 = 15.
    if (--counter.Depth != 0 || !counter.Timing)
        return;
    counter.Timing = false;
    counter.Accumulated += m_now() - counter.ScopeStart;
}

void Profiler::SetCounterValue(u32 index, float value, u32 mode)
{
    if (!IsValid(index))
        return;
    if (mode != kProfilerModeOtherThread)
    {
        m_counters[index].Value = value;
        return;
    }
    if (!IsSelected(index))
        return;
    ScopedLock lock(&m_lock);
    m_counters[index].Value = value;
}

void Profiler::AddCounterValue(u32 index, float value, u32 mode)
{
    if (!IsValid(index))
        return;
    if (mode != kProfilerModeOtherThread)
    {
        m_counters[index].Value += value;
        return;
    }
    if (!IsSelected(index))
        return;
    ScopedLock lock(&m_lock);
    m_counters[index].Value += value;
}

void Profiler::SetSelectionMask(u32* mask)
{
    // The pointer is kept and EnableProfiler writes through it later, so the mask must stay alive
    // until it is replaced. A null mask leaves the local selection as it was.
    m_selectionMask = mask;
    if (!mask)
        return;
    const u32 replace[kMaskWords + 1] = {mask[0], mask[1], mask[2],
                                         static_cast<u32>(ProfilerSelectionOp::Replace)};
    PostCommand(ProfilerCommandKind::Selection, replace, kMaskWords + 1);
    PostCommand(ProfilerCommandKind::ResetHistories, nullptr, 0);
}

void Profiler::ApplySelection(const u32 bits[kMaskWords], ProfilerSelectionOp op)
{
    for (u32 word = 0; word < kMaskWords; ++word)
    {
        std::atomic<u32>& local = m_localMask[word];
        switch (op)
        {
        case ProfilerSelectionOp::Set:
            local.fetch_or(bits[word], std::memory_order_relaxed);
            break;
        case ProfilerSelectionOp::Clear:
            local.fetch_and(~bits[word], std::memory_order_relaxed);
            break;
        case ProfilerSelectionOp::Replace:
            local.store(bits[word], std::memory_order_relaxed);
            break;
        case ProfilerSelectionOp::Toggle:
            local.fetch_xor(bits[word], std::memory_order_relaxed);
            break;
        }
    }
}

void Profiler::EnableProfiler(const char* label, bool enable)
{
    if (!m_selectionMask)
        return;

    if (!m_font.load(std::memory_order_acquire) && m_renderer)
        m_font.store(m_renderer->RequestFont(kProfilerOverlayFontName), std::memory_order_release);

    u32 bits[kMaskWords] = {};
    if (!label)
    {
        for (u32 index = 0; index < kProfilerCounterCount; ++index)
            bits[index / 32] |= 1u << (index % 32);
    }
    else
    {
        char wanted[kMaxLabelLength + 1];
        ToLowerCopy(label, wanted, sizeof(wanted));
        // A label "SIZE" becomes "size" and is found in "alloc.size.kb"; an empty label is found
        // in every name.
        for (u32 index = 0; index < kProfilerCounterCount; ++index)
        {
            char name[64];
            ToLowerCopy(GetProfilerCounterInfo(index).Name, name, sizeof(name));
            if (std::strstr(name, wanted))
                bits[index / 32] |= 1u << (index % 32);
        }
    }

    for (u32 word = 0; word < kMaskWords; ++word)
    {
        if (enable)
            m_selectionMask[word] |= bits[word];
        else
            m_selectionMask[word] &= ~bits[word];
    }
    // Only the matched bits are sent, as Set or Clear instead of Replace, so the other local bits
    // survive even where they differ from the configuration's.
    const ProfilerSelectionOp op = enable ? ProfilerSelectionOp::Set : ProfilerSelectionOp::Clear;
    const u32 fields[kMaskWords + 1] = {bits[0], bits[1], bits[2], static_cast<u32>(op)};
    PostCommand(ProfilerCommandKind::Selection, fields, kMaskWords + 1);
}

float Profiler::GetCounterValue(u32 index) const
{
    return IsValid(index) ? m_counters[index].Value : 0.0f;
}

Time Profiler::GetAccumulatedTime(u32 index) const
{
    return IsValid(index) ? m_counters[index].Accumulated : Time::ZERO;
}

u32 Profiler::GetDepth(u32 index) const
{
    return IsValid(index) ? m_counters[index].Depth : 0;
}

const ProfilerHistory& Profiler::GetHistory(u32 index) const
{
    // The returned reference must refer to something, so an invalid index gets the history of
    // counter 0.
    return m_histories[IsValid(index) ? index : 0];
}

void Profiler::SetMemoryFrameStats(u64 lastFrameStats)
{
    // For 0x0010000000000003 the count is 3 and the bytes are 0x00100000 = 1048576, shown as 1024
    // KB and 1 MB.
    const float count = static_cast<float>(static_cast<u32>(lastFrameStats));
    const float bytes = static_cast<float>(static_cast<u32>(lastFrameStats >> 32));
    SetCounterValue(kCounterAllocCount, count);
    SetCounterValue(kCounterAllocSize, bytes);
    SetCounterValue(kCounterAllocSizeKB, bytes / 1024.0f);
    SetCounterValue(kCounterAllocSizeMB, bytes / 1048576.0f);
}

u32 Profiler::SampleMainThreadCounters(ProfilerSample* out, u32 capacity)
{
    u32 written = 0;
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
        if (info.Owner != ProfilerOwner::Main)
            continue;
        CounterState& counter = m_counters[index];
        // Accumulated time is converted and cleared even if the counter is not selected or `out`
        // is full, so time from earlier frames never piles up. A scope still open adds nothing
        // until its outermost End, so its whole span lands in a later sample.
        if (info.Kind == ProfilerKind::Time)
        {
            counter.Value = Time::ToMilliseconds(counter.Accumulated);
            counter.Accumulated = Time::ZERO;
        }
        if (IsSelected(index) && out && written < capacity)
            out[written++] = {index, counter.Value};
        // The reset must follow the copy into `out`, or the sample would read 0.
        if (info.Kind == ProfilerKind::PerFrame)
            counter.Value = 0.0f;
    }
    return written;
}
