#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

class ParticleSpawner;
class ParticleSystem;
class ParticleSystemContext;

// Creation flag: the system is not processed while off screen.
inline constexpr u32 kParticleContextNoOffscreenProcessing = 0x10;
// Bits of the flags word a new system sets (the particle entity mirrors
// them into its enforced rendering flags).
inline constexpr u32 kParticleContextHasSystem = 0x1;
inline constexpr u32 kParticleContextCastsShadow = 0x2;
inline constexpr u32 kParticleContextSorted = 0x8;

// Sub-commands of the particle context's deferred call (render task 39,
// handler ParticleEntityRenderingContext::DispatchCommand): the handler
// address, the sub-command, the context (8), then the data the table gives.
enum ParticleContextCommand : u32
{
    kParticleContextCommandNewSystem = 0,       // system (8)
    kParticleContextCommandStartSpawning = 1,   // none
    kParticleContextCommandStopSpawning = 2,    // none
    kParticleContextCommandSpeedMultiplier = 3, // f32
    // The entity's rate multiplier, which scales the lives of the particles
    // born from then on.
    kParticleContextCommandRateMultiplier = 4, // f32
    kParticleContextCommandAddTime = 5,        // f32
    // A spawner object the system emits through while it lives.
    kParticleContextCommandAttachObject = 6, // object (8, may be null)
};

// The render thread's copy of a particle entity: the one particle system it
// runs and what the entity told it. The main thread makes new systems from
// the template's definition and hands them over; the render thread swaps
// them in (destroying the previous one first) and applies the other
// commands in posting order.
//
// It draws the system in the passes that are neither the G-buffer pass nor
// the immediate one, and keeps the system placed at its world matrix.
//
// Threads as EntityRenderingContext: construction, CreateSystem and Post* on
// the main thread, the rest on the render thread.
class ParticleEntityRenderingContext : public EntityRenderingContext
{
public:
    // Without an entity (a template view), the base takes its colours from
    // `templateWithoutEntity`.
    ParticleEntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                                   const EntityTemplate* templateWithoutEntity = nullptr);
    ~ParticleEntityRenderingContext() override = default;

    // The base Destroy: the render thread destroys the system with the
    // context.
    void Destroy() override;
    // The bounds the system published since the last call; false without a
    // system or without new bounds.
    bool GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const override;
    // Render thread: destroys the running system now, then the context.
    void ReleaseSelf() override;
    // Nothing for flags sharing a bit with 0x11; otherwise the system with
    // `world` and the colour times the context's and the active scene
    // parameters' effect colour.
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override;
    // Render thread: the placement changed; the system follows it.
    void OnGridCellsUpdated() override;

    // Makes a new system from `definition` at `world` and posts it: in the
    // editor it follows the gameplay clock, in game the game clock, and it
    // parks its particles when not drawn unless the template processes it
    // off screen. The flags word then says whether it has a system (0x1),
    // casts a shadow (0x2: the system emits meshes) and is sorted (0x8).
    void CreateSystem(const ParticleSystem& definition, const Matrix& world, bool editor);

    // ---- Main thread: one command each ----

    void PostStartSpawning();
    void PostStopSpawning();
    void PostSpeedMultiplier(float multiplier);
    void PostRateMultiplier(float multiplier);
    void PostAddTime(float seconds);
    // `object` must be a ParticleSpawner (or null).
    void PostAttachedObject(ParticleSpawner* object);

    // The flags word: the creation flags, then what the last new system set.
    u32 GetContextFlags() const { return m_contextFlags; }
    // How many systems the main thread has made for this context.
    u32 GetSystemsCreated() const { return m_systemsCreated; }

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    // The running system; null before the first one arrives.
    ParticleSystemContext* GetSystem() const { return m_system; }

private:
    RenderTaskWriter BeginParticleCommand(u32 subCommand, u32 dataBytes);
    void ApplyCommand(u32 subCommand, RenderTaskReader& reader);

    u32 m_contextFlags = 0;
    u32 m_systemsCreated = 0;
    // The main thread's handle on the last system it made (its resource
    // references), and the render thread's system.
    ParticleSystemContext* m_mainSystem = nullptr;
    ParticleSystemContext* m_system = nullptr;
};
