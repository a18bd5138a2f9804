/*
 * Binds the heritage records' members to their file keys and picks the end-log text that fits an
 * item at the moment of asking. SelectEndLogRule walks the item's rules in list order and asks
 * each one's IsApplicable, which combines the item's state in the heritage manager with the days
 * since the rule's events. No result is kept, so a later call can choose another rule once a state
 * or an event changes. The owner pointers must be set before rules that ask for a secured item can
 * pass.
 */
#include "game/config/DravonHeritageRecords.h"

#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonHeritageManager.h"

static const RTTIRegistration<DravonHeritageEndlogRuleEntry> s_heritageEndlogRuleRegistration;
static const RTTIRegistration<DravonHeritageStealRuleEntry> s_heritageStealRuleRegistration;
static const RTTIRegistration<DravonHeritageEntry> s_heritageEntryRegistration;
static const RTTIRegistration<DravonHeritageTimeline> s_heritageTimelineRegistration;

namespace
{
// Reduces an event's day count to yes or no, so that both event lists of a rule are judged by the
// same test.
bool HasHappened(const DravonEventDef& event)
{
    // Zero counts as happened: a result of 0 or 5 gives true, and -1 gives false.
    return event.GetDaysSince() >= 0;
}
} // namespace

void DravonHeritageEndlogRuleEntry::RegisterRTTI(RTTIClassBuilder<DravonHeritageEndlogRuleEntry>& builder)
{
    using R = DravonHeritageEndlogRuleEntry;
    builder.Add("LocalizedText", &R::m_localizedText);
    builder.Add("LocalizedTextFuture", &R::m_localizedTextFuture);
    builder.AddGroup("Requirements", 0);
    builder.Add("MustBeSecured", &R::m_mustBeSecured);
    builder.Add("Required Events", &R::m_requiredEvents);
    builder.Add("Dissabled by Events", &R::m_disabledByEvents);
}

// Runs three checks and leaves at the first that fails. Both event lists are read strictly: one
// required event still to come, or one disabling event already past, is enough to refuse the rule.
bool DravonHeritageEndlogRuleEntry::IsApplicable() const
{
    // The null test must stay in front of the state query, which reads the owner's name. Only the
    // exact state kHeritageStateSecure (3) passes; an item being secured (2) or already evacuated
    // (6) does not.
    if (m_mustBeSecured &&
        (m_owner == nullptr || GetDravonHeritageManager().GetHeritageState(m_owner->m_idName) != kHeritageStateSecure))
    {
        return false;
    }
    // An empty list demands nothing, so the loop falls through.
    for (const DravonEventDef& event : m_requiredEvents)
    {
        if (!HasHappened(event))
            return false;
    }
    for (const DravonEventDef& event : m_disabledByEvents)
    {
        if (HasHappened(event))
            return false;
    }
    // A rule that needs no secured item and has two empty event lists always gets here, which
    // makes it a fallback text. Rules placed after such a one are never selected.
    return true;
}

void DravonHeritageStealRuleEntry::RegisterRTTI(RTTIClassBuilder<DravonHeritageStealRuleEntry>& builder)
{
    using R = DravonHeritageStealRuleEntry;
    builder.Add("Heritage item ID", &R::m_heritageItemId);
    builder.Add("DwellerNames", &R::m_dwellerNames);
    builder.Add("Location", &R::m_location);
    builder.Add("Localized description", &R::m_localizedDescription);
    builder.AddGroup("Requirements", 0);
    builder.Add("Required Events", &R::m_requiredEvents);
    builder.Add("Dissabled by Events", &R::m_disabledByEvents);
}

void DravonHeritageEntry::RegisterRTTI(RTTIClassBuilder<DravonHeritageEntry>& builder)
{
    using E = DravonHeritageEntry;
    // Has to be set along with SinceVersion below: a key added later needs a higher kClassVersion
    // and its own SinceVersion mark.
    builder.SetVersion(kClassVersion);
    builder.Add("IdName", &E::m_idName);
    builder.Add("SlotsToTake", &E::m_slotsToTake);
    builder.Add("IsUnique", &E::m_isUnique);
    builder.Add("Required for securing achievement", &E::m_requiredForSecuringAchievement);
    builder.AddGroup("L10n", 0);
    builder.Add("StrName", &E::m_strName);
    builder.Add("Description", &E::m_description);
    builder.Add("ItemDescription", &E::m_itemDescription);
    builder.Add("Category", &E::m_category);
    builder.AddGroup("Gfx", 0);
    builder.Add("ArtImageTextureName", &E::m_artImageTextureName);
    builder.Add("ArtImageTextureTileData", &E::m_artImageTextureTileData);
    builder.Add("InventoryIconTextureName", &E::m_inventoryIconTextureName);
    builder.Add("InventoryIconIndex", &E::m_inventoryIconIndex);
    builder.AddGroup("Quest Mark", 0);
    builder.Add("ReqQuestEventGroupName", &E::m_reqQuestEventGroupName);
    builder.Add("ReqQuestEventName", &E::m_reqQuestEventName);
    builder.AddGroup("Inventory Item", 0);
    builder.Add("Value", &E::m_value);
    builder.AddGroup("Special Actions", 0);
    builder.Add("FuelCount", &E::m_fuelCount);
    builder.AddGroup("Custom Events", 0);
    builder.Add("OnBurnEvent", &E::m_onBurnEvent);
    builder.Add("OnSecureEvent", &E::m_onSecureEvent);
    builder.Add("OnEvacuateEvent", &E::m_onEvacuateEvent);
    builder.AddGroup("End log", 0);
    builder.Add("Stage_1 GameHistory", &E::m_endLogRules);
    // A version 1 file has no such key, so the member keeps its default, false.
    builder.Add("EndLogNotUseInDestroyedScreen", &E::m_endLogNotUseInDestroyedScreen).SinceVersion(2);
}

// List order is priority, so specific rules belong before general ones. With rules A, B and C
// where A is refused and both B and C apply, B is returned.
const DravonHeritageEndlogRuleEntry* DravonHeritageEntry::SelectEndLogRule() const
{
    for (const DravonHeritageEndlogRuleEntry& rule : m_endLogRules)
    {
        // The pointer refers to an element inside m_endLogRules and holds only as long as that
        // list is neither changed nor destroyed; callers should not keep it across a reload of the
        // configuration.
        if (rule.IsApplicable())
            return &rule;
    }
    // Reached for an empty list as well as when every rule refuses, so callers must handle null.
    return nullptr;
}

void DravonHeritageTimeline::RegisterRTTI(RTTIClassBuilder<DravonHeritageTimeline>& builder)
{
    using T = DravonHeritageTimeline;
    builder.Add("Timeline", &T::m_timeline);
    builder.Add("Heritages", &T::m_heritages);
    builder.Add("Steal Rules", &T::m_stealRules);
    builder.AddGroup("End Log", 0);
    builder.Add("EndlogDestroyedText", &T::m_endlogDestroyedText);
    builder.Add("EndlogSurvivedText", &T::m_endlogSurvivedText);
    builder.Add("EndlogStandardText", &T::m_endlogStandardText);
    builder.Add("EndlogColonelText", &T::m_endlogColonelText);
    builder.Add("DestroyedBurnedText", &T::m_destroyedBurnedText);
    builder.Add("DestroyedOtherText", &T::m_destroyedOtherText);
    builder.Add("MaxEndlogBurnedHeritages", &T::m_maxEndlogBurnedHeritages);
    builder.Add("MaxEndlogOtherDestroyedHeritages", &T::m_maxEndlogOtherDestroyedHeritages);
    builder.Add("MaxEndlogUniqueHeritages", &T::m_maxEndlogUniqueHeritages);
    builder.AddGroup("Configuration params", 0);
    builder.Add("HeritageBoxCapacity", &T::m_heritageBoxCapacity);
    builder.Add("Container endangered threshold", &T::m_containerEndangeredThreshold);
    builder.Add("Collapsing AI trigger threshold", &T::m_collapsingAITriggerThreshold);
    builder.Add("Reinforcement collapse progress reduction", &T::m_reinforcementCollapseProgressReduction);
    builder.Add("Walking speed multiplier when carrying heritage", &T::m_walkingSpeedMultiplierWhenCarrying);
    builder.Add("Reinforced pillars count for achievement", &T::m_reinforcedPillarsCountForAchievement);
    builder.Add("ShelterChangeEvent", &T::m_shelterChangeEvent);
    builder.Add("EvacuateEvent", &T::m_evacuateEvent);
    builder.Add("Burning tiers", &T::m_burningTiers);
}
