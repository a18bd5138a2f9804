// The effect update pass against a plain loop doing the same arithmetic.
// 500 effect contexts of 6 elements each, every element with keyed
// position, rotation and colour envelopes inside a loop, are updated once
// per iteration through SFXContext::Update (1/60 s), and a plain loop over
// the same element definitions advances its own copies of the envelope
// states, samples position, rotation, scale and pivot, builds the element
// matrix and grows a box around the element's unit box under it, as the
// pass does. "speedup" = plain loop / our pass (above 1: ours is faster).
#include "BenchRatio.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "rendercore/RenderTaskStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <new>
#include <vector>

namespace
{
constexpr u32 kContexts = 500;
constexpr u32 kElements = 6;
constexpr float kStep = 1.0f / 60.0f;

// An element with the base context: only the common envelopes run.
class BenchElement final : public SFXElementDefinition
{
public:
    SFXElementContext* CreateContext() const override { return new (std::nothrow) SFXElementContext(); }
};

BenchElement* KeyedElement(u32 index)
{
    auto* element = new BenchElement();
    const float shift = static_cast<float>(index);
    for (u32 key = 0; key < 4; ++key)
    {
        const float k = static_cast<float>(key);
        element->EditPosition().AddKey(key * 512, Vector(shift + k, k * 0.5f, -k, 0.0f));
        element->EditRotation().AddKey(key * 512, Vector(k * 30.0f, k * 15.0f + shift, 0.0f, 0.0f));
    }
    element->EditColor().AddKey(0, HDRColor(255, 200, 100, 255, 1.0f));
    element->EditColor().AddKey(1024, HDRColor(100, 200, 255, 128, 2.0f));
    element->EditPosition().AddLoop(0, 1536, "Loop");
    element->EditRotation().AddLoop(0, 1536, "Loop");
    element->EditColor().AddLoop(0, 1024, "Loop");
    return element;
}

void Extend(BoundingBox4& box, const Vector& p)
{
    box.min = Vector(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z), 1.0f);
    box.max = Vector(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z), 1.0f);
}

class EffectSet
{
public:
    EffectSet()
    {
        RenderTaskStream::StartThread();
        for (u32 i = 0; i < kElements; ++i)
            m_definition.AddElement(KeyedElement(i));
        m_definition.ValidateElements(true);
        for (u32 i = 0; i < kContexts; ++i)
        {
            auto* context = new SFXContext(0, nullptr, nullptr, 0, false);
            Matrix place = Matrix::ONE;
            place.rows[3] =
                Vector(static_cast<float>(i % 25) * 4.0f, 0.0f, static_cast<float>(i / 25) * 4.0f, 1.0f);
            context->BuildElementContexts(&m_definition, place, false, 0);
            context->PostStart(1, 0);
            m_contexts.push_back(context);
        }
        // Once the render thread is idle, this thread may act for it.
        RenderTaskStream::FlushTasks(true);
        m_states.resize(kContexts * kElements * kSFXSlotCount);
    }
    ~EffectSet()
    {
        for (SFXContext* context : m_contexts)
            context->Destroy();
        RenderTaskStream::FlushTasks(true);
        RenderTaskStream::StopThread();
    }

    void Ours()
    {
        const Time now = Time::FromSeconds(1.0);
        for (SFXContext* context : m_contexts)
            context->Update(now, kStep, now, kStep, now, kStep);
    }

    void Plain()
    {
        EnvelopeState* states = m_states.data();
        for (u32 c = 0; c < kContexts; ++c)
        {
            BoundingBox4 bounds{Vector(3e38f, 3e38f, 3e38f, 1.0f), Vector(-3e38f, -3e38f, -3e38f, 1.0f)};
            for (u32 e = 0; e < kElements; ++e, states += kSFXSlotCount)
            {
                const SFXElementDefinition& element = *m_definition.GetElement(static_cast<i32>(e));
                for (const SFXAnimatedEnvelope& pair : element.GetAnimatedEnvelopes())
                    pair.envelope->AdvanceTime(states[pair.slot], kStep);
                Vector position;
                Vector rotation;
                Vector scale;
                Vector pivot;
                element.GetPosition().Sample(states[kSFXSlotPosition], position);
                element.GetRotation().Sample(states[kSFXSlotRotation], rotation);
                element.GetScale().Sample(states[kSFXSlotScale], scale);
                element.GetPivotEnvelope().Sample(states[kSFXSlotPivot], pivot);
                Matrix transform;
                transform.LoadComplexTransformation(position, rotation, scale);
                Matrix pivotTranslation;
                pivotTranslation.LoadTranslation(pivot);
                Matrix matrix;
                matrix.Mul(transform, pivotTranslation);
                for (u32 corner = 0; corner < 8; ++corner)
                {
                    const float x = (corner & 1) != 0 ? 1.0f : -1.0f;
                    const float y = (corner & 2) != 0 ? 1.0f : -1.0f;
                    const float z = (corner & 4) != 0 ? 1.0f : -1.0f;
                    Extend(bounds, Vector(x * matrix.rows[0].x + y * matrix.rows[1].x + z * matrix.rows[2].x +
                                              matrix.rows[3].x,
                                          x * matrix.rows[0].y + y * matrix.rows[1].y + z * matrix.rows[2].y +
                                              matrix.rows[3].y,
                                          x * matrix.rows[0].z + y * matrix.rows[1].z + z * matrix.rows[2].z +
                                              matrix.rows[3].z,
                                          1.0f));
                }
            }
            benchmark::DoNotOptimize(bounds);
        }
    }

private:
    SFXDefinition m_definition;
    std::vector<SFXContext*> m_contexts;
    std::vector<EnvelopeState> m_states;
};

void BM_SFXContextUpdate(benchmark::State& state)
{
    EffectSet effects;
    InterleavedRatio ratio;
    ratio.Run(
        state, [&] { effects.Ours(); }, [&] { effects.Plain(); });
}
BENCHMARK(BM_SFXContextUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
