// The child's days: what it was taught, its crafts, nights alone and days
// without play, its arrival and its morale, with their diary entries and
// achievements.
#include "game/characters/DravonChildComponent.h"

#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonAchievementList.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <algorithm>

namespace ChildComponentActivities
{
constexpr const char* kSchoolAchievement = "THE_SCHOOL_OF_LIFE";
constexpr const char* kLearnAchievement = "EVERYBODY_GOT_TO_LEARN";
constexpr const char* kPlaygroundAchievement = "OUR_OWN_PLAYGROUND";
constexpr const char* kBetterDaysAchievement = "BETTER_DAYS";
// The craft that earns "EVERYBODY_GOT_TO_LEARN".
constexpr i32 kCraftsToLearn = 10;
// Days of good morale in a row that earn "BETTER_DAYS".
constexpr i32 kGoodMoraleDaysForBetterDays = 3;
// A morale level above this one is bad morale.
constexpr i32 kHighestGoodMoraleLevel = 1;
// The first day of a run, on which a child is not missing its play yet.
constexpr u32 kFirstDay = 1;

const NameString& MoraleParameter()
{
    static const NameString s_name("Morale");
    return s_name;
}

const NameString& SnowItem()
{
    static const NameString s_name("Snow");
    return s_name;
}

const NameString& GuestTag()
{
    static const NameString s_name("Guest");
    return s_name;
}

bool Holds(const DynarraySafe<NameString>& names, const NameString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The two cooked meals are one skill: teaching either teaches the other.
NameString CookingPartner(const NameString& item)
{
    if (item.Equals("CookedFood"))
        return NameString("CookedFood2");
    if (item.Equals("CookedFood2"))
        return NameString("CookedFood");
    return NameString();
}

// Whether the child knows every item a child can be taught. A configuration
// without any such item has no school to finish.
bool KnowsEveryTeachableItem(const DynarraySafe<NameString>& known)
{
    bool anyTeachable = false;
    for (const DravonItemElementConfig& item : GetDravonItemConfig().GetEntries())
    {
        if (!item.m_childCanBeTaught)
            continue;
        anyTeachable = true;
        if (!Holds(known, item.m_name))
            return false;
    }
    return anyTeachable;
}

bool HasChildrensRecipe(const DravonItemElementConfig& item)
{
    return std::any_of(item.m_craftingRecipes.begin(), item.m_craftingRecipes.end(),
                       [](const DravonItemElementCraftingRecipe& recipe)
                       { return recipe.m_onlyForChildren; });
}

// Counts one towards `limit`: true, with the count back at 0, when it is
// reached. A limit of 0 or less is never reached.
bool CountTowards(i32& count, i32 limit)
{
    ++count;
    if (limit <= 0 || count < limit)
        return false;
    count = 0;
    return true;
}
} // namespace ChildComponentActivities

void DravonChildComponent::TeachCrafting(const NameString& itemName)
{
    using namespace ChildComponentActivities;
    if (itemName.IsEmpty() || Holds(m_itemsCanCraft, itemName))
        return;
    m_itemsCanCraft.Add(itemName);
    const NameString partner = CookingPartner(itemName);
    if (!partner.IsEmpty() && !Holds(m_itemsCanCraft, partner))
        m_itemsCanCraft.Add(partner);
    if (KnowsEveryTeachableItem(m_itemsCanCraft))
        GetDravonAchievementList().Unlock(kSchoolAchievement);
}

bool DravonChildComponent::IsTaughtToCraft(const NameString& itemName) const
{
    return ChildComponentActivities::Holds(m_itemsCanCraft, itemName);
}

void DravonChildComponent::OnCraftingComplete(const DravonItemElementConfig* item)
{
    using namespace ChildComponentActivities;
    if (CountTowards(m_craftingsCount, Settings().m_craftingPerDaysToHardWork))
        GetDravonDiary().LogChildWorkHard(GetEntity(), 0);
    ++m_totalCraftedItems;
    if (item == nullptr || item->m_name == SnowItem())
        return;
    if (m_totalCraftedItems == kCraftsToLearn)
        GetDravonAchievementList().Unlock(kLearnAchievement);
    if (HasChildrensRecipe(*item))
        GetDravonAchievementList().Unlock(kPlaygroundAchievement);
}

void DravonChildComponent::OnNewScenePlay()
{
    using namespace ChildComponentActivities;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && scene->GetAliveAdultDwellerCount() == 0)
    {
        if (CountTowards(m_nightsAloneInShelter, Settings().m_nightsAloneToRaiseDiaryEvent))
            GetDravonDiary().LogChildLeftAlone(GetEntity(), 0);
    }
    else
    {
        m_nightsAloneInShelter = 0;
    }
    if (!m_playedPreviousDay && GetDravonGlobalState().GetCurrentDay() > kFirstDay)
    {
        if (CountTowards(m_daysWithoutPlay, Settings().m_daysWithoutChildPlayToDiaryEvent))
            GetDravonDiary().LogChildLonely(GetEntity(), 0);
    }
    else
    {
        m_daysWithoutPlay = 0;
    }
    m_playedPreviousDay = false;
    m_craftingsCount = 0;
}

void DravonChildComponent::OnFirstDaySpawn()
{
    DravonGameEntity* entity = GetEntity();
    if (entity != nullptr && !entity->HasTagName(ChildComponentActivities::GuestTag()))
        GetDravonDiary().LogChildNewHome(entity, 0);
}

namespace ChildComponentActivities
{
// The child's "Morale" level; 0 (good) for a host without parameters.
i32 MoraleLevelOf(DravonGameEntity* entity)
{
    const DravonItemEntity* character = DravonItemEntity::From(entity);
    return character != nullptr ? character->GetParameterLevelOfName(MoraleParameter()) : 0;
}
} // namespace ChildComponentActivities

void DravonChildComponent::WatchMorale()
{
    using namespace ChildComponentActivities;
    if (MoraleLevelOf(GetEntity()) > kHighestGoodMoraleLevel)
    {
        m_goodMoraleDays = 0;
        m_goodMorale = false;
    }
}

void DravonChildComponent::OnEndDayOrNight()
{
    using namespace ChildComponentActivities;
    if (MoraleLevelOf(GetEntity()) <= kHighestGoodMoraleLevel)
    {
        if (m_goodMorale && ++m_goodMoraleDays == kGoodMoraleDaysForBetterDays)
            GetDravonAchievementList().Unlock(kBetterDaysAchievement);
    }
    else
    {
        m_goodMoraleDays = 0;
    }
    m_goodMorale = true;
}
