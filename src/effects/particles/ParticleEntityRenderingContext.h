#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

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
    kParticleContextCommandRateMultiplier = 4,  // f32
    kParticleContextCommandAddTime = 5,         // f32
    kParticleContextCommandAttachObject = 6,    // object (8, may be null)
};

// The render thread's copy of a particle entity: the one particle system it
// runs and what the entity told it. The main thread makes new systems from
// the template's definition and hands them over; the render thread swaps
// them in (destroying the previous one first) and applies the other
// commands in posting order.
//
// This is the least form the scene needs: it keeps what it is told and draws
// nothing yet.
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
    // Render thread: destroys the running system.
    ~ParticleEntityRenderingContext() override;

    // Makes a new system from `definition` at `world` (editor mode when
    // `editor`) and posts it; the flags word then says whether it has a
    // system (0x1), casts a shadow (0x2: the system emits meshes) and is
    // sorted (0x8).
    void CreateSystem(const ParticleSystem& definition, const Matrix& world, bool editor);

    // ---- Main thread: one command each ----

    void PostStartSpawning();
    void PostStopSpawning();
    void PostSpeedMultiplier(float multiplier);
    void PostRateMultiplier(float multiplier);
    void PostAddTime(float seconds);
    void PostAttachedObject(const SafePointerRoot* object);

    // The flags word: the creation flags, then what the last new system set.
    u32 GetContextFlags() const { return m_contextFlags; }
    // How many systems the main thread has made for this context.
    u32 GetSystemsCreated() const { return m_systemsCreated; }

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    // The running system; null before the first one arrives.
    const ParticleSystemContext* GetSystem() const { return m_system; }
    // The object the system was last attached to (not followed here).
    const SafePointerRoot* GetAttachedObject() const { return m_attached; }

private:
    RenderTaskWriter BeginParticleCommand(u32 subCommand, u32 dataBytes);
    void ApplyCommand(u32 subCommand, RenderTaskReader& reader);

    u32 m_contextFlags = 0;
    u32 m_systemsCreated = 0;
    ParticleSystemContext* m_system = nullptr;
    const SafePointerRoot* m_attached = nullptr;
};
