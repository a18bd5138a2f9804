#include "effects/particles/ParticleEntity.h"

#include "effects/EffectEntityBoxes.h"
#include "effects/particles/ParticleEntityRenderingContext.h"
#include "effects/particles/ParticleTemplate.h"

#include <new>

static const RTTIRegistration<ParticleEntity> s_particleEntityRegistration;

void ParticleEntity::RegisterRTTI(RTTIClassBuilder<ParticleEntity>& builder)
{
    builder.Add("Spawn in editor", &ParticleEntity::m_spawnInEditor);
    builder.Add("Spawn in game", &ParticleEntity::m_spawnInGame);
    builder.Add("Display real bounding box", &ParticleEntity::m_displayRealBoundingBox);
}

ParticleEntity::ParticleEntity()
{
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kEnforcedRenderingBoundsFromContext |
                              kEnforcedRenderingHasSystem);
}

ParticleEntity* ParticleEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<ParticleEntity*>(entity);
}

ParticleEntityRenderingContext* ParticleEntity::GetParticleContext() const
{
    // Only this class makes the entity's contexts.
    return static_cast<ParticleEntityRenderingContext*>(GetRenderingContext());
}

const ParticleTemplate* ParticleEntity::GetParticleTemplate() const
{
    return ParticleTemplate::Of(GetTemplate());
}

const BoundingBox4& ParticleEntity::GetLocalBounds() const
{
    return BoundingBox4::UNITCUBE3D;
}

void ParticleEntity::ApplyToContext(ParticleEntityRenderingContext& context, u8 mode)
{
    m_mode = mode;
    if (const ParticleTemplate* particleTemplate = GetParticleTemplate())
        context.CreateSystem(particleTemplate->GetParticleSystem(), GetGlobalLocationMatrix(),
                             mode == kParticleEntityModeEditor);
    const u32 contextFlags = context.GetContextFlags();
    u32 enforced = GetEnforcedRenderingFlags() & ~kEnforcedRenderingParticleBits;
    if ((contextFlags & kParticleContextHasSystem) != 0)
        enforced |= kEnforcedRenderingHasSystem;
    if ((contextFlags & kParticleContextCastsShadow) != 0)
        enforced |= kEnforcedRenderingCastsShadow;
    if ((contextFlags & kParticleContextSorted) != 0)
        enforced |= kEnforcedRenderingSorted;
    SetEnforcedRenderingFlags(enforced);
    context.PostRateMultiplier(m_rateMultiplier);
    context.PostSetColorMultiplier(m_colour);
}

void ParticleEntity::Restart(ParticleEntityRenderingContext* context, u8 mode, bool spawn)
{
    if (context == nullptr)
        return;
    ApplyToContext(*context, mode);
    if (!spawn)
        return;
    m_spawning = true;
    context->PostStartSpawning();
}

void ParticleEntity::OnPropertyChanged(const char* propertyName)
{
    Entity::OnPropertyChanged(propertyName);
    Restart(GetParticleContext(), kParticleEntityModeEditor, m_spawning);
}

void ParticleEntity::OnTemplateModified(const char* propertyName)
{
    Entity::OnTemplateModified(propertyName);
    Restart(GetParticleContext(), kParticleEntityModeEditor, m_spawning);
}

void ParticleEntity::InitInGame()
{
    Entity::InitInGame();
    Restart(GetParticleContext(), kParticleEntityModeGame, m_spawnInGame);
}

void ParticleEntity::RefreshRenderingState()
{
    Restart(GetParticleContext(), kParticleEntityModeEditor, m_spawnInEditor);
}

void ParticleEntity::DrawEditorHelpers(u32 drawFlags)
{
    Entity::DrawEditorHelpers(drawFlags);
    DrawEffectEntityBoxes(*this, drawFlags, m_displayRealBoundingBox);
}

EntityRenderingContext* ParticleEntity::CreateRenderingContext()
{
    const ParticleTemplate* particleTemplate = GetParticleTemplate();
    const bool offscreen = particleTemplate != nullptr && particleTemplate->IsOffscreenProcessing();
    auto* context = new (std::nothrow) ParticleEntityRenderingContext(
        GetReusableId(), this, offscreen ? 0u : kParticleContextNoOffscreenProcessing);
    Restart(context, m_mode, m_spawning);
    return context;
}

void ParticleEntity::StartSpawning()
{
    m_spawning = true;
    if (ParticleEntityRenderingContext* context = GetParticleContext())
        context->PostStartSpawning();
}

void ParticleEntity::StopSpawning()
{
    m_spawning = false;
    if (ParticleEntityRenderingContext* context = GetParticleContext())
        context->PostStopSpawning();
}

void ParticleEntity::SetSpeedMultiplier(float multiplier)
{
    if (ParticleEntityRenderingContext* context = GetParticleContext())
        context->PostSpeedMultiplier(multiplier);
}
