#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "reflection/properties/ValueTraits.h"
#include "scene/entities/Entity.h"

class TriggerTemplate;

// One entity inside a trigger, with the number of the trigger's parts (the
// trigger itself or its trigger descendants) it is in.
struct TriggerInsideEntry
{
    Entity* Object = nullptr;
    i32 Count = 0;
};

// An invisible volume (kind ENTITY_TRIGGER), a box or a sphere as its
// template says, that tracks which entities are inside it. Only entities
// whose template "Activates triggers" take part: they carry a trigger record
// and are rechecked through the trigger check queue after they or a trigger
// near them moved (see TriggerRecord.h); the trigger itself never tests on
// its own.
//
// A trigger whose parent is a trigger is a part of its topmost trigger
// ancestor: it lists the entities inside it, and the topmost trigger counts
// in how many of its parts each entity is. Only the topmost trigger fires
// events: "enter" when an entity comes into its first part, "exit" when it
// leaves its last, "cleared" when the list is emptied. They go to the
// trigger's gameplay delegate, or without one to its script methods
// "OnEnter" (entity), "OnExit" (entity) and "OnCleared".
//
// Main thread only. Event handlers may move or destroy entities, triggers
// included: every walk that fires events re-checks what it holds.
class TriggerEntity : public RTTIReflected<TriggerEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "TriggerEntity";
    static void RegisterRTTI(RTTIClassBuilder<TriggerEntity>& builder);

    TriggerEntity();
    ~TriggerEntity() override;
    TriggerEntity(const TriggerEntity&) = delete;
    TriggerEntity& operator=(const TriggerEntity&) = delete;

    // The trigger behind `entity`: null unless it is a TriggerEntity.
    static TriggerEntity* From(Entity* entity);

    // ---- Entity operations ----

    void OnPostDeserialize(u32 mode) override;
    // Every entity inside leaves (ExitAll), then the entity is released.
    void Release() override;
    // The local bounds are multiplied by the template's "Scale".
    void InitFromTemplate(EntityTemplate* entityTemplate, u32 flags) override;
    // The template's debug volume under the world matrix.
    void DrawEditorHelpers(u32 drawFlags) override;
    // Moving (or activating) a trigger queues the entities around it.
    void OnLocationChanged() override;

    // ---- The volume ----

    // The shape and mode of the template; a value no trigger knows when the
    // template is not a trigger template.
    u32 GetShape() const;
    u32 GetMode() const;
    // Whether `entity` is inside by the template's mode, whatever the active
    // flag. Other shapes and modes contain nothing.
    bool IsInside(Entity& entity);
    // Whether the world point lies in the volume.
    bool IsPositionInside(const Vector& point);
    // The volume's point nearest to `point` in `out`: true when `point` is
    // (about) inside. Other shapes: false and `out` untouched.
    bool GetClosestPoint(const Vector& point, Vector& out);

    // ---- Activation and the inside list ----

    bool IsActive() const { return m_active; }
    // Activation queues the entities around the trigger; deactivation makes
    // every entity inside leave. Nothing when the value does not change.
    void Activate(bool active);
    // Queues a recheck of every entity listed inside and of every entity
    // with a trigger record whose grid cells the volume reaches (widened by
    // the position max range in mode 3). Nothing while inactive.
    void CheckInside();
    // Every entity inside leaves, parts first, with exit events.
    void ExitAll();
    // Forgets every entity inside without exit events, parts first; a
    // topmost trigger then fires one "cleared" event. Clearing a part takes
    // its entries out of the topmost trigger's counts; an entity whose count
    // drops to 0 leaves the topmost list silently, as clearing does, so that
    // a later recheck enters it afresh.
    void ClearInsideList();
    static void ClearAllTriggers();
    static void RecheckAllTriggers();

    i32 GetEntitiesInsideCount() const { return m_inside.Size(); }
    // Null outside 0..count-1.
    Entity* GetEntityInside(i32 index) const;
    // The count of `entity` in the inside list; 0 when it is not listed.
    i32 GetInsideCount(const Entity* entity) const;
    float GetPositionMaxRange() const { return m_positionMaxRange; }
    void SetPositionMaxRange(float range) { m_positionMaxRange = range; }
    const char* GetCustomUserData() const { return m_customUserData; }

    // The trigger whose events this one's stand for: the last trigger up the
    // parent chain that is reached through triggers only.
    TriggerEntity* GetTopmostTrigger();
    bool IsTopmost() const;

    // What the recheck calls: `entity` came into this trigger or left it.
    // Leaving for an entity not listed changes nothing.
    void Enter(Entity& entity);
    void Exit(Entity& entity);
    // Drops `entity` without an event, from this trigger and, for a part,
    // from the topmost trigger's count: what a dying entity does to a
    // trigger that was switched off through its property alone, so that no
    // list keeps it.
    void Forget(Entity& entity);

private:
    // Index of the first entry whose entity is not below `entity`, and the
    // first one above it.
    i32 LowerBound(const Entity* entity) const;
    i32 UpperBound(const Entity* entity) const;
    i32 FindEntry(const Entity* entity) const;
    void InsertEntry(Entity& entity);
    // Takes this part's entries out of the topmost trigger's counts.
    void ReleasePartCounts();

    void FireEnter(Entity& entity);
    void FireExit(Entity& entity);
    void FireCleared();

    Dynarray<TriggerInsideEntry> m_inside;
    float m_positionMaxRange = 0.0f;
    bool m_active = true;
    RTTIText m_customUserData = nullptr;
};
