#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

class ParticleEntityRenderingContext;
class ParticleTemplate;

// Enforced rendering flags of a particle entity: the local box follows the
// bounds the context reports after each draw (0x100); the other three mirror
// the context's flags 0x1, 0x2 and 0x8.
inline constexpr u32 kEnforcedRenderingBoundsFromContext = 0x100;
inline constexpr u32 kEnforcedRenderingHasSystem = 0x20;
inline constexpr u32 kEnforcedRenderingCastsShadow = 0x40;
inline constexpr u32 kEnforcedRenderingSorted = 0x80;
inline constexpr u32 kEnforcedRenderingParticleBits =
    kEnforcedRenderingHasSystem | kEnforcedRenderingCastsShadow | kEnforcedRenderingSorted;

// Particle system modes as the entity hands them to its context.
enum ParticleEntityMode : u8
{
    kParticleEntityModeEditor = 0,
    kParticleEntityModeGame = 1,
};

// An emitter placed in a scene (kind ENTITY_PARTICLE). Its rendering context
// runs one particle system made from the template's definition; the entity
// decides when the context gets a fresh system and when it spawns: in the
// editor after each refresh of its rendering state ("Spawn in editor"), in
// game from its in-game initialisation ("Spawn in game"), and whenever a
// script says so. Any property or template change rebuilds the system in
// editor mode and keeps spawning if it was on; a new context (after a device
// reset) gets the stored mode and spawning state.
//
// Its local box is the unit box whatever the particles do; the renderer
// reports the real bounds after each draw. Main thread only.
class ParticleEntity : public RTTIReflected<ParticleEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "ParticleEntity";
    static void RegisterRTTI(RTTIClassBuilder<ParticleEntity>& builder);

    ParticleEntity();
    ~ParticleEntity() override = default;
    ParticleEntity(const ParticleEntity&) = delete;
    ParticleEntity& operator=(const ParticleEntity&) = delete;

    // The particle entity `entity` is; null when it is none.
    static ParticleEntity* From(Entity* entity);

    // ---- Entity operations ----

    void OnPropertyChanged(const char* propertyName) override;
    void OnTemplateModified(const char* propertyName) override;
    bool HasDeviceResources() const override { return true; }
    const BoundingBox4& GetLocalBounds() const override;
    void InitInGame() override;
    // Set markers, then the unit box in white (draw flag 0x2) or the
    // template's wireframe colour, and the local box too with "Display real
    // bounding box".
    void DrawEditorHelpers(u32 drawFlags) override;
    void RefreshRenderingState() override;
    void DrawDebugShape(const BoundingBox4& box, const Vector& colour) const override
    {
        (void)box;
        (void)colour;
    }
    EntityRenderingContext* CreateRenderingContext() override;

    // ---- Script calls ----

    void StartSpawning();
    void StopSpawning();
    // Sent to the current context only; nothing without one, and a new
    // context starts without it.
    void SetSpeedMultiplier(float multiplier);

    // Stores `mode`, gives `context` a new system from the template's
    // definition at the global matrix, mirrors its flags and sends it the
    // rate multiplier and the colour.
    void ApplyToContext(ParticleEntityRenderingContext& context, u8 mode);

    bool IsSpawning() const { return m_spawning; }
    u8 GetMode() const { return m_mode; }
    bool SpawnsInEditor() const { return m_spawnInEditor; }
    bool SpawnsInGame() const { return m_spawnInGame; }
    void SetSpawnInGame(bool on) { m_spawnInGame = on; }
    void SetSpawnInEditor(bool on) { m_spawnInEditor = on; }
    bool DisplaysRealBoundingBox() const { return m_displayRealBoundingBox; }
    void SetDisplayRealBoundingBox(bool on) { m_displayRealBoundingBox = on; }
    ParticleEntityRenderingContext* GetParticleContext() const;
    const ParticleTemplate* GetParticleTemplate() const;

private:
    // Nothing without `context`; else ApplyToContext in `mode`, then with
    // `spawn` the entity spawns and tells the context so.
    void Restart(ParticleEntityRenderingContext* context, u8 mode, bool spawn);

    bool m_spawnInEditor = true;
    bool m_spawnInGame = true;
    bool m_displayRealBoundingBox = false;
    bool m_spawning = false;
    u8 m_mode = kParticleEntityModeEditor;
    float m_rateMultiplier = 1.0f;
    Vector m_colour{1.0f, 1.0f, 1.0f, 1.0f};
};
