#include "core/profiler/Profiler.h"

#include <cctype>
#include <cstring>

namespace
{
constexpr size_t kMaxLabelLength = 255;

void ToLowerCopy(const char* text, char* out, size_t capacity)
{
    size_t i = 0;
    for (; text[i] != '\0' && i + 1 < capacity; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    out[i] = '\0';
}
} // namespace

Profiler::Profiler(ClockFunction now) : m_now(now ? now : &Time::Now) {}

Profiler& GetProfiler()
{
    static Profiler profiler;
    return profiler;
}

bool Profiler::IsSelected(u32 index) const
{
    if (!IsValid(index))
        return false;
    return (m_localMask[index / 32] >> (index % 32)) & 1u;
}

void Profiler::BeginCounter(u32 index)
{
    if (!IsValid(index))
        return;
    CounterState& counter = m_counters[index];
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
    CounterState& counter = m_counters[index];
    if (counter.Depth == 0)
        return; // an End without its Begin must not wrap the depth
    if (--counter.Depth != 0 || !counter.Timing)
        return;
    counter.Timing = false;
    const Time elapsed = m_now() - counter.ScopeStart;
    if (mode == kProfilerModeOtherThread)
    {
        ScopedLock lock(&m_lock);
        counter.Accumulated += elapsed;
    }
    else
    {
        counter.Accumulated += elapsed;
    }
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
    m_selectionMask = mask;
    if (mask)
        ApplySelection(mask, ProfilerSelectionOp::Replace);
}

void Profiler::ApplySelection(const u32 bits[kMaskWords], ProfilerSelectionOp op)
{
    for (u32 word = 0; word < kMaskWords; ++word)
    {
        switch (op)
        {
        case ProfilerSelectionOp::Set:
            m_localMask[word] |= bits[word];
            break;
        case ProfilerSelectionOp::Clear:
            m_localMask[word] &= ~bits[word];
            break;
        case ProfilerSelectionOp::Replace:
            m_localMask[word] = bits[word];
            break;
        case ProfilerSelectionOp::Toggle:
            m_localMask[word] ^= bits[word];
            break;
        }
    }
}

void Profiler::EnableProfiler(const char* label, bool enable)
{
    if (!m_selectionMask)
        return;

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
    ApplySelection(bits, enable ? ProfilerSelectionOp::Set : ProfilerSelectionOp::Clear);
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

u32 Profiler::SampleMainThreadCounters(ProfilerSample* out, u32 capacity)
{
    u32 written = 0;
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
        if (info.Owner != ProfilerOwner::Main)
            continue;
        CounterState& counter = m_counters[index];
        if (info.Kind == ProfilerKind::Time)
        {
            counter.Value = Time::ToMilliseconds(counter.Accumulated);
            counter.Accumulated = Time::ZERO;
        }
        if (IsSelected(index) && out && written < capacity)
            out[written++] = {index, counter.Value};
        if (info.Kind == ProfilerKind::PerFrame)
            counter.Value = 0.0f;
    }
    return written;
}
