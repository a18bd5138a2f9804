/*
 * Builds an effect's element contexts on the main thread and hands them, like later changes, to
 * the render thread as deferred commands. The first build ties the context to a definition; later
 * builds must use that same one, and replace the elements while optionally carrying their state
 * over. The Post methods share one command format through BeginEffectCommand: the context's
 * address, then the command's data. Bounds come back the other way, guarded by a written and a
 * read count.
 */
#include "effects/sfx/SFXContext.h"

#include "core/log/GameConsole.h"
#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/SFXTemplate.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Main thread only.
u32 s_buildCount = 0;

u32 NameBytes(const char* name)
{
    return name != nullptr ? static_cast<u32>(std::strlen(name)) : 0;
}

// An axis row brought to unit length; a zero row stays zero.
Vector Normalised3(const Vector& row)
{
    const float lengthSquared = row.x * row.x + row.y * row.y + row.z * row.z;
    // Written as a negated comparison so that a NaN length also takes this branch, and zero is
    // never divided by.
    if (!(lengthSquared > 0.0f))
        return Vector(0.0f, 0.0f, 0.0f, row.w);
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return Vector(row.x * inverse, row.y * inverse, row.z * inverse, row.w);
}

Vector Scaled3(const Vector& row, float scale)
{
    return Vector(row.x * scale, row.y * scale, row.z * scale, row.w * scale);
}
} // namespace

SFXContext::SFXContext(u32 entityId, Entity* entity, const EntityTemplate* entityTemplate, u32 renderFlags,
                       bool embedded)
    : EntityRenderingContext(entityId, entity, renderFlags, entity == nullptr ? entityTemplate : nullptr),
      m_embedded(embedded)
{
    // The base constructor gets the template only when there is no entity; the colour multiplier
    // setting is taken from it only when there is one.
    if (entity != nullptr)
    {
        if (const SFXTemplate* effectTemplate = SFXTemplate::Of(entityTemplate))
            m_useEffectColorMultiplier = effectTemplate->UsesFSESFXColorMultiplier() ? 1 : 0;
    }
}

u32 SFXContext::GetBuildCount()
{
    return s_buildCount;
}

// Produces two frames: one keeps the placement's own scale, the other drops it, and both then
// apply the definition's scale. A first row of (2, 0, 0) with scale.x 3 gives (6, 0, 0) scaled and
// (3, 0, 0) unscaled. The translation row is copied untouched, so both frames share a position.
void SFXContext::BuildPlacementFrames(const Matrix& placement, const Vector& scale, Matrix& scaled,
                                      Matrix& unscaled)
{
    const float components[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row)
    {
        scaled.rows[row] = Scaled3(placement.rows[row], components[row]);
        unscaled.rows[row] = Scaled3(Normalised3(placement.rows[row]), components[row]);
    }
    scaled.rows[3] = placement.rows[3];
    unscaled.rows[3] = placement.rows[3];
}

void SFXContext::Destroy()
{
    // A context that was never built has no definition to leave.
    if (m_definition != nullptr)
        m_definition->RemoveContext(this);
    // Nested contexts are registered with their own definitions, so they are taken off those here,
    // before the list that finds them is freed.
    for (SFXContext* child : m_embeddedChildren)
    {
        if (child != nullptr && child->m_definition != nullptr)
            child->m_definition->RemoveContext(child);
    }
    m_embeddedChildren.Free();
    EntityRenderingContext::Destroy();
}

void SFXContext::BuildElementContexts(SFXDefinition* definition, const Matrix& placement, bool keepState,
                                      u8 preview)
{
    if (definition == nullptr)
        return;
    // The creation flags are set or cleared from the definition on the first build alone, and
    // before the loop below, because Init receives them for each element context. Rebuilds reuse
    // them as they are.
    const bool firstBuild = m_definition == nullptr;
    if (firstBuild)
    {
        if (definition->GetCastsShadowUnion() != 0)
            m_creationFlags |= kRenderFlagCastsShadows;
        else
            m_creationFlags &= ~kRenderFlagCastsShadows;
        if (definition->GetProbeLitUnion() != 0)
            m_creationFlags |= kRenderFlagProbeLighting;
        else
            m_creationFlags &= ~kRenderFlagProbeLighting;
        // m_definition is not assigned in this method, so a first build gets past the check below
        // only once AddContext has set it.
        definition->AddContext(this);
    }
    // A context keeps the definition of its first build.
    if (m_definition != definition)
        return;
    m_finished.store(0, std::memory_order_release);

    // The nested contexts of the previous build leave their definitions before the loop below
    // collects new ones.
    for (SFXContext* child : m_embeddedChildren)
    {
        if (child != nullptr && child->m_definition != nullptr)
            child->m_definition->RemoveContext(child);
    }
    m_embeddedChildren.Clear();

    Matrix scaled;
    Matrix unscaled;
    BuildPlacementFrames(placement, definition->GetScaleForAllElements(), scaled, unscaled);

    // A definition without elements still posts a swap, with count 0 and a null array, so a
    // rebuild can empty the effect.
    const u32 count = static_cast<u32>(definition->GetElementCount());
    SFXElementContext** contexts = nullptr;
    if (count > 0)
    {
        contexts = new (std::nothrow) SFXElementContext*[count];
        if (contexts == nullptr)
            return;
    }
    for (u32 i = 0; i < count; ++i)
    {
        // Cleared first so that a missing, disabled, refused or failed element leaves null in its
        // slot. Array indices therefore stay equal to the definition's element indices, which the
        // state copy below relies on.
        contexts[i] = nullptr;
        const SFXElementDefinition* element = definition->GetElement(static_cast<i32>(i));
        if (element == nullptr)
            continue;
        // Nesting is limited to one level: an embedded context refuses elements that are
        // themselves embedded effects, reports it and builds the rest.
        if (m_embedded && element->IsEmbeddedSfx())
        {
            GameConsole::PrintErrorMessage(
                kChannelEngine,
                "SFXes with nested SFXes with nested SFXes are not allowed! Don't be silly...");
            continue;
        }
        if (!element->IsEnabled())
            continue;
        SFXElementContext* context = element->CreateContext();
        contexts[i] = context;
        if (context == nullptr)
            continue;
        // Elements that scale with their parent get the frame that holds the placement's scale;
        // the others get the normalised one.
        context->Init(*element, element->ScalesWithParent() ? scaled : unscaled, m_creationFlags,
                      m_minimumQualityLevel, preview);
        if (SFXContext* nested = context->GetEmbeddedContext())
        {
            // The nested context was built through the stream: the render
            // thread must be done with it before this one takes it on.
            RenderTaskStream::FlushTasks(true);
            m_embeddedChildren.Add(nested);
        }
    }

    if (!firstBuild)
    {
        // The old element contexts are compared and copied below: the render
        // thread must not be using them.
        definition->OnPrePropertyChange();
        // Old and new contexts are paired by index, which makes sense only while the element count
        // is unchanged. With a different count the new elements keep their fresh state.
        if (keepState && count == m_elementCount)
        {
            for (u32 i = 0; i < count; ++i)
            {
                SFXElementContext* fresh = contexts[i];
                SFXElementContext* old = m_elementContexts[i];
                const SFXElementDefinition* element = definition->GetElement(static_cast<i32>(i));
                if (fresh == nullptr || old == nullptr || element == nullptr)
                    continue;
                // The envelope states are copied slot by slot, then CopyStateFrom takes over what
                // the element type itself carries. This must happen before the swap is posted,
                // while the old contexts are still in place.
                for (const SFXAnimatedEnvelope& pair : element->GetAnimatedEnvelopes())
                    fresh->GetState(pair.slot) = old->GetState(pair.slot);
                fresh->CopyStateFrom(*old);
            }
        }
    }

    // Builds that returned early are not counted.
    ++s_buildCount;
    // The data is the count, the array's address and a first-build byte, in that order. The array
    // itself is not copied into the command, so this thread must leave it alone once the command
    // is posted.
    RenderTaskWriter writer =
        BeginEffectCommand(kSFXCommandSwapElements, 4 + RenderTaskWriter::kPointerBytes + 1);
    writer.Write(count);
    writer.WritePointer(contexts);
    writer.Write(static_cast<u8>(firstBuild ? 1 : 0));
}

// Adds room for the context's address to `dataBytes` and writes that address first. Callers must
// then write exactly `dataBytes`, in the order the handler reads them; PostStart, for example,
// asks for 2 and writes two single bytes. The context must still exist when the command runs.
RenderTaskWriter SFXContext::BeginEffectCommand(u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &SFXContext::DispatchCommand, subCommand, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void SFXContext::PostStart(u8 a, u8 skip)
{
    RenderTaskWriter writer = BeginEffectCommand(kSFXCommandStart, 2);
    writer.Write(a);
    writer.Write(skip);
}

void SFXContext::PostStop()
{
    // No data follows: the context's address is the whole payload.
    BeginEffectCommand(kSFXCommandStop, 0);
}

void SFXContext::PostSpeedMultiplier(float multiplier)
{
    BeginEffectCommand(kSFXCommandSpeedMultiplier, 4).Write(multiplier);
}

void SFXContext::PostSpawnRateMultiplier(float multiplier)
{
    BeginEffectCommand(kSFXCommandSpawnRateMultiplier, 4).Write(multiplier);
}

namespace
{
// Kinds 6 and 7: the name's length L, then its L bytes and a zero (a null
// name is the empty one).
void WriteElementName(RenderTaskWriter& writer, const char* element)
{
    // "abc" is written as 3, its three bytes and a zero, 8 bytes in all. The length leaves the
    // zero out, unlike in WriteLoopName.
    const u32 length = NameBytes(element);
    writer.Write(length);
    if (length > 0)
        writer.Write(element, length);
    writer.Write(static_cast<u8>(0));
}

// Kinds 8 and 9: N = name length + 1 (with its zero), or 0 for every loop.
u32 LoopNameBytes(const char* loop)
{
    // Null and empty differ here: null gives 0, "" gives 1 and "abc" gives 4.
    return loop != nullptr ? NameBytes(loop) + 1 : 0;
}

void WriteLoopName(RenderTaskWriter& writer, const char* loop)
{
    const u32 bytes = LoopNameBytes(loop);
    writer.Write(bytes);
    // The count includes the terminator, so the zero is copied along with the name and needs no
    // write of its own.
    if (bytes > 0)
        writer.Write(loop, bytes);
}
} // namespace

void SFXContext::PostElementLocalColor(const char* element, const Vector& colour)
{
    // The size must mirror the writes: the colour, 4 bytes of name length, the name and its zero.
    // A change to WriteElementName has to be repeated in this sum and in
    // PostElementSpeedMultiplier.
    RenderTaskWriter writer = BeginEffectCommand(kSFXCommandElementLocalColor,
                                                 RenderTaskWriter::kVectorBytes + 4 + NameBytes(element) + 1);
    writer.Write(colour);
    WriteElementName(writer, element);
}

void SFXContext::PostElementSpeedMultiplier(const char* element, float multiplier)
{
    // For "abc" this is 4 + 4 + 3 + 1 = 12 bytes after the context's address.
    RenderTaskWriter writer =
        BeginEffectCommand(kSFXCommandElementSpeedMultiplier, 4 + 4 + NameBytes(element) + 1);
    writer.Write(multiplier);
    WriteElementName(writer, element);
}

void SFXContext::PostBreakLoop(const char* loop)
{
    // The leading 4 is the count field, which is written even for a null name; the data is then
    // just those 4 bytes, holding 0.
    RenderTaskWriter writer = BeginEffectCommand(kSFXCommandBreakLoop, 4 + LoopNameBytes(loop));
    WriteLoopName(writer, loop);
}

void SFXContext::PostActivateLoop(const char* loop)
{
    RenderTaskWriter writer = BeginEffectCommand(kSFXCommandActivateLoop, 4 + LoopNameBytes(loop));
    WriteLoopName(writer, loop);
}

void SFXContext::PostAdvanceTime(float seconds)
{
    BeginEffectCommand(kSFXCommandAdvanceTime, 4).Write(seconds);
}

void SFXContext::NotifyMeshTemplateChanged(const MeshTemplate& meshTemplate)
{
    // Before the first build there is no definition, hence nothing to refresh.
    if (m_definition == nullptr)
        return;
    const i32 count = m_definition->GetElementCount();
    for (i32 i = 0; i < count; ++i)
    {
        SFXElementDefinition* element = m_definition->GetElement(i);
        // Templates are compared by address. The loop does not stop at a match, so several
        // elements using the same mesh are each refreshed and each get a command.
        if (element == nullptr || element->GetMeshTemplate() != &meshTemplate)
            continue;
        // The data is refreshed before its command is posted, so the command follows the change it
        // announces. It carries the element's index and the address of the definition's own
        // element, not a copy.
        element->RefreshMeshData();
        RenderTaskWriter writer =
            BeginEffectCommand(kSFXCommandDefinitionChanged, 4 + RenderTaskWriter::kPointerBytes);
        writer.Write(static_cast<u32>(i));
        writer.WritePointer(element);
    }
}

bool SFXContext::GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const
{
    (void)first;
    (void)second;
    const u32 read = m_realBoundsRead.load(std::memory_order_acquire);
    // With nothing new, `out` is left untouched. With 3 written and 2 read the box is copied and
    // the read count becomes 3, so the next call returns false until the written count rises
    // again.
    if (m_realBoundsWritten.load(std::memory_order_acquire) <= read)
        return false;
    out = m_realBounds;
    // Released after the copy, so a writer that sees the new count knows the box has been read.
    // The count advances by one per successful call and does not jump to the written count.
    m_realBoundsRead.store(read + 1, std::memory_order_release);
    return true;
}
