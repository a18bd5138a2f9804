// The effect context's render-thread side: the command handler, the root
// list of updated contexts, the per-frame update and the hand-over of the
// bounds.
#include "core/profiler/Profiler.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "renderer/RenderFrontEnd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// The profiler's "SFXTime" counter: the per-frame pass over every effect.
constexpr u32 kEffectUpdateCounter = 16;
// A context not drawn for more frames than this stops updating when its
// template asks for it (render flag 0x10).
constexpr u32 kOffscreenFrames = 3;
// The bounds handed to the main thread are grown by this much.
constexpr float kBoundsMargin = 0.01f;

// The root list: render thread only, so it has no lock.
SFXContext* s_rootHead = nullptr;
// Head and tail are both null exactly when the list is empty. Register and Unregister must keep
// them and the count in step.
SFXContext* s_rootTail = nullptr;
u32 s_rootCount = 0;

// A name of `length` bytes and its zero read in place; null when the payload
// holds fewer bytes (the reader is then overrun and the command is dropped).
const char* ReadName(RenderTaskReader& reader, u32 bytesWithZero)
{
    // Zero bytes means no name was sent. It also catches a length of 0xFFFFFFFF, for which the
    // caller's `length + 1` wraps to 0.
    if (bytesWithZero == 0)
        return nullptr;
    // The cursor is taken before Skip moves past the name. The last byte is looked at only if Skip
    // succeeded: for "abc" with 4 bytes, name[3] must be 0. The result points into the payload, so
    // it must not be kept beyond the command.
    const char* name = reinterpret_cast<const char*>(reader.GetCursor());
    if (!reader.Skip(bytesWithZero) || name[bytesWithZero - 1] != 0)
        return nullptr;
    return name;
}

bool SameName(const char* description, const char* name)
{
    // A missing name matches nothing, not even another missing name, and strcmp never receives
    // null.
    return description != nullptr && name != nullptr && std::strcmp(description, name) == 0;
}

BoundingBox4 EmptyBox()
{
    // The box starts inside out, with min above max, so the first point passed to Extend becomes
    // both corners. Until then it is not a usable box.
    return BoundingBox4{Vector(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX),
                        Vector(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX)};
}

void Extend(BoundingBox4& box, const Vector& point)
{
    box.min = Vector(std::min(box.min.x, point.x), std::min(box.min.y, point.y), std::min(box.min.z, point.z),
                     std::min(box.min.w, point.w));
    box.max = Vector(std::max(box.max.x, point.x), std::max(box.max.y, point.y), std::max(box.max.z, point.z),
                     std::max(box.max.w, point.w));
}

// The box of the eight corners of `box` under `m`.
BoundingBox4 TransformedBox(const BoundingBox4& box, const Matrix& m)
{
    BoundingBox4 out = EmptyBox();
    for (u32 corner = 0; corner < 8; ++corner)
    {
        // The three low bits of the counter choose min or max per axis: corner 5 (binary 101)
        // takes max x, min y and max z. All eight are needed because a rotation can turn any of
        // them into an extreme.
        const float x = (corner & 1) != 0 ? box.max.x : box.min.x;
        const float y = (corner & 2) != 0 ? box.max.y : box.min.y;
        const float z = (corner & 4) != 0 ? box.max.z : box.min.z;
        const Vector point(x * m.rows[0].x + y * m.rows[1].x + z * m.rows[2].x + m.rows[3].x,
                           x * m.rows[0].y + y * m.rows[1].y + z * m.rows[2].y + m.rows[3].y,
                           x * m.rows[0].z + y * m.rows[1].z + z * m.rows[2].z + m.rows[3].z, 1.0f);
        Extend(out, point);
    }
    return out;
}

// A facing element may turn any way: the cube around the effect origin that
// holds the box whatever its turn.
BoundingBox4 FacingCube(const BoundingBox4& box)
{
    float half = 0.0f;
    for (const Vector* corner : {&box.min, &box.max})
        half = std::max({half, std::fabs(corner->x), std::fabs(corner->y), std::fabs(corner->z)});
    return BoundingBox4{Vector(-half, -half, -half, 1.0f), Vector(half, half, half, 1.0f)};
}
} // namespace

SFXContext::~SFXContext()
{
    // Empty slots hold null, which delete accepts.
    for (u32 i = 0; i < m_elementCount; ++i)
        delete m_elementContexts[i];
    delete[] m_elementContexts;
    m_elementContexts = nullptr;
    m_elementCount = 0;
    // Without this step the neighbours in the root list, or its head and tail, would keep pointing
    // at freed memory and the next UpdateAll would follow them.
    Unregister();
}

u32 SFXContext::GetRegisteredCount()
{
    return s_rootCount;
}

void SFXContext::Register()
{
    // Repeated calls are harmless, which Draw depends on as it calls this every time. Embedded
    // contexts stay out because their element updates them; on the list they would advance twice a
    // frame.
    if (m_registered != 0 || m_embedded)
        return;
    m_prevRoot = s_rootTail;
    m_nextRoot = nullptr;
    if (s_rootTail != nullptr)
        s_rootTail->m_nextRoot = this;
    else
        s_rootHead = this;
    s_rootTail = this;
    m_registered = 1;
    ++s_rootCount;
}

void SFXContext::Unregister()
{
    if (m_registered == 0)
        return;
    // A null neighbour means this context sits at that end, so the head or tail moves instead. For
    // a lone context both branches run the else part and the list becomes empty.
    if (m_prevRoot != nullptr)
        m_prevRoot->m_nextRoot = m_nextRoot;
    else
        s_rootHead = m_nextRoot;
    if (m_nextRoot != nullptr)
        m_nextRoot->m_prevRoot = m_prevRoot;
    else
        s_rootTail = m_prevRoot;
    m_prevRoot = nullptr;
    m_nextRoot = nullptr;
    m_registered = 0;
    --s_rootCount;
}

const SFXElementDefinition* SFXContext::ElementAt(u32 index) const
{
    // Slot i of the array belongs to element i of the definition. Testing the slot here lets
    // callers use m_elementContexts[index] directly after a non-null result.
    if (m_definition == nullptr || index >= m_elementCount || m_elementContexts[index] == nullptr)
        return nullptr;
    return m_definition->GetElement(static_cast<i32>(index));
}

SFXElementContext* SFXContext::GetElementContext(u32 index) const
{
    return index < m_elementCount ? m_elementContexts[index] : nullptr;
}

void SFXContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    // The context pointer precedes the command's own data, so it has to be consumed before
    // ApplyCommand reads the rest.
    auto* context = reader.ReadPointer<SFXContext>();
    if (context != nullptr)
        context->ApplyCommand(subCommand, reader);
}

void SFXContext::ApplyCommand(u32 subCommand, RenderTaskReader& reader)
{
    switch (subCommand)
    {
    case kSFXCommandStart:
        (void)reader.Read<u8>();
        // The byte before this one is read and discarded only to bring the reader to `skip`.
        Start(reader.Read<u8>());
        break;
    case kSFXCommandStop:
        Stop();
        break;
    case kSFXCommandSwapElements:
    {
        const u32 count = reader.Read<u32>();
        auto** contexts = reader.ReadPointer<SFXElementContext*>();
        const bool firstBuild = reader.Read<u8>() != 0;
        // A null array forces the count to 0; otherwise the loops over m_elementCount would index
        // through null.
        SwapElements(contexts, contexts != nullptr ? count : 0, firstBuild);
        break;
    }
    case kSFXCommandSpeedMultiplier:
        SetSpeedMultiplierNow(reader.Read<float>());
        break;
    case kSFXCommandSpawnRateMultiplier:
        SetSpawnRateMultiplierNow(reader.Read<float>());
        break;
    case kSFXCommandElementLocalColor:
    {
        const Vector colour = reader.Read<Vector>();
        const u32 length = reader.Read<u32>();
        // The sent length leaves out the closing zero, hence the + 1. A name that cannot be read
        // drops the command without touching any element.
        if (const char* name = ReadName(reader, length + 1))
            SetElementLocalColor(name, colour);
        break;
    }
    case kSFXCommandElementSpeedMultiplier:
    {
        const float multiplier = reader.Read<float>();
        const u32 length = reader.Read<u32>();
        if (const char* name = ReadName(reader, length + 1))
            SetElementSpeedMultiplier(name, multiplier);
        break;
    }
    case kSFXCommandBreakLoop:
    case kSFXCommandActivateLoop:
    {
        const u32 bytes = reader.Read<u32>();
        const char* loop = ReadName(reader, bytes);
        // ReadName returns null both for "no name" and for a failed read, but null means every
        // loop to the calls below. This test separates the two, so a truncated command does not
        // break or restart all loops.
        if (bytes != 0 && loop == nullptr)
            break;
        if (subCommand == kSFXCommandBreakLoop)
            BreakLoops(loop);
        else
            ActivateLoops(loop);
        break;
    }
    case kSFXCommandAdvanceTime:
        AdvanceTimeNow(reader.Read<float>());
        break;
    case kSFXCommandDefinitionChanged:
    {
        const u32 index = reader.Read<u32>();
        const auto* element = reader.ReadPointer<const SFXElementDefinition>();
        // The command may arrive after the elements have changed, so it applies only if the same
        // definition still stands at that index. The separate null test matters because ElementAt
        // also returns null for an empty slot, and the two nulls would compare equal.
        if (element != nullptr && ElementAt(index) == element)
            m_elementContexts[index]->OnDefinitionChanged(*element, index);
        break;
    }
    default:
        break;
    }
}

void SFXContext::SwapElements(SFXElementContext** contexts, u32 count, bool firstBuild)
{
    // The context takes ownership of the new array and its entries, which must come from new[] and
    // new to match the deletes here. The old ones are freed first, so pointers obtained from
    // GetElementContext earlier are dead after this call. m_playing is left as it was.
    m_totalTime = 0.0f;
    for (u32 i = 0; i < m_elementCount; ++i)
        delete m_elementContexts[i];
    delete[] m_elementContexts;
    m_elementContexts = contexts;
    m_elementCount = count;
    // A fresh build counts as drawn now: the off-screen rule starts counting.
    m_lastDrawnFrame = RenderFrontEnd::GetFrameNumber();
    // Later builds leave the registration alone; a context that had dropped out returns through
    // Draw.
    if (firstBuild)
        Register();
}

void SFXContext::SetSpeedMultiplierNow(float multiplier)
{
    m_speedMultiplier = multiplier;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (m_elementContexts[i] != nullptr)
            m_elementContexts[i]->SetSpeedMultiplier(multiplier);
    }
}

void SFXContext::SetSpawnRateMultiplierNow(float multiplier)
{
    // Not `max(multiplier, 0)`: a NaN must not survive either.
    m_spawnRateMultiplier = multiplier > 0.0f ? multiplier : 0.0f;
    // The elements receive the stored value, so they get 0 and not the raw argument for an input
    // such as -2.
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (m_elementContexts[i] != nullptr)
            m_elementContexts[i]->SetSpawnRateMultiplier(m_spawnRateMultiplier);
    }
}

void SFXContext::SetElementLocalColor(const char* element, const Vector& colour)
{
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* definition = ElementAt(i);
        // Descriptions need not be unique: each element with this name takes the colour, and an
        // unknown name changes nothing. ElementColour multiplies the value in at the next draw.
        if (definition != nullptr && SameName(definition->GetDescription(), element))
            m_elementContexts[i]->LocalColor = colour;
    }
}

void SFXContext::SetElementSpeedMultiplier(const char* element, float multiplier)
{
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* definition = ElementAt(i);
        if (definition != nullptr && SameName(definition->GetDescription(), element))
            m_elementContexts[i]->SetSpeedMultiplier(multiplier);
    }
}

// Moves the elements only; m_totalTime does not include the seconds skipped this way.
void SFXContext::AdvanceTimeNow(float seconds)
{
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (const SFXElementDefinition* definition = ElementAt(i))
            m_elementContexts[i]->AdvanceTime(*definition, seconds);
    }
}

void SFXContext::BreakLoops(const char* loop)
{
    bool stillLoops = false;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* definition = ElementAt(i);
        if (definition == nullptr)
            continue;
        for (const SFXAnimatedEnvelope& pair : definition->GetAnimatedEnvelopes())
        {
            EnvelopeState& state = m_elementContexts[i]->GetState(pair.slot);
            pair.envelope->FinishLoop(state, loop);
            // A current loop index below the loop count means the envelope still has a loop to
            // play: with two loops, 0 and 1 count as looping and 2 does not. Finishing one named
            // loop can therefore leave the effect looping through another.
            if (state.m_currentLoop < pair.envelope->Loops().Size())
                stillLoops = true;
        }
    }
    // A registered context finishes through its update instead.
    if (!stillLoops && m_registered == 0)
    {
        m_playing = 0;
        m_finished.store(1, std::memory_order_release);
    }
}

// Changes envelope states only; m_playing and m_finished keep their values.
void SFXContext::ActivateLoops(const char* loop)
{
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        const SFXElementDefinition* definition = ElementAt(i);
        if (definition == nullptr)
            continue;
        for (const SFXAnimatedEnvelope& pair : definition->GetAnimatedEnvelopes())
            pair.envelope->RestartLoop(m_elementContexts[i]->GetState(pair.slot), loop);
    }
}

void SFXContext::OnFrameTiming(void* owner, const RenderFrameTiming& timing)
{
    (void)owner;
    UpdateAll(timing);
}

void SFXContext::UpdateAll(const RenderFrameTiming& timing)
{
    ProfilerScope scope(GetProfiler(), kEffectUpdateCounter);
    for (SFXContext* context = s_rootHead; context != nullptr;)
    {
        // The update may unregister the context.
        SFXContext* next = context->m_nextRoot;
        // Embedded contexts are absent from this walk. Saving the next pointer first matters
        // because Unregister clears m_nextRoot, which would end the pass early.
        context->Update(timing.systemClock, timing.systemStep, timing.gameClock, timing.gameStep,
                        timing.gameplayClock, timing.gameplayStep);
        context = next;
    }
}

void SFXContext::Start(u8 skip)
{
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (m_elementContexts[i] != nullptr)
            m_elementContexts[i]->Start(skip);
    }
    m_playing = 1;
}

// Neither reports the effect as finished nor takes it off the root list; later updates merely skip
// the playing part.
void SFXContext::Stop()
{
    m_playing = 0;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (m_elementContexts[i] != nullptr)
            m_elementContexts[i]->Stop();
    }
}

void SFXContext::Restart()
{
    // Resets elements in place without altering m_playing, so a stopped effect stays stopped.
    m_totalTime = 0.0f;
    for (u32 i = 0; i < m_elementCount; ++i)
    {
        if (const SFXElementDefinition* definition = ElementAt(i))
            m_elementContexts[i]->Reset(*definition);
    }
}

void SFXContext::Update(Time systemClock, float systemStep, Time gameClock, float gameStep,
                        Time gameplayClock, float gameplayStep)
{
    // Starts true so that a stopped context, or one without elements, counts as not looping when
    // the off-screen rule at the end is applied.
    bool notLooping = true;
    if (m_playing != 0)
    {
        // Clock and step are always replaced as a pair. With flags 0xC both bits are set and the
        // system clock wins through the else.
        Time clock = gameClock;
        float step = gameStep;
        if ((m_creationFlags & kSFXFlagSystemClock) != 0)
        {
            clock = systemClock;
            step = systemStep;
        }
        else if ((m_creationFlags & kSFXFlagGameplayClock) != 0)
        {
            clock = gameplayClock;
            step = gameplayStep;
        }
        // Only the step is scaled, not the clock: a step of 0.02 at multiplier 1.5 advances 0.03,
        // and multiplier 0 holds m_totalTime still.
        const float dt = step * m_speedMultiplier;
        m_totalTime += dt;

        if (m_elementCount == 0 || m_definition == nullptr)
        {
            m_finished.store(1, std::memory_order_release);
        }
        else
        {
            Matrix scaled;
            Matrix unscaled;
            const Vector& scale = m_definition->GetScaleForAllElements();
            BuildPlacementFrames(m_world, scale, scaled, unscaled);
            BoundingBox4 bounds = EmptyBox();
            bool running = false;
            bool extended = false;
            bool someNotScaled = false;
            for (u32 i = 0; i < m_elementCount; ++i)
            {
                const SFXElementDefinition* element = ElementAt(i);
                // Skipped elements influence neither `running` nor `notLooping`, so an effect
                // whose elements are all disabled is reported finished below.
                if (element == nullptr || !element->IsEnabled())
                    continue;
                SFXElementContext& context = *m_elementContexts[i];
                const bool scalesWithParent = element->ScalesWithParent();
                someNotScaled = someNotScaled || !scalesWithParent;
                // Comes before the reads of Flags and Bounds below, so these are taken after this
                // frame's step.
                context.Update(clock, dt, *element, scalesWithParent ? scaled : unscaled);
                if ((context.Flags & kSFXElementRunning) != 0)
                    running = true;
                // One looping element is enough to make the whole effect count as looping.
                if ((context.Flags & kSFXElementNotLooping) == 0)
                    notLooping = false;
                if (!element->ExpandsBoundingBox())
                    continue;
                BoundingBox4 box = TransformedBox(context.Bounds, context.ElementMatrix);
                if (element->GetFaceCameraMode() != 0)
                    box = FacingCube(box);
                Extend(bounds, box.min);
                Extend(bounds, box.max);
                extended = true;
            }
            if (someNotScaled)
                Extend(bounds, Vector(m_world.rows[3].x, m_world.rows[3].y, m_world.rows[3].z, 1.0f));
            // If no element contributed its box, `bounds` may still be inside out, so the previous
            // bounds are kept.
            if (extended)
            {
                bounds.min =
                    Vector(bounds.min.x * scale.x, bounds.min.y * scale.y, bounds.min.z * scale.z, 1.0f);
                bounds.max =
                    Vector(bounds.max.x * scale.x, bounds.max.y * scale.y, bounds.max.z * scale.z, 1.0f);
                m_localBounds = bounds;
                const u32 written = m_realBoundsWritten.load(std::memory_order_acquire);
                // Equal counters mean the last box has been collected and m_realBounds may be
                // overwritten. With both at 5, this frame stores a box and raises written to 6;
                // further frames skip the hand-over until read reaches 6, so the box never changes
                // under a reader.
                if (written == m_realBoundsRead.load(std::memory_order_acquire))
                {
                    // The margin goes onto a copy, leaving m_localBounds at its exact size.
                    BoundingBox4 handed = bounds;
                    handed.Grow(kBoundsMargin);
                    handed.min.w = 1.0f;
                    handed.max.w = 1.0f;
                    m_realBounds = handed;
                    // The box must be complete before this release store, because a reader that
                    // sees the new count through an acquire load then also sees the box.
                    m_realBoundsWritten.store(written + 1, std::memory_order_release);
                }
            }
            // Only the flag is raised: m_playing stays 1 and the context keeps updating while it
            // is registered.
            if (!running)
                m_finished.store(1, std::memory_order_release);
        }
    }

    // With the last draw at frame 100, frame 103 still passes and frame 104 is the first to drop
    // out. The check lies outside the playing branch, so stopped contexts leave the list too.
    if ((m_creationFlags & kSFXFlagStopWhenNotDrawn) != 0 &&
        RenderFrontEnd::GetFrameNumber() > m_lastDrawnFrame + kOffscreenFrames)
    {
        Unregister();
        // A looping effect keeps m_playing, so a later Draw registers it again and it resumes. One
        // that does not loop ends here, and Draw then returns before reaching Register.
        if (notLooping)
        {
            m_playing = 0;
            m_finished.store(1, std::memory_order_release);
        }
    }
}
