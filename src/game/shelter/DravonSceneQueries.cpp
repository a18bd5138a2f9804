// What the game systems ask of the running scene: its dwellers and
// characters, items and beds, the home, the hour and the winter.
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace
{
const char* const kSceneKidTag = "Kid";

// Whether `entity`'s personal information (filled with its defaults, then
// event 84) carries the name key `name`.
bool SceneCarriesName(DravonGameEntity& entity, const NameString& name)
{
    // An entity that leaves the event unanswered keeps the default name key and is compared by
    // that.
    DravonPersonalInfo info;
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    return info.m_name == name;
}

// An item entity by its kind (derived from 771).
DravonItemEntity* SceneItemEntity(Entity* entity)
{
    // The kind is tested before the cast, so callers may pass any entity or null and get null back
    // for whatever is not an item.
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY))
        return nullptr;
    return DravonItemEntity::From(entity);
}

// The live characters of `list` that are not dead and do not carry `tag`.
i32 SceneCountAliveWithout(const DynarraySafe<SafePointer<DravonGameEntity>>& list, const char* tag)
{
    i32 count = 0;
    for (const SafePointer<DravonGameEntity>& listed : list)
    {
        const DravonGameEntity* live = listed.Get();
        // An emptied slot, a dead character and a tagged one are each left out: of five listed
        // with one of each, the count is 2.
        if (live != nullptr && !live->IsDead() && !live->HasTag(tag))
            ++count;
    }
    return count;
}
} // namespace

// Null means either an index outside the list or a slot whose dweller is gone, so a loop must run
// to the list's size and not stop at the first null.
DravonGameEntity* DravonScene::GetDweller(i32 index) const
{
    return index >= 0 && index < m_dwellers.Size() ? m_dwellers[index].Get() : nullptr;
}

// Matches by identity, and dead dwellers still count while they are listed. The index fits
// GetDweller only as long as the list is unchanged.
i32 DravonScene::GetDwellerIndex(const DravonGameEntity* dweller) const
{
    for (i32 i = 0; i < m_dwellers.Size(); ++i)
    {
        if (m_dwellers[i].Get() == dweller)
            return i;
    }
    return -1;
}

// Sends the personal information event to one live dweller after another until a name matches, so
// the first in list order wins. Being dead does not exclude a dweller.
DravonGameEntity* DravonScene::GetDwellerByName(const NameString& characterName) const
{
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        DravonGameEntity* live = dweller.Get();
        if (live != nullptr && SceneCarriesName(*live, characterName))
            return live;
    }
    return nullptr;
}

DravonGameEntity* DravonScene::GetDwellerByTag(const NameString& tag) const
{
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        DravonGameEntity* live = dweller.Get();
        if (live != nullptr && live->HasTagName(tag))
            return live;
    }
    return nullptr;
}

// Searches the scene's whole entity list instead of the dwellers, and accepts only entities of the
// item kind that are in the enemy group.
DravonGameEntity* DravonScene::GetCharacterByName(const NameString& characterName) const
{
    for (const SafePointer<DravonGameEntity>& listed : m_gameEntities)
    {
        DravonGameEntity* live = listed.Get();
        // These tests come before the name check so that the event goes only to possible matches.
        if (live == nullptr || !live->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY) ||
            !live->IsInGroups(DRAVON_GROUP_ENEMY))
            continue;
        if (SceneCarriesName(*live, characterName))
            return live;
    }
    return nullptr;
}

i32 DravonScene::GetAliveAdultDwellerCount() const
{
    return SceneCountAliveWithout(m_dwellers, kSceneKidTag);
}

// The first living dweller with the child tag in list order; any further children are not
// reported.
DravonGameEntity* DravonScene::GetAliveChild() const
{
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        DravonGameEntity* live = dweller.Get();
        if (live != nullptr && !live->IsDead() && live->HasTag(kSceneKidTag))
            return live;
    }
    return nullptr;
}

// One dweller who counts is enough. In the second episode, with only the tagged story character
// alive, the answer is false while the scavenger count is 0 and true once it is 1.
bool DravonScene::IsAnyDwellerAlive() const
{
    static const NameString s_storyTwo(kStoryTwoTimeline);
    const bool storyTwo = GetDravonGlobalState().GetGameSetup().GetTimelineName() == s_storyTwo;
    const bool scavengerAway = GetDravonScavengeReturnSystem().GetScavengerCount() > 0;
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        const DravonGameEntity* live = dweller.Get();
        if (live == nullptr || live->IsDead())
            continue;
        // The second episode's story character alone at home does not keep
        // the shelter going.
        if (storyTwo && live->HasTag(kStoryTwoCharacterTag) && !scavengerAway)
            continue;
        return true;
    }
    return false;
}

// There is no test for death here, so a dead dweller who still carries the tag makes this true as
// well.
bool DravonScene::IsAnyDwellerDefective() const
{
    static const NameString s_defective("Defective");
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        if (dweller.Get() != nullptr && dweller.Get()->HasTagName(s_defective))
            return true;
    }
    return false;
}

// Leaves out the dead and those with the sickness tag. Unlike the adult count, it includes
// children.
i32 DravonScene::CountStoryHealthyDwellers() const
{
    return SceneCountAliveWithout(m_dwellers, kStorySicknessTag);
}

DravonGameEntity* DravonScene::GetHomeEntity() const
{
    Entity* home = GetEntityManager().FindEntityByName("Home");
    // An entity that has the name but is not an item counts as no home, so callers must be ready
    // for null either way.
    if (home == nullptr || !home->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY))
        return nullptr;
    return DravonGameEntity::From(home);
}

// Adds to the list without clearing it, in the order of the live entities. The results are plain
// pointers, so they must not be kept past a point where entities may be destroyed.
void DravonScene::GetItemsWithTag(const NameString& tag, DynarraySafe<DravonItemEntity*>& items) const
{
    if (tag.IsEmpty())
        return;
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        DravonItemEntity* item = SceneItemEntity(entity);
        // Being live is not enough: an entity that does not hang under the root is not part of the
        // result.
        if (item != nullptr && item->HasTagName(tag) && item->IsDescendantOf(root))
            items.Add(item);
    }
}

// Adds to `out` without clearing it. The entries are safe pointers, so a caller can walk the list
// while entities are destroyed, provided it checks each slot for null.
void DravonScene::CollectLiveGameEntitiesInGroups(u32 groups, DynarraySafe<SafePointer<DravonGameEntity>>& out)
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY) && entity->IsInGroups(groups) && entity->IsDescendantOf(root))
        {
            if (DravonGameEntity* gameEntity = DravonGameEntity::From(entity))
                out.Add(SafePointer<DravonGameEntity>(gameEntity));
        }
    }
}

// Gathers every match and returns the first, so it costs a full pass over the live entities even
// when the item is found early.
DravonItemEntity* DravonScene::GetAnyItemWithTag(const NameString& tag) const
{
    DynarraySafe<DravonItemEntity*> items;
    GetItemsWithTag(tag, items);
    return items.IsEmpty() ? nullptr : items[0];
}

// A bed is any item with the configured sleeping tag; no template or kind of bed is checked. Like
// GetItemsWithTag, it adds to the list given.
void DravonScene::GetBeds(DynarraySafe<DravonItemEntity*>& beds) const
{
    GetItemsWithTag(GetDravonNameStringConstants().SleepInBedTag, beds);
}

i32 DravonScene::GetBedCount() const
{
    DynarraySafe<DravonItemEntity*> beds;
    GetBeds(beds);
    return beds.Size();
}

// Counts over the scene's own item list, not the live entities, and compares template pointers, so
// an item made from a derived template is not counted.
i32 DravonScene::CountItemsOfTemplate(const char* templateName) const
{
    const EntityTemplate* wanted =
        templateName != nullptr ? GetTemplateManager().GetTemplate(templateName, false) : nullptr;
    // A name that gives no template must stop here, because a null `wanted` would equal the
    // template of any item that has none.
    if (wanted == nullptr)
        return 0;
    i32 count = 0;
    for (const SafePointer<DravonItemEntity>& item : m_items)
    {
        if (item.Get() != nullptr && item.Get()->GetTemplate() == wanted)
            ++count;
    }
    return count;
}

// Measures on the ground plane only, so an item far above or below still counts. The limit is
// strict: offsets of 0.6 and 0.7 give 0.85 and match, while 1 and 0 give exactly 1 and do not.
bool DravonScene::IsThereAClimableItemNextTo(float x, float z) const
{
    for (const SafePointer<DravonItemEntity>& listed : m_items)
    {
        const DravonItemEntity* item = listed.Get();
        // An emptied slot gives a null template too, so the one test below covers both cases.
        const DravonItemEntityTemplate* itemTemplate = item != nullptr ? item->GetItemTemplate() : nullptr;
        if (itemTemplate == nullptr || !itemTemplate->m_climbable)
            continue;
        const Vector& position = item->GetGlobalPosition();
        const float dx = position.x - x;
        const float dz = position.z - z;
        if (dx * dx + dz * dz < 1.0f)
            return true;
    }
    return false;
}

u32 DravonScene::GetCurrentDay() const
{
    return GetDravonGlobalState().GetCurrentDay();
}

float DravonScene::GetDayProgress() const
{
    return GetDravonCurrentDateTime().m_progress;
}

float DravonScene::GetCurrentHour() const
{
    const DravonMainParams& params = GetDravonMainParams();
    const float begin = static_cast<float>(params.m_dayBeginHour);
    const float end = static_cast<float>(params.m_dayEndHour);
    return begin + GetDayProgress() * (end - begin);
}

// Real seconds per game hour: a day of 600 seconds from 8 to 20 gives 600 / 12 = 50.
float DravonScene::GetHourDurationInSeconds() const
{
    const DravonMainParams& params = GetDravonMainParams();
    const float hours = static_cast<float>(params.m_dayEndHour) - static_cast<float>(params.m_dayBeginHour);
    // A configuration whose day has no hours gives no hour length.
    return hours != 0.0f ? params.m_dayDurationInSeconds / hours : 0.0f;
}

// UpdateOutsideTemperature sets the campaign's flag. The debug setting can only add to it, so the
// effects may be on although the temperature is above the threshold.
bool DravonScene::IsWinterEffects() const
{
    return GetDravonGlobalState().IsWinterEffects() || GetDravonWinterConfig().m_debugWinter;
}

// The threshold itself is included: UpdateOutsideTemperature compares with <=, so a day at exactly
// this value has the effects.
i32 DravonScene::GetWinterEffectsTemperature() const
{
    return GetDravonWinterConfig().m_winterEffectsStartsAt;
}

DravonLocationStateInfo* DravonScene::GetLocationState() const
{
    return GetDravonGlobalState().FindScavengeLocationState(m_locationName);
}

// An entity placed under this name takes precedence over the middle of the world's box.
Vector DravonScene::GetCameraCenter() const
{
    if (const Entity* center = GetEntityManager().FindEntityByName("CameraCenter"))
        return center->GetGlobalPosition();
    // Stays the answer when there is neither a named entity nor a world.
    Vector middle(0.0f, 0.0f, 0.0f, 1.0f);
    if (m_world != nullptr)
        m_world->GetBoundingBox().GetCenter(middle);
    return middle;
}

// Emptied slots are skipped, so positions in `out` may differ from dweller indices. Dead dwellers
// are copied too, and `out` is not cleared first.
void DravonScene::CopyDwellers(DynarraySafe<SafePointer<DravonGameEntity>>& out) const
{
    for (i32 i = 0; i < GetDwellerCount(); ++i)
    {
        if (DravonGameEntity* dweller = GetDweller(i))
            out.Add(SafePointer<DravonGameEntity>(dweller));
    }
}
