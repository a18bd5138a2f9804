#pragma once
#include "core/clock/InterpolatedFloat.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;

// Fades an entity by scaling the colour its rendering context draws with:
// the entity's own colour times a colour multiplier, times a factor that can
// blend over time on the game clock. A blender with something to post sits in
// one process-wide list, which UpdateAll walks once per update step; the
// blender leaves it again once its factor stands still (after posting the
// final value) or its entity is gone. Blenders belong to whoever made them
// (scripts); the list only links them. Main thread only.
class EntityBlender
{
public:
    // Multiplier white, factor a constant 1, not linked. `entity` may be null.
    explicit EntityBlender(Entity* entity = nullptr);
    // Same entity, multiplier and factor; a copy of a linked blender is
    // linked too (at the newest end), so it posts on the next update as well.
    EntityBlender(const EntityBlender& other);
    EntityBlender& operator=(const EntityBlender&) = delete;
    // Leaves the list.
    ~EntityBlender();

    // Blends the factor from its value now to `target` over `seconds` of the
    // game clock with the shape `kind` (InterpolationKind). A time that is not
    // above 0 (NaN included) sets the target at once. Links the blender.
    void Blend(float target, float seconds, u32 kind);
    // Stores the multiplier (all four components) and links the blender.
    void SetColorMultiplier(const Vector& colour);

    // One update step of every linked blender, oldest first: drops those
    // whose entity is gone, posts colour x multiplier x factor to the
    // entity's rendering context, and unlinks those whose factor no longer
    // moves. The game calls it once per update step.
    static void UpdateAll();

    bool IsLinked() const { return m_linked; }
    Entity* GetEntity() const { return m_entity.Get(); }
    const Vector& GetColorMultiplier() const { return m_colorMultiplier; }
    // The factor as last read (Blend or an update); it moves only when read.
    float GetFactor() const { return m_factor.GetCurrentValue(); }
    bool IsBlending() const { return m_factor.IsActive(); }

    // The list's ends: UpdateAll starts at the oldest; Link appends at the
    // newest. Null when the list is empty.
    static EntityBlender* GetOldest() { return s_oldest; }
    static EntityBlender* GetNewest() { return s_newest; }
    EntityBlender* GetNext() const { return m_next; }

private:
    // Appends at the newest end unless linked already.
    void Link();
    void Unlink();
    // One step of this blender; false when it is to leave the list.
    bool Update();

    Vector m_colorMultiplier{1.0f, 1.0f, 1.0f, 1.0f};
    SafePointer<Entity> m_entity;
    InterpolatedFloat m_factor{1.0f};
    EntityBlender* m_previous = nullptr;
    EntityBlender* m_next = nullptr;
    bool m_linked = false;

    static EntityBlender* s_oldest;
    static EntityBlender* s_newest;
};
