// The campaign state's small operations and the queries scripts ask.

#include "game/shelter/DravonGlobalState.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/triggers/TriggerEntity.h"

namespace
{
// The entity named `name` when it is a trigger, else null.
TriggerEntity* GlobalStateFindTrigger(const NameString& name)
{
    // An empty name counts as no trigger, so the queries built on this helper answer false for it.
    if (name.IsEmpty())
        return nullptr;
    Entity* entity = GetEntityManager().FindEntityByName(name.c_str());
    // The kind check is what makes the static cast below valid. Only the one entity the manager
    // returns is tested, so a non-trigger of that name gives null.
    if (entity == nullptr || !entity->IsKindOf(ENTITY_TRIGGER))
        return nullptr;
    return static_cast<TriggerEntity*>(entity);
}
} // namespace

void DravonGlobalState::SetShelterScene(const NameString& scene)
{
    m_townName = scene;
    m_justShelterChanged = true;
}

bool DravonGlobalState::IsStoriesMode() const
{
    return IsDravonStoriesMode();
}

void DravonGlobalState::SetStoriesMode(bool on)
{
    SetDravonStoriesMode(on);
}

bool DravonGlobalState::GetIsWinter() const
{
    // The debug switch can turn winter on but never off: either flag is enough.
    return m_isWinter || GetDravonWinterConfig().m_debugWinter;
}

void DravonGlobalState::SetCustomEnding(const DravonCustomEndingDef* ending)
{
    m_customEnding = ending;
    // The index is kept in step with the pointer; -1 stands for no custom ending, so both must be
    // changed through here.
    m_customEndingIndex = ending != nullptr ? ending->m_endingIndex : -1;
}

const DravonGlobalStealTable& DravonGlobalState::GetCurrentStealTable() const
{
    const DravonScenariosConfig& scenarios = GetDravonScenariosConfig();
    // Reads the campaign's own flag and not GetIsWinter, so the debug winter does not change which
    // table is used.
    return m_isWinter ? scenarios.m_winter : scenarios.m_summer;
}

float DravonGlobalState::GetAverageTemperature() const
{
    // An empty table would make the division below 0 by 0, so a fixed 15 degrees is returned
    // instead.
    if (m_temperatureTable.IsEmpty())
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                                  "[GetAverageTemperature] Warning: No temperature data, returnig 15.0f");
        return 15.0f;
    }
    float sum = 0.0f;
    for (float value : m_temperatureTable)
    {
        sum += value;
    }
    // For example, the values 10, -4 and 6 sum to 12 and give 4.
    return sum / static_cast<float>(m_temperatureTable.Size());
}

void DravonGlobalState::InjectTemperatureTimeline(const NameString& name)
{
    m_gameSetup.GetTimeline().InjectTemperatureTimeline(name);
}

bool DravonGlobalState::CheckGlobalItem(const NameString& itemName) const
{
    return DravonItemEntity::CheckGlobalItem(itemName);
}

u32 DravonGlobalState::GetGlobalItemCount(const NameString& itemName) const
{
    const i32 count = DravonItemEntity::GetGlobalItemCount(itemName);
    // Clamped before the cast: a count of -1 would otherwise turn into 4294967295.
    return count > 0 ? static_cast<u32>(count) : 0u;
}

u32 DravonGlobalState::GetShelterItemCount(const NameString& itemName) const
{
    if (itemName.IsEmpty())
        return 0;
    const DravonItemElementConfig* item = GetDravonItemConfig().GetEntryWithName(itemName.c_str());
    const DravonScene* scene = GetRunningDravonScene();
    // The lookup takes two steps: the item name finds its configuration entry, and that entry
    // names the template counted in the running scene. A gap at either step, or no running scene,
    // gives 0.
    if (item == nullptr || item->m_shelterItemName.IsEmpty() || scene == nullptr)
        return 0;
    const i32 count = scene->CountItemsOfTemplate(item->m_shelterItemName.c_str());
    return count > 0 ? static_cast<u32>(count) : 0u;
}

bool DravonGlobalState::IsEntityInTrigger(const NameString& triggerName, Entity* entity) const
{
    if (entity == nullptr)
        return false;
    // Only the entity's position is tested, so one whose body reaches into the trigger while its
    // origin lies outside is not in it.
    return IsPointInTrigger(triggerName, entity->GetGlobalPosition());
}

bool DravonGlobalState::IsEntityInAnyTriggerNamed(const NameString& triggerName, Entity* entity) const
{
    if (entity == nullptr || triggerName.IsEmpty())
        return false;
    Dynarray<Entity*> named;
    // Gathers every entity of the name, where IsEntityInTrigger settles for a single one; one
    // trigger holding the position is enough, and entities of other kinds are skipped.
    GetEntityManager().FindEntitiesByName(triggerName.c_str(), named);
    for (Entity* candidate : named)
    {
        if (candidate != nullptr && candidate->IsKindOf(ENTITY_TRIGGER) &&
            static_cast<TriggerEntity*>(candidate)->IsPositionInside(entity->GetGlobalPosition()))
        {
            return true;
        }
    }
    return false;
}

bool DravonGlobalState::IsPointInTrigger(const NameString& triggerName, const Vector& position) const
{
    TriggerEntity* trigger = GlobalStateFindTrigger(triggerName);
    return trigger != nullptr && trigger->IsPositionInside(position);
}

bool DravonGlobalState::IsCharacterInTrigger(const NameString& triggerName, const NameString& characterName) const
{
    TriggerEntity* trigger = GlobalStateFindTrigger(triggerName);
    if (trigger == nullptr || characterName.IsEmpty())
        return false;
    Entity* character = GetEntityManager().FindEntityByName(characterName.c_str());
    // Relies on the trigger's own count of this entity and not on a position test, so the answer
    // can differ from that of IsEntityInTrigger.
    if (character == nullptr || trigger->GetInsideCount(character) <= 0)
        return false;
    const auto* game = dynamic_cast<const DravonGameEntity*>(character);
    // A dead character does not count as inside. An entity that is no game entity has no such tag
    // to check and counts.
    return game == nullptr || !game->HasTag("Dead");
}

EntityManager& DravonGlobalState::GetEntityManager() const
{
    // The leading colons reach the global function; without them the method would call itself
    // without end.
    return ::GetEntityManager();
}

// Null means the location has no captured state yet, which EnterScavengeLocation takes as a first
// visit. The pointer leads into the array itself, so look the state up again after the array may
// have grown.
const DravonScavengeLocationState* DravonGlobalState::FindScavengeSceneState(const NameString& locationName) const
{
    for (const DravonScavengeLocationState& state : m_scavengeLocationStates)
    {
        if (state.m_locationId == locationName)
            return &state;
    }
    return nullptr;
}

DravonLocationStateInfo* DravonGlobalState::FindScavengeLocationState(const NameString& sceneName) const
{
    for (const DravonLocationStateInfo& state : m_locationStates)
    {
        if (state.m_config.m_sceneName == sceneName)
            return const_cast<DravonLocationStateInfo*>(&state);
    }
    return nullptr;
}

void DravonGlobalState::RegisterShelterItem(const NameString& definitionName)
{
    RecordGameSystemCall("DravonGlobalState::RegisterShelterItem");
    // A definition is listed once: registering it again leaves the list and its order unchanged.
    for (const NameString& registered : m_shelterItems)
    {
        if (registered == definitionName)
            return;
    }
    m_shelterItems.Add(definitionName);
}

void DravonGlobalState::AddShelterItemInfluences(DravonItemEntity* character)
{
    (void)character;
    // The character is not read; only the call is recorded.
    RecordGameSystemCall("DravonGlobalState::AddShelterItemInfluences");
}
