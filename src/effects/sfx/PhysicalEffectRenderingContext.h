#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

class PhysicalEffectSimulation;
class PhysicalEffectTemplate;
struct PhysicalEffectEvent;

// Sub-commands of the physical effect context's deferred call (render task
// 39, handler PhysicalEffectRenderingContext::DispatchCommand): the handler
// address, the sub-command, the context (8).
enum PhysicalEffectContextCommand : u32
{
    kPhysicalEffectContextCommandStart = 1, // none
};

// The base context's category for physical effects (mesh contexts use 1).
inline constexpr u32 kPhysicalEffectContextCategory = 16;

// The render thread's copy of a physical effect entity. A context made to
// simulate owns the simulation's result object for its whole life and
// hands its pending events, in order and each once, to whoever reads them;
// the start command sets a simulating context running. Editor views draw
// it as a debug box.
//
// Threads as EntityRenderingContext; the event queue is read by one reader
// while the physics side fills it.
class PhysicalEffectRenderingContext : public EntityRenderingContext
{
public:
    // `simulate`: the context owns a simulation result object referencing
    // `effectTemplate` (which may be null); otherwise it has none.
    PhysicalEffectRenderingContext(u32 entityId, Entity* entity, PhysicalEffectTemplate* effectTemplate,
                                   u32 flags, bool simulate);
    // Render thread: deletes the simulation result object.
    ~PhysicalEffectRenderingContext() override;

    // Main thread.
    void PostStart();

    const PhysicalEffectTemplate* GetEffectTemplate() const { return m_template; }
    bool HasInstance() const { return m_simulation != nullptr; }
    // Null without simulation.
    PhysicalEffectSimulation* GetSimulation() const { return m_reading; }
    // Copies the next unread event to `out`; false without simulation or
    // when every event has been read.
    bool ReadPendingEvent(PhysicalEffectEvent& out);

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    bool IsRunning() const { return m_running; }
    // Only editor views draw the context: with pass flag 0x8 the unit debug
    // box under `world`, white when the flags also hold 0x2 (selected),
    // else in the context's colour; nothing in any other pass.
    void Draw(const Matrix& world, void* colour, u32 flags, u32 pass) override;

private:
    PhysicalEffectSimulation* m_simulation = nullptr; // owned
    PhysicalEffectSimulation* m_reading = nullptr;    // the same object, read through
    const PhysicalEffectTemplate* m_template = nullptr;
    bool m_running = false;
};
