/*
 * Passes story events on to the systems that keep them: achievements, spoken comments, the
 * broadcast radio, the diary and the campaign state. The delegate stores none of this itself. Most
 * of the logic is in OnStoryItemUse, which compares the used item with the one-time entries of the
 * game setup and unlocks locations or logs quest events.
 */
#include "game/flow/DravonGameDelegate.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonAchievementList.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace
{
// The uses that unlock the counting achievements, exactly at these counts.
constexpr u32 kStoryRadioUsesForAchievement = 3;
constexpr u32 kStoryItemsForAchievement = 5;
// A quest event a story item raises counts once.
constexpr bool kStoryQuestShowInDayLog = true;
} // namespace

void DravonGameDelegate::UnlockAchievement(const char* id)
{
    GetDravonAchievementList().Unlock(id);
}

void DravonGameDelegate::RegisterRadioUsage()
{
    DravonAchievementList& achievements = GetDravonAchievementList();
    achievements.IncrementRadioUsage();
    // Tested for equality, so as the count goes 2, 3, 4 only the 3 asks for the unlock.
    if (achievements.GetRadioUsage() == kStoryRadioUsesForAchievement)
        achievements.Unlock("USE_RADIO_3_TIMES");
}

void DravonGameDelegate::RegisterStoryItemFound(const char* itemName)
{
    DravonAchievementList& achievements = GetDravonAchievementList();
    // Taken before the item is added, to tell a new item from a repeated one. Going from 4 to 5
    // unlocks; finding one of the five again leaves 5 and 5 and does nothing.
    const u32 before = achievements.GetStoryItemCount();
    achievements.AddStoryItem(itemName);
    // Only a new item can reach the count: one found again leaves it.
    const u32 after = achievements.GetStoryItemCount();
    if (after != before && after == kStoryItemsForAchievement)
        achievements.Unlock("STORYITEM_FROM_5_LOCATIONS");
}

void DravonGameDelegate::OnStoryItemUse(DravonItemEntity* item, DravonGameEntity* user)
{
    // Runs even when the item is null or has no definition. The configuration takes the user
    // first, the reverse of this method's order.
    GetDravonSpeakableCommentsConfig().OnStoryItemUse(user, item);
    const DravonItemElementConfig* definition = item != nullptr ? item->GetShelterItemDefinition() : nullptr;
    // Stays empty for an item without a definition, and an empty name matches no entry below.
    const NameString usedName = definition != nullptr ? definition->m_name : NameString();
    DravonGlobalState& campaign = GetDravonGlobalState();
    DravonGameSetup& setup = campaign.GetGameSetup();
    for (DravonUnlockLocationOnStoryItemUseDef& entry : setup.m_unlockLocationsOnStoryItemUse)
    {
        if (entry.m_isUsed || entry.m_storyItemName.IsEmpty() || entry.m_locationName.IsEmpty())
            continue;
        if (!usedName.IsEmpty() && entry.m_storyItemName == usedName)
        {
            // Marked before the call, so that a use set off by the unlocking would find the entry
            // spent. The loop goes on after a match: two entries naming the same item both unlock
            // their locations.
            entry.m_isUsed = true;
            campaign.UnlockLocation(entry.m_locationName, 0);
        }
    }
    for (DravonEventOnStoryItemUseDef& entry : setup.m_eventsOnStoryItemUse)
    {
        if (entry.m_isUsed || entry.m_storyItemName.IsEmpty() || entry.m_eventName.IsEmpty())
            continue;
        // Checked before the names are compared, so an unused entry without a group is reported at
        // each story item use, whichever item it was. It is not marked as used.
        if (entry.m_eventGroupName.IsEmpty())
        {
            GameConsole::PrintErrorMessage(kChannelGeneral, "[ERROR] NULL GROUP FOR EVENT %s",
                                           entry.m_eventName.c_str());
            continue;
        }
        if (!usedName.IsEmpty() && entry.m_storyItemName == usedName)
        {
            entry.m_isUsed = true;
            GetDravonDiary().LogQuestEvent(entry.m_eventGroupName, entry.m_eventName, kStoryQuestShowInDayLog,
                                           0);
        }
    }
}

// Only the spoken comments hear of an action item; the setup's one-time entries answer to story
// items alone.
void DravonGameDelegate::OnActionItemUse(DravonItemEntity* item, DravonGameEntity* user)
{
    GetDravonSpeakableCommentsConfig().OnItemUse(user, item);
}

void DravonGameDelegate::OnPeepAction(Entity* target, DravonGameEntity* user)
{
    GetDravonSpeakableCommentsConfig().OnPeepAction(user, target);
}

void DravonGameDelegate::OnBroadcastFeedbackCompleteAction(DravonGameEntity* dweller)
{
    GetDravonBroadcastRadioConfig().OnBroadcastFeedbackComplete(dweller);
}

void DravonGameDelegate::SetBroadcastRadioItem(Entity* entity)
{
    GetDravonBroadcastRadioConfig().SetRadioItem(entity);
}

i32 DravonGameDelegate::GetZK1VirelleCure() const
{
    return GetDravonGlobalState().m_zk1VirelleCure;
}

// The value lives in the campaign state and is stored as given, with no range check. The same
// holds for SetZK1VirelleFeed.
void DravonGameDelegate::SetZK1VirelleCure(i32 value)
{
    GetDravonGlobalState().m_zk1VirelleCure = value;
}

i32 DravonGameDelegate::GetZK1VirelleFeed() const
{
    return GetDravonGlobalState().m_zk1VirelleFeed;
}

void DravonGameDelegate::SetZK1VirelleFeed(i32 value)
{
    GetDravonGlobalState().m_zk1VirelleFeed = value;
}

bool DravonGameDelegate::ZK2_IsRadioRepairInProgress() const
{
    return GetDravonGlobalState().m_radioRepairInProgress;
}

// Answers false for a null name or an entity that is not found, so a script cannot tell these
// cases from an entity outside the trigger.
bool DravonGameDelegate::IsEntityInTrigger(const char* entityName, const char* triggerName) const
{
    if (entityName == nullptr || triggerName == nullptr)
        return false;
    const DravonGlobalState& campaign = GetDravonGlobalState();
    // Looked up by name at each call, so no entity pointer is kept that could outlive its scene.
    Entity* entity = campaign.GetEntityManager().FindEntityByName(entityName);
    if (entity == nullptr)
        return false;
    return campaign.IsEntityInTrigger(NameString(triggerName), entity);
}
