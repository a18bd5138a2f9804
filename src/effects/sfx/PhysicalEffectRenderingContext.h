#pragma once
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

class PhysicalEffectTemplate;

// Sub-commands of the physical effect context's deferred call (render task
// 39, handler PhysicalEffectRenderingContext::DispatchCommand): the handler
// address, the sub-command, the context (8).
enum PhysicalEffectContextCommand : u32
{
    kPhysicalEffectContextCommandStart = 1, // none
};

// The render thread's copy of a physical effect entity. Only a context made
// for a started entity holds an effect instance; the start command sets it
// running.
//
// This is the least form the scene needs: it keeps its template and whether
// it holds and runs an instance; the simulation comes with the effects
// themselves.
//
// Threads as EntityRenderingContext.
class PhysicalEffectRenderingContext : public EntityRenderingContext
{
public:
    PhysicalEffectRenderingContext(u32 entityId, Entity* entity, const PhysicalEffectTemplate* effectTemplate,
                                   bool started);

    // Main thread.
    void PostStart();

    const PhysicalEffectTemplate* GetEffectTemplate() const { return m_template; }
    bool HasInstance() const { return m_hasInstance; }

    // ---- Render thread ----

    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    bool IsRunning() const { return m_running; }
    // Only editor views draw the context: with pass flag 0x8 the unit debug
    // box under `world`, white when the flags also hold 0x2 (selected),
    // else in the context's colour; nothing in any other pass.
    void Draw(const Matrix& world, void* colour, u32 flags, u32 pass) override;

private:
    const PhysicalEffectTemplate* m_template = nullptr;
    bool m_hasInstance = false;
    bool m_running = false;
};
