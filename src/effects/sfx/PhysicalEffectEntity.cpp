/*
 * Ties a placed physical effect to the rendering context that runs it. InitInGame marks the entity
 * started and recreates the context, and CreateRenderingContext passes that mark on and starts the
 * new context if it is set. RefreshRenderingState clears the mark again.
 */
#include "effects/sfx/PhysicalEffectEntity.h"

#include "effects/sfx/PhysicalEffectRenderingContext.h"
#include "effects/sfx/PhysicalEffectTemplate.h"

#include <new>

static const RTTIRegistration<PhysicalEffectEntity> s_physicalEffectEntityRegistration;

namespace
{
// The local box follows the bounds the context reports (0x100), and 0x20.
constexpr u32 kEnforcedAtConstruction = 0x120;
// Added by OR to the flags already enforced, so after construction and a refresh the two masks
// together hold 0x1E0.
constexpr u32 kEnforcedAtRefresh = 0xE0;
} // namespace

PhysicalEffectEntity::PhysicalEffectEntity()
{
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kEnforcedAtConstruction);
}

PhysicalEffectEntity* PhysicalEffectEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<PhysicalEffectEntity*>(entity);
}

PhysicalEffectRenderingContext* PhysicalEffectEntity::GetEffectContext() const
{
    // Only this class makes the entity's contexts.
    return static_cast<PhysicalEffectRenderingContext*>(GetRenderingContext());
}

const BoundingBox4& PhysicalEffectEntity::GetLocalBounds() const
{
    return BoundingBox4::UNITCUBE3D;
}

void PhysicalEffectEntity::InitInGame()
{
    Entity::InitInGame();
    // Set before the context is recreated, because CreateRenderingContext reads it to decide
    // whether to call PostStart.
    m_started = true;
    RecreateRenderingContext(true);
}

void PhysicalEffectEntity::RefreshRenderingState()
{
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kEnforcedAtRefresh);
    m_started = false;
}

EntityRenderingContext* PhysicalEffectEntity::CreateRenderingContext()
{
    auto* context = new (std::nothrow) PhysicalEffectRenderingContext(
        GetReusableId(), this, PhysicalEffectTemplate::Of(GetTemplate()), 0, m_started);
    // A failed allocation skips the start and returns null to the caller.
    if (context != nullptr && m_started)
        context->PostStart();
    return context;
}
