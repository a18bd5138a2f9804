#pragma once
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "effects/sfx/elements/SFXTemplateReference.h"

class ParticleSystemContext;
class ParticleTemplate;

// An element that runs a particle system of a particle template, its spawn
// rate scaled by the element's "Spawn rate multiplier" envelope.
class SFXParticleElementDefinition : public RTTIReflected<SFXParticleElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXParticleElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXParticleElementDefinition>& builder);

    SFXParticleElementDefinition();
    ~SFXParticleElementDefinition() override = default;

    const char* GetClassName() const override { return kRTTIClassName; }
    void ReleaseResources(bool now) override;
    void AddResourceFlags(u32 flags) override;
    // Render thread: the particle context's draw.
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override;
    SFXElementContext* CreateContext() const override;
    // The base, then the particle template (a template of another kind is
    // refused, logged), the pass mask from the system's mesh (0x11 without
    // one) and the spawn-rate envelope.
    void Validate(bool blocking) override;

    const SimpleGUID& GetParticleTemplateGUID() const { return m_particleTemplate; }
    void SetParticleTemplateGUID(const SimpleGUID& guid) { m_particleTemplate = guid; }
    const TEnvelope<Vector>& GetSpawnRate() const { return m_spawnRate; }
    TEnvelope<Vector>& EditSpawnRate() { return m_spawnRate; }
    // Null until validated with a particle template.
    ParticleTemplate* GetTemplate() const;

private:
    SimpleGUID m_particleTemplate;
    TEnvelope<Vector> m_spawnRate;
    SFXTemplateReference m_template;
};

// One running particle element: its own particle system context, placed at
// the element's world matrix. Spawning follows the sign of the spawn-rate
// envelope; once it stops, the element keeps running until the longest
// particle life has passed, so the effect finishes only after its last
// particles died.
//
// Threads: made and initialised on the main thread (the particle context is
// made there and posts its own set-up); updated, reset and deleted on the
// render thread, which deletes the particle context with it.
class SFXParticleElementContext : public SFXElementContext
{
public:
    SFXParticleElementContext() = default;
    ~SFXParticleElementContext() override;

    void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
              u8 minimumQuality, u8 preview) override;
    void SetSpeedMultiplier(float multiplier) override;
    // Negative values count as 0.
    void SetSpawnRateMultiplier(float multiplier) override;
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;
    // The envelopes and the particles both move on.
    void AdvanceTime(const SFXElementDefinition& definition, float seconds) override;
    // Back to the start: envelopes rewound, not spawning, element multiplier
    // 1, every particle gone.
    void Reset(const SFXElementDefinition& definition) override;

    ParticleSystemContext* GetParticles() const { return m_particles; }
    bool IsSpawning() const { return m_spawning != 0; }
    float GetElementSpawnRateMultiplier() const { return m_elementSpawnRate; }
    Time GetSwitchTime() const { return m_switchTime; }
    // "Life time" + "Life time variable" of the system, at Init.
    float GetLongestLife() const { return m_longestLife; }

private:
    ParticleSystemContext* m_particles = nullptr;
    Time m_switchTime;
    float m_elementSpawnRate = 1.0f;
    float m_longestLife = 0.0f;
    u8 m_spawning = 0;
};
