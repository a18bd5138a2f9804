#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

class ParticleSystem;

// Mode bits of a run-time particle system.
inline constexpr u32 kParticleSystemEditorMode = 0x1;

// One running particle system, made from a definition at a world matrix: the
// render side of a particle entity or of a template view. The simulation and
// its drawing come with the particle pool; this form keeps what it was made
// from and what it was told, so that its owner's commands can be checked.
//
// It copies what it needs at creation (the resource build it was made from
// among it), so the definition may change while it lives. Made on the main
// thread; used on the render thread once handed over.
class ParticleSystemContext
{
public:
    ParticleSystemContext(const ParticleSystem& definition, const Matrix& world, u32 modeFlags);
    ParticleSystemContext(const ParticleSystemContext&) = delete;
    ParticleSystemContext& operator=(const ParticleSystemContext&) = delete;

    void Start() { m_spawning = true; }
    void StopSpawning() { m_spawning = false; }
    void SetTransform(const Matrix& world) { m_world = world; }
    void SetSpeedMultiplier(float multiplier) { m_speedMultiplier = multiplier; }
    void SetRateMultiplier(float multiplier) { m_rateMultiplier = multiplier; }
    void AddTime(float seconds) { m_addedTime += seconds; }

    const ParticleSystem& GetDefinition() const { return m_definition; }
    u32 GetResourceBuild() const { return m_resourceBuild; }
    const Matrix& GetWorldMatrix() const { return m_world; }
    u32 GetModeFlags() const { return m_modeFlags; }
    bool IsEditorMode() const { return (m_modeFlags & kParticleSystemEditorMode) != 0; }
    bool IsSpawning() const { return m_spawning; }
    float GetSpeedMultiplier() const { return m_speedMultiplier; }
    float GetRateMultiplier() const { return m_rateMultiplier; }
    float GetAddedTime() const { return m_addedTime; }
    // Whether the system emits a mesh (its shadow then counts).
    bool EmitsMesh() const { return m_emitsMesh; }

private:
    const ParticleSystem& m_definition;
    u32 m_resourceBuild = 0;
    Matrix m_world;
    u32 m_modeFlags = 0;
    bool m_spawning = false;
    bool m_emitsMesh = false;
    float m_speedMultiplier = 1.0f;
    float m_rateMultiplier = 1.0f;
    float m_addedTime = 0.0f;
};
