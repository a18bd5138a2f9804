// UI setter commands against the plain alternative: the main thread sets
// 100,000 properties on an element (position, rotation, linear colour and
// blend mode in turn) and waits until they have been applied on the render
// thread. Ours posts each as an element command through the render task
// stream and flushes with waiting; the baseline writes the same records
// (kind, element, payload) into a std::vector<std::byte> and reads them back
// on the same thread, applying each to a render state the same way (the
// local matrix rebuilt for position and rotation). Both run interleaved in
// the same iterations (see BenchRatio.h); "speedup" = baseline time / ours.
//
// Both sides end on the same values; a lost or misread command fails the
// benchmark.
#include "BenchRatio.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderThread.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
constexpr u32 kCommands = 100'000;

Vector Nth(u32 i)
{
    const float f = static_cast<float>(i);
    return Vector(f, f * 0.5f, 0.0f, 1.0f);
}

void PostOurs(UIElement& element)
{
    for (u32 i = 0; i < kCommands; ++i)
    {
        switch (i & 3)
        {
        case 0:
            element.SetPosition(Nth(i));
            break;
        case 1:
            element.SetRotation(static_cast<float>(i));
            break;
        case 2:
            element.SetLinearColor(Nth(i));
            break;
        default:
            element.SetBlendMode(i & 7);
            break;
        }
    }
    RenderTaskStream::FlushTasks(true);
}

class PlainRecords
{
public:
    template <typename T> void Put(const T& value)
    {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        std::memcpy(m_bytes.data() + at, &value, sizeof(T));
    }
    template <typename T> T Take()
    {
        T value;
        std::memcpy(&value, m_bytes.data() + m_read, sizeof(T));
        m_read += sizeof(T);
        return value;
    }
    bool AtEnd() const { return m_read == m_bytes.size(); }
    void Clear()
    {
        m_bytes.clear();
        m_read = 0;
    }

private:
    std::vector<std::byte> m_bytes;
    size_t m_read = 0;
};

void RunBaseline(PlainRecords& records, const UIElement* element, UIElementRenderState& render)
{
    records.Clear();
    for (u32 i = 0; i < kCommands; ++i)
    {
        const u32 kind = (i & 3) == 0   ? kUICommandPosition
                         : (i & 3) == 1 ? kUICommandRotation
                         : (i & 3) == 2 ? kUICommandColor
                                        : kUICommandBlendMode;
        records.Put(kind);
        records.Put(element);
        if (kind == kUICommandPosition || kind == kUICommandColor)
            records.Put(Nth(i));
        else if (kind == kUICommandRotation)
            records.Put(Vector(0.0f, 0.0f, static_cast<float>(i), 0.0f));
        else
            records.Put(i & 7);
    }
    while (!records.AtEnd())
    {
        const u32 kind = records.Take<u32>();
        (void)records.Take<const UIElement*>();
        switch (kind)
        {
        case kUICommandPosition:
            render.position = records.Take<Vector>();
            render.localMatrix.LoadComplexTransformation(render.position, render.rotation, render.scale);
            break;
        case kUICommandRotation:
            render.rotation = records.Take<Vector>();
            render.localMatrix.LoadComplexTransformation(render.position, render.rotation, render.scale);
            break;
        case kUICommandColor:
            render.color = records.Take<Vector>();
            break;
        default:
            render.blendMode = records.Take<i32>();
            break;
        }
    }
}

void BM_UISetterCommands(benchmark::State& state)
{
    RenderThread& thread = GetRenderThread();
    thread.Begin();
    const u64 misreadAtStart = RenderTaskStream::GetMisreadTaskCount();
    {
        UIElement element;
        PlainRecords records;
        UIElementRenderState plain;
        InterleavedRatio ratio;
        ratio.Run(
            state, [&] { PostOurs(element); }, [&] { RunBaseline(records, &element, plain); });
        const UIElementRenderState& ours = element.RenderState();
        if (RenderTaskStream::GetMisreadTaskCount() != misreadAtStart || !(ours.position == plain.position) ||
            !(ours.rotation == plain.rotation) || !(ours.color == plain.color) ||
            ours.blendMode != plain.blendMode)
            state.SkipWithError("the commands did not arrive as the plain records did");
    }
    thread.Stop();
}
BENCHMARK(BM_UISetterCommands)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

BENCHMARK_MAIN();
