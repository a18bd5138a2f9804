#include "effects/sfx/PhysicalEffectRenderingContext.h"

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
