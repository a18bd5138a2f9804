/*
 * Holds the decisions of a scavenging night as static functions that read no state object, so each
 * result follows from the arguments, the scene or campaign passed in and, for the speaker, the
 * shared random generator. Two of them change what they are given: one unlocks a location group in
 * the campaign, the other strips tags from a scene's items. The rest just compute a value.
 */
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/flow/DravonFlowStateScavenge.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"

#include <algorithm>
#include <cmath>

namespace
{
bool ScavengeRulesCountsAsCharacter(const DravonGameEntity& character)
{
    return !character.IsDead() && !character.HasTag("Window") && !character.HasTag("Rat") &&
           !character.HasTag("SmartItem");
}

// Adds to both counters without resetting them, so the caller zeroes them once and can total
// several lists. Empty slots and filtered characters count on neither side.
void ScavengeRulesCount(const DynarraySafe<SafePointer<DravonGameEntity>>& characters, i32& armed,
                        i32& others)
{
    for (const SafePointer<DravonGameEntity>& slot : characters)
    {
        const DravonGameEntity* character = slot.Get();
        if (character == nullptr || !ScavengeRulesCountsAsCharacter(*character))
            continue;
        const u32 morale = DravonGameEntityTemplate::GetMoraleEntity(character);
        if (morale == DravonGameEntityTemplate::kMoraleSoldier ||
            morale == DravonGameEntityTemplate::kMoraleBandit)
            ++armed;
        else
            ++others;
    }
}
} // namespace

bool DravonFlowStateScavenge::UnlockLocationGroups(DravonGlobalState& campaign, const NameString& sceneName)
{
    const DravonGameSetup& setup = campaign.GetGameSetup();
    if (sceneName.IsEmpty() || setup.FindLocationEntry(sceneName) == nullptr)
        return false;
    // Groups are bytes: the group after 255 has no record.
    const i32 next = campaign.GetLastUnlockedLocationGroup() + 1;
    if (next < 0 || next > 255)
        return false;
    const u8 group = static_cast<u8>(next);
    const DravonScavengeLocationGroup* record = setup.FindLocationGroup(group);
    if (record == nullptr)
        return false;
    u32 recordsUpToGroup = 0;
    for (const DravonScavengeLocationGroup& entry : setup.GetLocationPackConfig().m_groups)
    {
        if (entry.m_group <= group)
            ++recordsUpToGroup;
    }
    // The requirement is capped by the number of group records up to this one: a record asking for
    // 5 visits with 3 such records unlocks at 3.
    const u32 needed = std::min<u32>(record->m_requiredUnlockedLocations, recordsUpToGroup);
    if (campaign.CountVisitedLocations() < needed)
        return false;
    campaign.UnlockLocationGroup(group);
    return true;
}

i32 DravonFlowStateScavenge::ApplyPrivateItemsRule(DravonScene& scene, const NameString& timelineName,
                                                   bool scavenging)
{
    i32 armed = 0;
    i32 others = 0;
    ScavengeRulesCount(scene.GetEnemies(), armed, others);
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    for (i32 i = 0; i < scene.GetDwellerCount(); ++i)
    {
        if (DravonGameEntity* dweller = scene.GetDweller(i))
            dwellers.Add(SafePointer<DravonGameEntity>(dweller));
    }
    ScavengeRulesCount(dwellers, armed, others);
    const bool storyTimeline = !timelineName.IsEmpty() && timelineName == NameString(kPrivateItemsTimeline);
    // One armed against two others keeps the tags; two against two does not, as a tie is not
    // outnumbered. With nobody counted, even the story timeline keeps nothing.
    if (armed + others > 0 && (armed < others || storyTimeline))
        return 0;
    if (!scavenging)
        return 0;

    static const NameString s_private(kPrivateTag);
    static const NameString s_keep(kKeepPrivateTag);
    // The loop walks this separate list, so removing the tag it was gathered by does not disturb
    // the iteration.
    DynarraySafe<DravonItemEntity*> items;
    scene.GetItemsWithTag(s_private, items);
    i32 opened = 0;
    for (DravonItemEntity* item : items)
    {
        if (item == nullptr || item->HasTagName(s_keep))
            continue;
        item->RemoveTag(s_private);
        ++opened;
    }
    return opened;
}

u32 DravonFlowStateScavenge::PickHurryUpSpeaker(u32 dwellerCount)
{
    // The lower bound of 1 avoids a modulo by zero; an empty shelter yields 0, which the caller
    // must not take as proof of a dweller.
    return RandomMWC() % std::max<u32>(dwellerCount, 1u);
}

float DravonFlowStateScavenge::NightWarningSeconds(float secondsToWarning, float nightLength)
{
    if (!std::isfinite(secondsToWarning) || !std::isfinite(nightLength) || secondsToWarning <= 0.0f ||
        nightLength <= 0.0f)
        return 0.0f;
    // For a night of 100 seconds, a warning of 40 becomes 25, while one of 10 stays 10.
    return std::min(secondsToWarning, nightLength * kMaxNightWarningShare);
}

const char* DravonFlowStateScavenge::ReturnMessageKey(bool anyoneAlive, bool late)
{
    // Death is tested first, so it outranks lateness.
    if (!anyoneAlive)
        return kScavengerDiedKey;
    return late ? kScavengeTimeoutKey : kBackFromScavengeKey;
}
