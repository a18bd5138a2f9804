// The profiler's overlay: the commands the main thread posts each frame and
// their render-side steps (histories, selection, panels).
#include "core/math/Matrix.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCommands.h"
#include "core/profiler/ProfilerOverlayRenderer.h"

#include <cstdint>

namespace
{
// Panel geometry in panel pixels, (0, 0) at the panel's top-left corner.
constexpr float kPanelWidth = 210.0f;
constexpr float kPanelHeight = 80.0f;
constexpr i32 kPanelStepX = 210;
constexpr i32 kPanelStepY = 80;
constexpr i32 kFirstPanelInsetX = 211;
constexpr i32 kFirstPanelY = 1;
// The outline runs once round the panel and back along the title divider.
constexpr ProfilerPoint kOutline[] = {{0, 18}, {210, 18}, {210, 80}, {0, 80}, {0, 0}, {210, 0}, {210, 18}};
constexpr float kGraphBottom = 79.0f;
constexpr float kGraphZero = 78.0f;
constexpr float kGraphScale = 59.0f;
constexpr float kTextSize = 20.0f;
constexpr ProfilerPoint kNamePosition = {2, 1};
constexpr float kStatisticsRight = 208.0f;

constexpr ProfilerColor kBackgroundColor = {0, 0, 0, 0.5f};
constexpr ProfilerColor kOutlineColor = {0, 0, 1, 1};
constexpr ProfilerColor kGraphColor = {0, 1, 0, 1};
constexpr ProfilerColor kTextColor = {1, 1, 1, 1};

// The samples command carries every main-thread counter at most.
static_assert(sizeof(u64) + sizeof(u32) + kProfilerCounterCount * (sizeof(u32) + sizeof(float)) <=
              ProfilerCommandWriter::kCapacity);
} // namespace

void Profiler::PostCommand(ProfilerCommandKind kind, const u32* fields, u32 fieldCount)
{
    ProfilerCommandWriter writer;
    writer.WriteU64(static_cast<u64>(reinterpret_cast<uintptr_t>(this)));
    for (u32 field = 0; field < fieldCount; ++field)
        writer.WriteU32(fields[field]);
    if (m_renderer)
        m_renderer->PostTask(&Profiler::RunRenderTask, static_cast<u32>(kind), writer.Data(), writer.Size());
    else
        RunRenderTask(static_cast<u32>(kind), writer.Data(), writer.Size());
}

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
    PostMainSamples();

    if (m_renderer)
    {
        // Pixels to clip space, shifted by half a pixel so that pixel centres
        // fall on integer coordinates.
        Matrix halfPixel;
        halfPixel.LoadTranslation(-0.5f, -0.5f, 0.0f);
        Matrix pixels;
        pixels.LoadOrthoOffCenterLH(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f,
                                    1.0f);
        Matrix projection;
        projection.Mul(pixels, halfPixel);
        m_renderer->SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
    }

    const u32 size[2] = {width, height};
    PostCommand(ProfilerCommandKind::Draw, size, 2);
}

void Profiler::ReleaseFont()
{
    ProfilerOverlayFont* font = m_font.exchange(nullptr, std::memory_order_acq_rel);
    if (font && m_renderer)
        m_renderer->ReleaseFont(font);
}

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
        SampleRenderSideCounters();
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
            if (!reader.ReadU32(index) || !reader.ReadF32(value))
                return;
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
    m_histories[index].Push(sample, ProfilerGraphHeight(index, sample));
}

void Profiler::SampleRenderSideCounters()
{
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
        PushSample(index, counter.Value);
        if (info.Kind == ProfilerKind::PerFrame)
            counter.Value = 0.0f;
    }
}

void Profiler::DrawPanels(i32 width, i32 height)
{
    ProfilerOverlayFont* font = m_font.load(std::memory_order_acquire);
    if (!m_renderer || !font || !m_renderer->IsFontLoaded(font))
        return;

    // Panels fill columns from the top right corner downwards; a panel that
    // would reach below the screen starts a new column to the left.
    i32 x = width - kFirstPanelInsetX;
    i32 y = kFirstPanelY;
    bool first = true;
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        if (!IsSelected(index))
            continue;
        if (!first)
        {
            y += kPanelStepY;
            if (y + kPanelStepY > height)
            {
                x -= kPanelStepX;
                y = kFirstPanelY;
            }
        }
        first = false;
        if (x < 0)
            return;
        DrawPanel(index, static_cast<float>(x), static_cast<float>(y), font);
    }
}

void Profiler::DrawPanel(u32 index, float x, float y, ProfilerOverlayFont* font)
{
    m_renderer->FillRectangle(x, y, kPanelWidth, kPanelHeight, kBackgroundColor);

    constexpr u32 kOutlineCount = sizeof(kOutline) / sizeof(kOutline[0]);
    ProfilerPoint outline[kOutlineCount];
    for (u32 point = 0; point < kOutlineCount; ++point)
        outline[point] = {x + kOutline[point].X, y + kOutline[point].Y};
    m_renderer->DrawLineStrip(outline, kOutlineCount, kOutlineColor);

    // Oldest sample at the left, newest at the right.
    const ProfilerHistory& history = m_histories[index];
    ProfilerLine graph[ProfilerHistory::kSampleCount];
    for (u32 age = 0; age < ProfilerHistory::kSampleCount; ++age)
    {
        const float lineX = x + 1.0f + static_cast<float>(age);
        const float top = kGraphZero - kGraphScale * history.GetHeightFromOldest(age);
        graph[age] = {{lineX, y + kGraphBottom}, {lineX, y + top}};
    }
    m_renderer->DrawLines(graph, ProfilerHistory::kSampleCount, kGraphColor);

    const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
    m_renderer->DrawText(font, info.Name, x + kNamePosition.X, y + kNamePosition.Y, kTextSize, kTextColor);

    char statistics[128];
    FormatProfilerStatistics(index, history, statistics, sizeof(statistics));
    if (statistics[0] == '\0')
        return;
    const float textWidth = m_renderer->MeasureText(font, statistics, kTextSize);
    m_renderer->DrawText(font, statistics, x + kStatisticsRight - textWidth, y + kNamePosition.Y, kTextSize,
                         kTextColor);
}
