/*
 * Connects a physical effect's main-thread owner with its render-side state. The constructor may
 * allocate a simulation object; PostStart then queues a deferred call holding this context's
 * address, and DispatchCommand sets the running flag when that call is carried out. Event reads
 * are forwarded to the simulation's queue, and drawing produces nothing but a debug box.
 */
#include "effects/sfx/PhysicalEffectRenderingContext.h"

#include "core/math/BoundingBox4.h"
#include "effects/sfx/PhysicalEffectSimulation.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "renderer/VornexRenderer.h"

#include <new>

namespace
{
constexpr u32 kPhysicalEffectDebugPass = 0x8;
constexpr u32 kPhysicalEffectSelected = 0x2;
} // namespace

PhysicalEffectRenderingContext::PhysicalEffectRenderingContext(u32 entityId, Entity* entity,
                                                               PhysicalEffectTemplate* effectTemplate,
                                                               u32 flags, bool simulate)
    : EntityRenderingContext(entityId, entity, flags), m_template(effectTemplate)
{
    SetCategory(kPhysicalEffectContextCategory);
    if (simulate)
    {
        // A failed allocation leaves both pointers null, so the context then behaves like one made
        // without simulation: HasInstance is false, no events come out and the start command does
        // nothing.
        m_simulation = new (std::nothrow) PhysicalEffectSimulation(effectTemplate);
        m_reading = m_simulation;
    }
}

PhysicalEffectRenderingContext::~PhysicalEffectRenderingContext()
{
    delete m_simulation;
}

void PhysicalEffectRenderingContext::PostStart()
{
    // The size passed here must match what is written below and read in DispatchCommand: one
    // pointer. The address travels raw, so the context has to outlive the queued call.
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &PhysicalEffectRenderingContext::DispatchCommand, kPhysicalEffectContextCommandStart,
        RenderTaskWriter::kPointerBytes);
    writer.WritePointer(this);
}

bool PhysicalEffectRenderingContext::ReadPendingEvent(PhysicalEffectEvent& out)
{
    return m_reading != nullptr && m_reading->ReadEvent(out);
}

void PhysicalEffectRenderingContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<PhysicalEffectRenderingContext>();
    if (context != nullptr && subCommand == kPhysicalEffectContextCommandStart && context->HasInstance())
        context->m_running = true;
}

void PhysicalEffectRenderingContext::Draw(const Matrix& world, void* colour, u32 flags, u32 pass)
{
    (void)colour;
    (void)pass;
    if ((flags & kPhysicalEffectDebugPass) == 0)
        return;
    // Flags 0xA draw a white box and 0x8 alone one in the context's colour; 0x2 alone has already
    // returned above.
    const Vector boxColour =
        (flags & kPhysicalEffectSelected) != 0 ? Vector(1.0f, 1.0f, 1.0f, 1.0f) : m_colorMultiplier;
    GetVornexRenderer()._DrawDebugBox(BoundingBox4::UNITCUBE3D, world, boxColour);
}
