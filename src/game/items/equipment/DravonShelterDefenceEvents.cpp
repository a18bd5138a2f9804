// The construction events of a defence slot: a construction begins,
// completes or is cancelled.
#include "game/items/equipment/DravonShelterDefenceComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "scene/EntityManager.h"

namespace ShelterDefenceEventsParts
{
// The second episode repairs its broadcasting radio as a shelter defence:
// the repair's progress is the campaign's RadioRepairInProgress and its end
// a story event.
constexpr const char* kRadioScenario = "ZK_Story2";
constexpr const char* kRadioShelterItem = "ShelterItems/ZK2_FixedBroadcastingRadio";
constexpr const char* kRadioEventGroup = "ZK_Story2_GeneralBroadcastingEvents";
constexpr const char* kRadioFixedEvent = "ZK_Story2_GeneralBroadcastingEvents_RadioFixed";
constexpr const char* kDefenseParameter = "Defense";

bool IsRadioOfRunningScenario(const DravonItemElementConfig* item)
{
    if (item == nullptr)
        return false;
    return GetDravonGlobalState().GetGameSetup().GetScenarioName().Equals(kRadioScenario) &&
           item->m_shelterItemName.Equals(kRadioShelterItem);
}

// The home's "Defense" raised by `boost`, its dependencies solved.
void RaiseShelterDefence(i32 boost)
{
    DravonScene* scene = GetRunningDravonScene();
    DravonItemEntity* home = scene != nullptr ? DravonItemEntity::From(scene->GetHomeEntity()) : nullptr;
    if (home == nullptr)
        return;
    static const NameString s_defense(kDefenseParameter);
    DravonItemEntity::AddParameterValue(home, s_defense, static_cast<float>(boost));
}

// The entity named `name` stops standing in the way of the construction
// and goes at the scene's next update. A name of no game entity is
// skipped.
void DeactivateEntity(const NameString& name)
{
    auto* entity = dynamic_cast<DravonGameEntity*>(GetEntityManager().FindEntityByName(name.c_str()));
    if (entity == nullptr)
        return;
    if (DravonItemEntity* item = DravonItemEntity::From(entity))
        item->SetCollidingWithConstruction(false);
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->ScheduleKill(entity);
        scene->UpdateRoomOccupation();
    }
}
} // namespace ShelterDefenceEventsParts

void DravonShelterDefenceComponent::BeginConstruction()
{
    m_state = kStateUnderConstruction;
    ApplyStateLook();
    SyncListsWithState();
    if (ShelterDefenceEventsParts::IsRadioOfRunningScenario(FindHostItem()))
        GetDravonGlobalState().m_radioRepairInProgress = true;
}

void DravonShelterDefenceComponent::CompleteConstruction()
{
    using namespace ShelterDefenceEventsParts;
    m_state = kStateComplete;
    ApplyStateLook();
    if (const DravonItemElementConfig* item = FindHostItem())
    {
        RaiseShelterDefence(item->m_defenseBoost);
        if (IsRadioOfRunningScenario(item))
        {
            GetDravonDiary().LogQuestEvent(NameString(kRadioEventGroup), NameString(kRadioFixedEvent), true,
                                           0);
            GetDravonGlobalState().m_radioRepairInProgress = false;
        }
        if (!item->m_itemToDeactivate.IsEmpty())
            DeactivateEntity(item->m_itemToDeactivate);
    }
    SyncListsWithState();
}

void DravonShelterDefenceComponent::CancelConstruction()
{
    // Only a construction under way can be called off: an open slot is
    // already listed, and a complete defence stays built (putting either
    // back would list it twice or offer a built slot).
    if (m_state != kStateUnderConstruction)
        return;
    m_state = kStateOpen;
    ApplyStateLook();
    // Back at the end of the open slots, and among the unfinished defences.
    SyncListsWithState();
    if (ShelterDefenceEventsParts::IsRadioOfRunningScenario(FindHostItem()))
        GetDravonGlobalState().m_radioRepairInProgress = false;
}
