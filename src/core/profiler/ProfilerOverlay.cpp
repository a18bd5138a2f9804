// The profiler's overlay: the commands the main thread posts each frame and
// their render-side steps (histories, selection, panels).
#include "core/math/Matrix.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCommands.h"
#include "core/profiler/ProfilerOverlayRenderer.h"
#include "core/profiler/ProfilerPanelLayout.h"

#include <cstdint>

// The samples command carries every main-thread counter at most.
static_assert(sizeof(u64) + sizeof(u32) + kProfilerCounterCount * (sizeof(u32) + sizeof(float)) <=
              ProfilerCommandWriter::kCapacity);

// Packs this profiler's address and then the fields, in the order ExecuteCommand reads them back;
// a Draw command is 8 + 2 * 4 = 16 bytes. The address is needed because the task is a plain
// function pointer without an object.
void Profiler::PostCommand(ProfilerCommandKind kind, const u32* fields, u32 fieldCount)
{
    ProfilerCommandWriter writer;
    writer.WriteU64(static_cast<u64>(reinterpret_cast<uintptr_t>(this)));
    for (u32 field = 0; field < fieldCount; ++field)
        writer.WriteU32(fields[field]);
    // The writer is a local, which works because PostTask hands the task a copy of the payload.
    // Without a renderer the command runs at once on the calling thread, so selections and
    // histories still work.
    if (m_renderer)
        m_renderer->PostTask(&Profiler::RunRenderTask, static_cast<u32>(kind), writer.Data(), writer.Size());
    else
        RunRenderTask(static_cast<u32>(kind), writer.Data(), writer.Size());
}

// Sends the main thread's samples as a count followed by index and value pairs. It builds the
// payload itself because PostCommand takes only u32 fields. With all 88 counters the payload is 8
// + 4 + 88 * 8 = 716 bytes.
void Profiler::PostMainSamples()
{
    ProfilerSample samples[kProfilerCounterCount];
    const u32 count = SampleMainThreadCounters(samples, kProfilerCounterCount);

    ProfilerCommandWriter writer;
    writer.WriteU64(static_cast<u64>(reinterpret_cast<uintptr_t>(this)));
    writer.WriteU32(count);
    for (u32 sample = 0; sample < count; ++sample)
    {
        writer.WriteU32(samples[sample].Index);
        writer.WriteF32(samples[sample].Value);
    }
    const u32 kind = static_cast<u32>(ProfilerCommandKind::MainSamples);
    if (m_renderer)
        m_renderer->PostTask(&Profiler::RunRenderTask, kind, writer.Data(), writer.Size());
    else
        RunRenderTask(kind, writer.Data(), writer.Size());
}

void Profiler::DrawOverlay(u32 width, u32 height)
{
    // Posted before Draw, and tasks run in posting order, so the panels drawn for this frame
    // already include its main-thread samples.
    PostMainSamples();

    if (m_renderer)
    {
        // Pixels to clip space, shifted by half a pixel so that pixel centres
        // fall on integer coordinates: the device's pixel centres lie half way
        // between whole window coordinates, so coordinate 1 lands in the
        // middle of pixel 1 (a line drawn along it fills that pixel row).
        Matrix halfPixel;
        halfPixel.LoadTranslation(0.5f, 0.5f, 0.0f);
        Matrix pixels;
        // Passing the height as bottom and 0 as top makes y grow downwards, as the panel
        // coordinates expect.
        pixels.LoadOrthoOffCenterLH(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f,
                                    1.0f);
        Matrix projection;
        // The 0.5 is in pixels, so the shift has to act before the scaling to clip space, where
        // 0.5 would be a quarter of the window.
        projection.Mul(pixels, halfPixel);
        m_renderer->SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
    }

    const u32 size[2] = {width, height};
    PostCommand(ProfilerCommandKind::Draw, size, 2);
}

void Profiler::ReleaseFont()
{
    // Taking the pointer out in one step means a repeated call finds null and can't release the
    // font twice, and a later DrawPanels sees no font and returns.
    ProfilerOverlayFont* font = m_font.exchange(nullptr, std::memory_order_acq_rel);
    if (font && m_renderer)
        m_renderer->ReleaseFont(font);
}

// Reads the address first, which leaves the reader at the command's own fields for ExecuteCommand.
// The profiler must outlive its queued commands, since the address is used as it was posted.
void Profiler::RunRenderTask(u32 kind, const u8* payload, u32 size)
{
    ProfilerCommandReader reader(payload, size);
    u64 address = 0;
    if (!reader.ReadU64(address) || address == 0)
        return;
    Profiler* profiler = reinterpret_cast<Profiler*>(static_cast<uintptr_t>(address));
    profiler->ExecuteCommand(static_cast<ProfilerCommandKind>(kind), reader);
}

void Profiler::ExecuteCommand(ProfilerCommandKind kind, ProfilerCommandReader& reader)
{
    switch (kind)
    {
    case ProfilerCommandKind::Selection:
    {
        u32 bits[kMaskWords] = {};
        u32 op = 0;
        // The selection changes only if all four words could be read and the operation is in
        // range, so a short payload leaves it untouched.
        if (!reader.ReadU32(bits[0]) || !reader.ReadU32(bits[1]) || !reader.ReadU32(bits[2]) ||
            !reader.ReadU32(op) || op > static_cast<u32>(ProfilerSelectionOp::Toggle))
            return;
        ApplySelection(bits, static_cast<ProfilerSelectionOp>(op));
        return;
    }
    case ProfilerCommandKind::Draw:
    {
        u32 width = 0;
        u32 height = 0;
        if (!reader.ReadU32(width) || !reader.ReadU32(height))
            return;
        // The renderer's frame figures go into their counters before they
        // are sampled with the others.
        if (m_renderer)
            m_renderer->UpdateFrameStatistics();
        SampleRenderSideCounters();
        // Sizes are capped because a larger u32 would not fit the signed parameters: 0x80000000
        // becomes 0x7FFFFFFF instead of a negative width.
        DrawPanels(static_cast<i32>(width < 0x7FFFFFFFu ? width : 0x7FFFFFFFu),
                   static_cast<i32>(height < 0x7FFFFFFFu ? height : 0x7FFFFFFFu));
        return;
    }
    case ProfilerCommandKind::MainSamples:
    {
        u32 count = 0;
        if (!reader.ReadU32(count))
            return;
        for (u32 sample = 0; sample < count; ++sample)
        {
            u32 index = 0;
            float value = 0.0f;
            // If the payload ends early, the pairs already read stay pushed and the rest is
            // dropped.
            if (!reader.ReadU32(index) || !reader.ReadF32(value))
                return;
            // PushSample indexes the histories without a check, so the index has to be tested
            // here.
            if (IsValid(index))
                PushSample(index, value);
        }
        return;
    }
    case ProfilerCommandKind::ResetHistories:
        for (ProfilerHistory& history : m_histories)
            history.Reset();
        return;
    }
}

void Profiler::PushSample(u32 index, float sample)
{
    // The raw sample is stored beside its height, so for counter 0 the history holds milliseconds
    // while the height is that of the rate.
    m_histories[index].Push(sample, ProfilerGraphHeight(index, sample));
}

void Profiler::SampleRenderSideCounters()
{
    // Other threads write their counters under this lock, so reading a value and resetting it
    // can't lose an update in between.
    ScopedLock lock(&m_lock);
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
        if (info.Owner == ProfilerOwner::Main)
            continue;
        CounterState& counter = m_counters[index];
        if (info.Kind == ProfilerKind::Time)
        {
            counter.Value = Time::ToMilliseconds(counter.Accumulated);
            counter.Accumulated = Time::ZERO;
        }
        // Counters are pushed whether or not they are selected. The reset of per-frame counters
        // has to follow the push, or the sample would be 0.
        PushSample(index, counter.Value);
        if (info.Kind == ProfilerKind::PerFrame)
            counter.Value = 0.0f;
    }
}

void Profiler::DrawPanels(i32 width, i32 height)
{
    // Sampling has already run by now, so histories keep filling while the font is still loading.
    ProfilerOverlayFont* font = m_font.load(std::memory_order_acquire);
    if (!m_renderer || !font || !m_renderer->IsFontLoaded(font))
        return;

    u32 selected[kProfilerCounterCount];
    u32 selectedCount = 0;
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        if (IsSelected(index))
            selected[selectedCount++] = index;
    }
    ProfilerPanelPlace places[kProfilerCounterCount];
    // The selected indices are in ascending order and placed is at most selectedCount, so when
    // space runs out the counters with the highest indices get no panel.
    const u32 placed = PlaceProfilerPanels(width, height, selectedCount, places);
    if (placed == 0)
        return;

    for (u32 p = 0; p < placed; ++p)
    {
        const u32 index = selected[p];
        const ProfilerHistory& history = m_histories[index];
        // Panels are reused between frames, so each field is written anew. The array needs room
        // for all counters, as all may be selected and placed.
        ProfilerPanel& panel = m_panels[p];
        panel.X = static_cast<float>(places[p].X);
        panel.Y = static_cast<float>(places[p].Y);
        panel.CounterIndex = index;
        panel.Name = GetProfilerCounterInfo(index).Name;
        for (u32 age = 0; age < ProfilerHistory::kSampleCount; ++age)
            panel.Heights[age] = history.GetHeightFromOldest(age);
        FormatProfilerStatistics(index, history, panel.Statistics, sizeof(panel.Statistics));
    }
    m_renderer->DrawPanels(font, m_panels.get(), placed);
}
