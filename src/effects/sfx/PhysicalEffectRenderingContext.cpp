#include "effects/sfx/PhysicalEffectRenderingContext.h"

#include "core/math/BoundingBox4.h"
#include "renderer/VornexRenderer.h"

namespace
{
constexpr u32 kPhysicalEffectDebugPass = 0x8;
constexpr u32 kPhysicalEffectSelected = 0x2;
} // namespace

PhysicalEffectRenderingContext::PhysicalEffectRenderingContext(u32 entityId, Entity* entity,
                                                               const PhysicalEffectTemplate* effectTemplate,
                                                               bool started)
    : EntityRenderingContext(entityId, entity, 0), m_template(effectTemplate), m_hasInstance(started)
{
}

void PhysicalEffectRenderingContext::PostStart()
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &PhysicalEffectRenderingContext::DispatchCommand, kPhysicalEffectContextCommandStart,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(this);
}

void PhysicalEffectRenderingContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<PhysicalEffectRenderingContext>();
    if (context != nullptr && subCommand == kPhysicalEffectContextCommandStart && context->m_hasInstance)
        context->m_running = true;
}

void PhysicalEffectRenderingContext::Draw(const Matrix& world, void* colour, u32 flags, u32 pass)
{
    (void)colour;
    (void)pass;
    if ((flags & kPhysicalEffectDebugPass) == 0)
        return;
    const Vector boxColour =
        (flags & kPhysicalEffectSelected) != 0 ? Vector(1.0f, 1.0f, 1.0f, 1.0f) : m_colorMultiplier;
    GetVornexRenderer()._DrawDebugBox(BoundingBox4::UNITCUBE3D, world, boxColour);
}
