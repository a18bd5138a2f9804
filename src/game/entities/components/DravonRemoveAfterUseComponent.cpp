/*
 * Marks an entity as used up and later asks the running scene to kill it, two separate steps
 * joined by the saved flag m_isRemoved. Finished item actions, inventory changes and the start of
 * a day or scavenge can set the mark; only the update, day and scavenge events act on it. The
 * inventory callback therefore just marks, and the kill is requested from a later event.
 * m_isScavenged gates the emptiness test, so a container nobody has searched is not marked for
 * being empty.
 */
#include "game/entities/components/DravonRemoveAfterUseComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravonRemoveAfterUseComponentConfig> s_removeAfterUseConfigRegistration;
static const RTTIRegistration<DravonRemoveAfterUseComponent> s_removeAfterUseComponentRegistration;

namespace
{
// The item actions that search a container: completing one, whatever its
// result, marks the container as scavenged.
const NameString& ScavengeActionName()
{
    // Built on the first call, not during static initialisation, so it does not depend on the
    // order in which other files set up their globals.
    static const NameString s_name("ScavengeAction");
    return s_name;
}

const NameString& HeritagePackingActionName()
{
    static const NameString s_name("HeritagePackingAction");
    return s_name;
}

const NameString& CollectionContainerClassName()
{
    static const NameString s_name("DravonCollectionContainerComponent");
    return s_name;
}

// Linear search. An empty list, which is the default, matches nothing, so finishing an action then
// marks no entity by this route.
bool RemovalListHoldsName(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}

// The change code is ignored because CheckEmpty counts the inventory anew. The cast relies on the
// component being the one that OnAddToHost registered, which is this class.
void CheckEmptyOnInventoryChange(DravonComponent& component, i32 changeCode)
{
    (void)changeCode;
    static_cast<DravonRemoveAfterUseComponent&>(component).CheckEmpty();
}
} // namespace

void DravonRemoveAfterUseComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonRemoveAfterUseComponentConfig>& builder)
{
    using C = DravonRemoveAfterUseComponentConfig;
    builder.Add("RemoveWhenEmpty", &C::m_removeWhenEmpty);
    builder.Add("DelayToNextDay", &C::m_delayToNextDay);
    builder.Add("EnableConstructionWhenRemoved", &C::m_enableConstructionWhenRemoved);
    builder.Add("RemoveWhenActionFinished", &C::m_removeWhenActionFinished);
}

DravonComponent* DravonRemoveAfterUseComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonRemoveAfterUseComponent(this);
}

void DravonRemoveAfterUseComponent::RegisterRTTI(RTTIClassBuilder<DravonRemoveAfterUseComponent>& builder)
{
    // Both flags have to survive a save: without IsScavenged, a container searched before saving
    // would fail the guard in CheckEmpty after loading until it was searched again.
    builder.Add("IsRemoved", &DravonRemoveAfterUseComponent::m_isRemoved, kPropertySavedInGame);
    builder.Add("IsScavenged", &DravonRemoveAfterUseComponent::m_isScavenged, kPropertySavedInGame);
}

DravonRemoveAfterUseComponent::DravonRemoveAfterUseComponent(DravonRemoveAfterUseComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_removeConfig(config)
{
    SubscribeTo(DRAVON_EVENT_FINISHITEMACTION);
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_SCAVENGEBEGIN);
    SubscribeTo(DRAVON_EVENT_DAYBEGIN);
}

const DravonRemoveAfterUseComponentConfig& DravonRemoveAfterUseComponent::Settings() const
{
    static const DravonRemoveAfterUseComponentConfig s_defaults;
    return m_removeConfig != nullptr ? *m_removeConfig : s_defaults;
}

DravonGameEntity* DravonRemoveAfterUseComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonRemoveAfterUseComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // Only the listener depends on this setting. CheckEmpty still runs after a scavenging action
    // and at each day or scavenge start.
    if (!Settings().m_removeWhenEmpty)
        return;
    if (DravonItemEntity* item = DravonItemEntity::From(GetEntity()))
        item->GetInventoryContainer().AddListener(this, &CheckEmptyOnInventoryChange);
}

void DravonRemoveAfterUseComponent::CheckEmpty()
{
    // A marked entity stays marked here even if items are put back into it later.
    if (m_isRemoved || !m_isScavenged)
        return;
    DravonItemEntity* item = DravonItemEntity::From(GetEntity());
    // Only an item entity has an inventory to be emptied.
    if (item == nullptr)
        return;
    // A collection container keeps the entity while it holds heritage. That
    // component cannot tell its heritage count yet, so one found here counts
    // as holding some: a container is never removed with heritage in it.
    const bool holdsHeritage =
        item->FindComponentByClassName(CollectionContainerClassName(), true) != nullptr;
    if (item->GetInventoryContainer().GetTotalItemCount() == 0 && !holdsHeritage)
        MarkRemoved();
    else
        m_isRemoved = false;
}

void DravonRemoveAfterUseComponent::MarkRemoved()
{
    m_isRemoved = true;
    if (!Settings().m_enableConstructionWhenRemoved)
        return;
    // Collision is switched off before the occupation update, so that the update runs with the
    // entity's new setting.
    if (DravonItemEntity* item = DravonItemEntity::From(GetEntity()))
        item->SetCollidingWithConstruction(false);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->UpdateRoomOccupation();
}

void DravonRemoveAfterUseComponent::ScheduleRemovalWhenMarked()
{
    if (!m_isRemoved)
        return;
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr)
        scene->ScheduleKill(GetEntity());
}

void DravonRemoveAfterUseComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                    void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_FINISHITEMACTION:
    {
        if (payload == nullptr)
            return;
        const auto& finished = *static_cast<const DravonItemActionFinishRecord*>(payload);
        if (finished.ActionName == ScavengeActionName() || finished.ActionName == HeritagePackingActionName())
        {
            // Set before the call, since CheckEmpty returns at once on an unscavenged entity.
            m_isScavenged = true;
            CheckEmpty();
        }
        // Independent of the test above: one event can both mark the container as scavenged and,
        // with result 0 and a listed name, mark it for removal whatever it still holds.
        if (finished.Result == 0 &&
            RemovalListHoldsName(Settings().m_removeWhenActionFinished, finished.ActionName))
            MarkRemoved();
        return;
    }
    case DRAVON_EVENT_UPDATE:
        // With the delay on, a container emptied during the day is marked at once, but updates
        // pass it by until DRAVON_EVENT_DAYBEGIN or DRAVON_EVENT_SCAVENGEBEGIN.
        if (!Settings().m_delayToNextDay)
            ScheduleRemovalWhenMarked();
        return;
    case DRAVON_EVENT_DAYBEGIN:
    case DRAVON_EVENT_SCAVENGEBEGIN:
        // Checked first, so that a container found empty only now is scheduled within the same
        // event.
        CheckEmpty();
        ScheduleRemovalWhenMarked();
        return;
    default:
        return;
    }
}
