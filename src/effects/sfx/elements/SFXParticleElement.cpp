/*
 * Runs a particle system as one element of an effect. Validate resolves the particle template and
 * derives the pass mask, Init builds a ParticleSystemContext from the template's system, and
 * Update places it, scales its spawn rate and starts or stops it as the envelope rises above zero
 * or falls back. Draw, time skips and resets are passed on to that same object. The element
 * context owns it through m_particles, which is null when no template was resolved, so its users
 * test the pointer first.
 */
#include "effects/sfx/elements/SFXParticleElement.h"

#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTemplate.h"
#include "effects/sfx/elements/SFXMeshData.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/records/EnvelopeRecords.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>
#include <new>

static const RTTIRegistration<SFXParticleElementDefinition> s_particleElementRegistration;

namespace
{
// The particle context takes the clock and parking bits of the effect's
// render flags.
constexpr u32 kParticleRenderFlagsMask = 0x1C;
} // namespace

void SFXParticleElementDefinition::RegisterRTTI(RTTIClassBuilder<SFXParticleElementDefinition>& builder)
{
    using T = SFXParticleElementDefinition;
    builder.Add("Particle template", &T::m_particleTemplate, kSFXTemplateReferenceHint);
    builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Spawn rate multiplier", 0, nullptr), &T::m_spawnRate);
}

SFXParticleElementDefinition::SFXParticleElementDefinition()
{
    // The constant 1 in x leaves the spawn rate unscaled until a curve is authored; Update reads
    // no other component.
    SetUpEnvelope(m_spawnRate, Vector(1.0f, 0.0f, 0.0f, 0.0f), kEnvelopeConstantMultiply);
}

ParticleTemplate* SFXParticleElementDefinition::GetTemplate() const
{
    // Derived from the held reference at each call instead of being cached, so no separate pointer
    // has to be cleared on release.
    return ParticleTemplate::Of(m_template.Get());
}

void SFXParticleElementDefinition::ReleaseResources(bool now)
{
    (void)now;
    m_template.Release();
}

void SFXParticleElementDefinition::AddResourceFlags(u32 flags)
{
    m_template.AddResourceFlags(flags);
}

void SFXParticleElementDefinition::Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
                                        const SFXDrawArguments& arguments) const
{
    (void)arguments;
    // The cast relies on the context being one made by this class's CreateContext.
    ParticleSystemContext* particles = static_cast<SFXParticleElementContext&>(context).GetParticles();
    if (particles != nullptr)
        particles->_Render(world, colour);
}

SFXElementContext* SFXParticleElementDefinition::CreateContext() const
{
    return new (std::nothrow) SFXParticleElementContext();
}

void SFXParticleElementDefinition::Validate(bool blocking)
{
    SFXElementDefinition::Validate(blocking);
    m_template.Resolve(m_particleTemplate, blocking, ENTITY_PARTICLE,
                       "Template %s is not particle while used as such in SFX definition");
    // The mask used without a mesh, and also when the system's mesh has no current data at the
    // time of validation.
    u32 mask = 0x11;
    if (const ParticleTemplate* particleTemplate = GetTemplate())
    {
        const MeshTemplate* mesh = MeshTemplate::Of(
            static_cast<EntityTemplate*>(particleTemplate->GetParticleSystem().GetMeshTemplateResource()));
        if (mesh != nullptr && mesh->GetCurrentMeshData() != nullptr)
            mask = sfxmesh::PassMaskOf(*mesh->GetCurrentMeshData(), false);
    }
    SetPassMask(mask);
    // Registered under the same slot kind that Update passes to GetState when it samples the
    // curve.
    AddAnimatedEnvelope(m_spawnRate, kSFXSlotKindFirst);
}

SFXParticleElementContext::~SFXParticleElementContext()
{
    // Render thread: the particle context's record goes with the element.
    if (m_particles != nullptr)
        m_particles->_DestroyNow();
}

void SFXParticleElementContext::Init(const SFXElementDefinition& definition, const Matrix& placement,
                                     u32 renderFlags, u8 minimumQuality, u8 preview)
{
    SFXElementContext::Init(definition, placement, renderFlags, minimumQuality, preview);
    if (m_particles != nullptr)
    {
        // Init may run on a context that already has particles. They go through Destroy here,
        // unlike the immediate _DestroyNow of the destructor, and the pointer is cleared before
        // the early return below can leave it stale.
        m_particles->Destroy();
        m_particles = nullptr;
    }
    m_spawning = 0;
    const ParticleTemplate* particleTemplate =
        static_cast<const SFXParticleElementDefinition&>(definition).GetTemplate();
    if (particleTemplate == nullptr)
        return;
    const ParticleSystem& system = particleTemplate->GetParticleSystem();
    // The upper end of a particle's life: 2 seconds plus a variable part of 0.5 gives 2.5. Update
    // uses it to decide how long to wait after spawning stops.
    m_longestLife = system.m_lifeTimeVariable + system.m_lifeTime;
    Matrix world;
    world.Mul(placement, ElementMatrix);
    // The mask lets bits 2, 3 and 4 through, so render flags of 0x17 arrive as 0x14. A failed
    // allocation leaves the pointer null and the element simply has no particles.
    m_particles = new (std::nothrow)
        ParticleSystemContext(system, world, renderFlags & kParticleRenderFlagsMask, minimumQuality);
}

void SFXParticleElementContext::SetSpeedMultiplier(float multiplier)
{
    if (m_particles != nullptr)
        m_particles->_SetSpeedMultiplier(multiplier);
}

void SFXParticleElementContext::SetSpawnRateMultiplier(float multiplier)
{
    m_elementSpawnRate = std::max(multiplier, 0.0f);
}

void SFXParticleElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                       const Matrix& placement)
{
    SFXElementContext::Update(clock, dt, definition, placement);
    if (m_particles == nullptr)
        return;
    Matrix world;
    world.Mul(placement, ElementMatrix);
    m_particles->_SetTransform(world);
    Bounds = m_particles->GetLocalBounds();

    Vector sampled;
    static_cast<const SFXParticleElementDefinition&>(definition)
        .GetSpawnRate()
        .Sample(GetState(kSFXSlotKindFirst), sampled);
    const float spawnRate = sampled.x;
    // A negative sample counts as 0. An envelope value of 0.5 with an element multiplier of 3
    // gives 1.5.
    m_particles->SetSpawnRateMultiplier(std::max(spawnRate, 0.0f) * m_elementSpawnRate);
    // Decided by the envelope alone: an element multiplier of 0 brings the rate to 0 but still
    // counts as spawning.
    const u8 spawning = spawnRate > 0.0f ? 1 : 0;
    // _Start and _Stop are called on a change only, not on each update.
    if (spawning != m_spawning)
    {
        m_spawning = spawning;
        if (spawning != 0)
            m_particles->_Start();
        else
            m_particles->_Stop();
        // After a stop this is where the wait below begins: with a longest life of 2.5 and a life
        // multiplier of 2, the element is kept running for 5 seconds.
        m_switchTime = clock;
    }
    // The particles spawned last live on after spawning stopped.
    if ((Flags & kSFXElementRunning) == 0 && m_spawning == 0 &&
        Time::ToSeconds(clock - m_switchTime) < m_longestLife * m_particles->GetLifeMultiplier())
        Flags |= kSFXElementRunning;
}

void SFXParticleElementContext::AdvanceTime(const SFXElementDefinition& definition, float seconds)
{
    SFXElementContext::AdvanceTime(definition, seconds);
    if (m_particles != nullptr)
        m_particles->AddPendingTime(seconds);
}

void SFXParticleElementContext::Reset(const SFXElementDefinition& definition)
{
    SFXElementContext::Reset(definition);
    // With the state back at not spawning, the next Update that samples a positive rate sees a
    // change and calls _Start again.
    m_spawning = 0;
    m_elementSpawnRate = 1.0f;
    m_switchTime = Time::ZERO;
    if (m_particles != nullptr)
        m_particles->_Restart();
}
