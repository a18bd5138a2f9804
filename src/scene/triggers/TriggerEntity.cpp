/*
 * Links a trigger volume to the entities around it. Moving or activating a trigger leads to
 * CheckInside, which tests nothing itself but queues entities; the recheck of a queued entity
 * calls IsInside and then Enter or Exit, which edit the inside list and fire events. Deactivation
 * and release instead empty the list at once through ExitAll. Because event handlers may destroy
 * triggers, the calls on all triggers walk weak pointers and resolve each one just before using
 * it.
 */
#include "scene/triggers/TriggerEntity.h"

#include "core/weak/SafePointer.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/EntityServices.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VisitedEntityMask.h"
#include "scene/templates/TriggerTemplate.h"
#include "scene/triggers/TriggerRecord.h"

static const RTTIRegistration<TriggerEntity> s_triggerEntityRegistration;

namespace
{
// A shape or mode no trigger template holds: contains nothing.
constexpr u32 kNoTriggerValue = 0xFFFFFFFFu;

// The live triggers in live-entity order, held weakly: the calls made on
// them may create or destroy entities.
DynarraySafe<SafePointer<TriggerEntity>> ListLiveTriggers()
{
    DynarraySafe<SafePointer<TriggerEntity>> triggers;
    for (Entity* entity : GetLiveEntities())
    {
        if (TriggerEntity* trigger = TriggerEntity::From(entity))
            triggers.Add(SafePointer<TriggerEntity>(trigger));
    }
    return triggers;
}
} // namespace

void TriggerEntity::RegisterRTTI(RTTIClassBuilder<TriggerEntity>& builder)
{
    // Bound to the field itself, so a write through this property skips Activate: listed entities
    // stay listed and no recheck is queued. ReleaseTriggerRecord handles that state by calling
    // Forget.
    builder.Add("Active", &TriggerEntity::m_active);
    builder.Add("CustomUserData", &TriggerEntity::m_customUserData);
}

TriggerEntity::TriggerEntity()
{
    RaiseFlag(ENTITYFLAG_POSTFSE, false);
}

TriggerEntity::~TriggerEntity()
{
    // Children released by the base destructor may still ask their triggers
    // about this one: from here on it reads as gone.
    ResetSafePointers(false);
    m_inside.Free();
    RTTIValueTraits<RTTIText>::Release(m_customUserData);
}

TriggerEntity* TriggerEntity::From(Entity* entity)
{
    // The class test accepts derived classes too, and it is what makes the static_cast below
    // valid.
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<TriggerEntity*>(entity);
}

void TriggerEntity::OnPostDeserialize(u32 mode)
{
    Entity::OnPostDeserialize(mode);
    RaiseFlag(ENTITYFLAG_POSTFSE, false);
}

void TriggerEntity::Release()
{
    // An exit handler may release this trigger itself.
    SafePointer<TriggerEntity> self(this);
    // Runs before the base release, while the inside list and the parent chain that Exit needs are
    // still in place.
    ExitAll();
    if (self.Get() != nullptr)
        Entity::Release();
}

void TriggerEntity::InitFromTemplate(EntityTemplate* entityTemplate, u32 flags)
{
    Entity::InitFromTemplate(entityTemplate, flags);
    const TriggerTemplate* triggerTemplate = TriggerTemplate::Of(entityTemplate);
    if (triggerTemplate == nullptr)
        return;
    // The base call comes first because the bounds it leaves are what gets scaled: an X range of
    // -1..1 with an X scale of 2 becomes -2..2. With another kind of template the bounds stay as
    // they are.
    BoundingBox4 bounds = GetLocalBounds();
    bounds.min = Vector::Mul4(bounds.min, triggerTemplate->GetScale());
    bounds.max = Vector::Mul4(bounds.max, triggerTemplate->GetScale());
    SetLocalBoundingBox(bounds);
}

void TriggerEntity::DrawEditorHelpers(u32 drawFlags)
{
    Entity::DrawEditorHelpers(drawFlags);
    if (EntityTemplate* entityTemplate = GetTemplate())
        entityTemplate->DrawDebug(GetGlobalLocationMatrix(), entityTemplate->GetWireframeColor(), drawFlags,
                                  nullptr, nullptr);
}

void TriggerEntity::OnLocationChanged()
{
    Entity::OnLocationChanged();
    CheckInside();
}

u32 TriggerEntity::GetShape() const
{
    const TriggerTemplate* triggerTemplate = TriggerTemplate::Of(GetTemplate());
    return triggerTemplate != nullptr ? triggerTemplate->GetShape() : kNoTriggerValue;
}

u32 TriggerEntity::GetMode() const
{
    const TriggerTemplate* triggerTemplate = TriggerTemplate::Of(GetTemplate());
    return triggerTemplate != nullptr ? triggerTemplate->GetMode() : kNoTriggerValue;
}

void TriggerEntity::Activate(bool active)
{
    if (active == m_active)
        return;
    // Set before either branch. CheckInside returns at once while the flag is false, and during
    // ExitAll a recheck started by a handler must already see the trigger as inactive, or it could
    // enter the entity again. ExitAll also empties the child triggers, whose own flags are left
    // alone.
    m_active = active;
    if (active)
        OnLocationChanged();
    else
        ExitAll();
}

void TriggerEntity::CheckInside()
{
    if (!m_active)
        return;
    // Listed entities are queued apart from the grid walk: after a long move the new box may not
    // reach their cells, and they would otherwise stay listed until they moved themselves.
    for (const TriggerInsideEntry& entry : m_inside)
        QueueTriggerCheck(*entry.Object);

    BoundingBox4 box = BoundingBox4::INVALID;
    box.Expand3D(GetLocalBounds(), GetGlobalLocationMatrix());
    // In this mode an entity can count as inside while its position is outside the volume by up to
    // its own radius. The range should therefore be no smaller than the largest such radius: with
    // a range of 3, an entity of radius 5 standing 4 away can be missed here.
    if (GetMode() == kTriggerModePositionWithRadius)
        box.Grow(m_positionMaxRange);
    EntityServices* services = EntityServices::GetInstalled();
    EntityGrid* grid = services != nullptr ? services->GetSceneGrid() : nullptr;
    if (grid == nullptr)
        return;
    VisitedEntityMask met;
    const GridCellRange cells = grid->GetCellRange(box);
    for (i32 x = cells.x0; x < cells.x1; ++x)
    {
        for (i32 z = cells.z0; z < cells.z1; ++z)
        {
            for (const EntityGridEntry& entry : grid->GetCell(x, z).QueryEntries)
            {
                // An entity can be listed in several cells, so its id is marked at first sight and
                // later entries are skipped.
                if (!met.TestAndMark(entry.EntityId) && entry.Object->TriggerRecord != nullptr)
                    QueueTriggerCheck(*entry.Object);
            }
        }
    }
}

void TriggerEntity::ClearAllTriggers()
{
    // A part may be cleared twice, through its parent and on its own turn; the second time its
    // list is empty and no count changes.
    DynarraySafe<SafePointer<TriggerEntity>> triggers = ListLiveTriggers();
    for (const SafePointer<TriggerEntity>& entry : triggers)
    {
        if (TriggerEntity* trigger = entry.Get())
            trigger->ClearInsideList();
    }
}

void TriggerEntity::RecheckAllTriggers()
{
    DynarraySafe<SafePointer<TriggerEntity>> triggers = ListLiveTriggers();
    for (const SafePointer<TriggerEntity>& entry : triggers)
    {
        if (TriggerEntity* trigger = entry.Get())
            trigger->CheckInside();
    }
}

Entity* TriggerEntity::GetEntityInside(i32 index) const
{
    if (index < 0 || index >= m_inside.Size())
        return nullptr;
    return m_inside[index].Object;
}

TriggerEntity* TriggerEntity::GetTopmostTrigger()
{
    TriggerEntity* current = this;
    // The climb stops at the first parent that is not a trigger, so a trigger below a plain entity
    // is its own topmost even if a trigger sits higher up.
    while (TriggerEntity* parent = From(current->GetParent()))
        current = parent;
    return current;
}

bool TriggerEntity::IsTopmost() const
{
    return From(GetParent()) == nullptr;
}
