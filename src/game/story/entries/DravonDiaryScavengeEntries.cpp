/*
 * Registers the diary entries of the scavenging nights with the reflection system and picks the
 * configured event of a theft. Registration happens through static objects before main runs, and
 * each entry names the properties it adds to those of its base. Only the theft entry computes
 * anything here: its id is looked up anew on each call from the story event configuration, so it
 * follows the value held at that moment.
 */
#include "game/story/entries/DravonDiaryScavengeEntries.h"

#include "game/story/DravonStoryEventConfig.h"
#include "game/story/DravonStoryEventGroupConfigEntry.h"
#include "game/story/DravonStoryEventItemsStolenEntry.h"
#include "reflection/RTTIClass.h"

static const RTTIRegistration<DravonDiaryEntryLocationVisited> s_diaryEntryLocationVisitedRegistration;
static const RTTIRegistration<DravonDiaryEntryItemsStolen> s_diaryEntryItemsStolenRegistration;
static const RTTIRegistration<DravonDiaryEntryLateFromScavenge> s_diaryEntryLateFromScavengeRegistration;
static const RTTIRegistration<DravonDiaryEntryReturnedFromScavenge>
    s_diaryEntryReturnedFromScavengeRegistration;

namespace
{
// The configuration group of the thefts, one event per value threshold.
constexpr const char* kItemsStolenGroup = "ItemsStolen";
} // namespace

void DravonDiaryEntryLocationVisited::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryLocationVisited>& builder)
{
    builder.Add("LocationName", &DravonDiaryEntryLocationVisited::m_locationName);
}

DravonDiaryEntryLocationVisited::DravonDiaryEntryLocationVisited(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryItemsStolen::RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryItemsStolen>& builder)
{
    builder.Add("Value", &DravonDiaryEntryItemsStolen::m_value);
}

// The scavenge bit is added to whatever flags the caller passes, so an entry built with the
// default flags of 0 still carries it.
DravonDiaryEntryItemsStolen::DravonDiaryEntryItemsStolen(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags | DRAVON_DIARYFLAG_SCAVENGE)
{
}

const char* DravonDiaryEntryItemsStolen::GetEventID() const
{
    const DravonStoryEventGroupConfigEntry* group =
        GetDravonStoryEventConfig().FindGroup(NameString(kItemsStolenGroup));
    if (group == nullptr)
        return nullptr;
    const RTTIClass* thresholdClass = DravonStoryEventItemsStolenEntry::GetStaticRTTIClass();
    const DravonStoryEventItemsStolenEntry* last = nullptr;
    // The first event that fits wins, so the group must list its thresholds in ascending order for
    // the lowest fitting one to be found. With thresholds 10, 50 and 200, a value of 50 picks 50,
    // and 51 picks 200.
    for (const DravonStoryEventConfigEntry* event : group->m_events)
    {
        // Other events have no threshold: they take no part in the pick.
        if (event == nullptr || !event->GetRTTIClass()->IsKindOf(thresholdClass))
            continue;
        // The class check above is what makes this cast valid.
        last = static_cast<const DravonStoryEventItemsStolenEntry*>(event);
        if (last->m_valueTreshold >= m_value)
            return last->GetEventID().c_str();
    }
    // A value above every threshold, such as 500 against 10, 50 and 200, gets the last threshold
    // event passed.
    return last != nullptr ? last->GetEventID().c_str() : nullptr;
}

void DravonDiaryEntryLateFromScavenge::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryLateFromScavenge>& builder)
{
    (void)builder;
}

DravonDiaryEntryLateFromScavenge::DravonDiaryEntryLateFromScavenge(DravonGameEntity* character, u32 flags)
    : RTTIReflected(character, flags)
{
}

void DravonDiaryEntryReturnedFromScavenge::RegisterRTTI(
    RTTIClassBuilder<DravonDiaryEntryReturnedFromScavenge>& builder)
{
    builder.Add("Items", &DravonDiaryEntryReturnedFromScavenge::m_items);
}

DravonDiaryEntryReturnedFromScavenge::DravonDiaryEntryReturnedFromScavenge(DravonGameEntity* character,
                                                                           u32 flags)
    : RTTIReflected(character, flags)
{
}
