// The member-wise copy of a run's set-up.
#include "game/content/DravonGameSetup.h"

#include "core/log/GameConsole.h"

namespace DravonGameSetupAssignment
{
constexpr u8 kChannelGeneral = 0;

// Every list of the copy goes through here, so that a list that runs out of
// memory is named instead of passing silently.
template <class T> void AssignList(DynarraySafe<T>& target, const DynarraySafe<T>& source, const char* what)
{
    // A failed Assign is logged and not passed on: the callers carry on with the next member, so
    // one list that cannot be copied does not stop the rest.
    if (!target.Assign(source))
    {
        // The count is the number of records the source holds, that is, how many were wanted, not
        // how many arrived.
        GameConsole::PrintErrorMessage(kChannelGeneral, "[DravonGameSetup] No memory to copy %s (%d records)",
                                       what, source.Size());
    }
}

// The parts below are copied member by member, so that each of their lists goes through AssignList
// and can be named on failure. A member added to one of these types is not copied until it gets a
// line in its function here.
void AssignTimeline(DravonTimeline& target, const DravonTimeline& source)
{
    target.m_warDurationInDays = source.m_warDurationInDays;
    AssignList(target.m_majorEvents, source.m_majorEvents, "MajorEvents");
    AssignList(target.m_vanishItemRules, source.m_vanishItemRules, "VanishItemRules");
    AssignList(target.m_itemPriceChangeRules, source.m_itemPriceChangeRules, "ItemPriceChangeRules");
    AssignList(target.m_blockingLocationsRules, source.m_blockingLocationsRules, "BlockingLocationsRules");
    AssignList(target.m_temperatureSet, source.m_temperatureSet, "TemperatureSet");
}

void AssignShelterSetup(DravonInitialShelterSetup& target, const DravonInitialShelterSetup& source)
{
    target.m_name = source.m_name;
    target.m_lootGeneratorName = source.m_lootGeneratorName;
    target.m_sceneSetupName = source.m_sceneSetupName;
    AssignList(target.m_initialParameters, source.m_initialParameters, "InitialParameters");
}

// The location queries hand out pointers into m_entries and m_groups of the target, so a pointer
// obtained from GetLocationEntry or FindLocationGroup must not be kept across an assignment of the
// set-up.
void AssignLocationPack(DravonLocationPackConfig& target, const DravonLocationPackConfig& source)
{
    target.m_complicationTier = source.m_complicationTier;
    target.m_name = source.m_name;
    AssignList(target.m_entries, source.m_entries, "the location entries");
    AssignList(target.m_groups, source.m_groups, "the location groups");
}

void AssignDwellerSet(DravonInitialDwellerSet& target, const DravonInitialDwellerSet& source)
{
    target.m_name = source.m_name;
    target.m_introLocalizedText = source.m_introLocalizedText;
    AssignList(target.m_dwellerTemplates, source.m_dwellerTemplates, "DwellerTemplates");
}
} // namespace DravonGameSetupAssignment

// Copies the present state of the other set-up instead of looking its names up again as
// BuildFromNames does, so what has changed in its lists since they were built comes along, and no
// configuration has to be searched.
DravonGameSetup& DravonGameSetup::operator=(const DravonGameSetup& other)
{
    using namespace DravonGameSetupAssignment;
    // The weak-pointer identity stays this object's: the base parts are not
    // assigned.
    if (this == &other)
    {
        // Self-assignment leaves before any list is assigned from itself.
        return *this;
    }
    // This takes all five names, the scenario's included, so a copy made in memory knows its
    // scenario where one read back from storage does not.
    m_info = other.m_info;
    // Shared configuration, never owned.
    m_scenarioDefinition = other.m_scenarioDefinition;
    AssignTimeline(m_timeline, other.m_timeline);
    AssignShelterSetup(m_initialShelterSetup, other.m_initialShelterSetup);
    AssignLocationPack(m_locationPackConfig, other.m_locationPackConfig);
    m_shelterAttackRuleSet.m_name = other.m_shelterAttackRuleSet.m_name;
    AssignList(m_shelterAttackRuleSet.m_rules, other.m_shelterAttackRuleSet.m_rules,
               "the shelter attack rules");
    AssignList(m_radioChannelEvents, other.m_radioChannelEvents, "RadioChannelEvents");
    AssignDwellerSet(m_initialDwellerSet, other.m_initialDwellerSet);
    AssignList(m_customDwellerGuids, other.m_customDwellerGuids, "CustomDwellerGuids");
    // Each custom dweller keeps its own weak-pointer identity and takes the
    // source's content identity (ContentGUID): the same character.
    AssignList(m_customDwellers, other.m_customDwellers, "CustomDwellers");

    // These two names say which timeline the rule lists below came from. CopyRuleLists sets them
    // together with the lists, and they have to travel together here too.
    m_visitsGroupName = other.m_visitsGroupName;
    m_timelineDefinitionName = other.m_timelineDefinitionName;
    m_lastRadioSpeechComment = other.m_lastRadioSpeechComment;
    // The visits configuration's records, shared.
    m_visitTypes.Assign(other.m_visitTypes);
    // From here to m_customEndings stand the same eleven lists that AppendRuleLists fills. A list
    // added there needs a line here as well, or a copied set-up keeps its old records for it.
    AssignList(m_debugVisits, other.m_debugVisits, "DebugVisits");
    AssignList(m_memoryHoles, other.m_memoryHoles, "MemoryHoles");
    AssignList(m_dwellerDisappears, other.m_dwellerDisappears, "DwellerDisappears");
    // The shelter set-up's list is reported under the same label, so a log line naming
    // InitialParameters can mean either of the two; the record count helps to tell them apart.
    AssignList(m_initialParameters, other.m_initialParameters, "InitialParameters");
    AssignList(m_eventsOnDayBegin, other.m_eventsOnDayBegin, "EventsOnDayBegin");
    AssignList(m_unlockLocationsOnEvent, other.m_unlockLocationsOnEvent, "UnlockLocationsOnEvent");
    AssignList(m_unlockLocationsOnStoryItemUse, other.m_unlockLocationsOnStoryItemUse,
               "UnlockLocationsOnStoryItemUse");
    AssignList(m_eventsOnStoryItemUse, other.m_eventsOnStoryItemUse, "EventsOnStoryItemUse");
    AssignList(m_variousOptions, other.m_variousOptions, "VariousOptions");
    AssignList(m_customTraumaOnDwellerDeath, other.m_customTraumaOnDwellerDeath,
               "CustomTraumaOnDwellerDeath");
    AssignList(m_customEndings, other.m_customEndings, "CustomEndings");
    // Both flags steer GetBestLocationPackName, so the copy chooses a location pack by the same
    // rule as its source.
    m_forceNewContent = other.m_forceNewContent;
    m_forceEditionContent = other.m_forceEditionContent;
    // RestoreAfterLoad reads this flag to decide whether the rule lists are kept or replaced. A
    // copy taken between the load and that call must carry it to come to the same decision.
    m_copiesRead = other.m_copiesRead;
    return *this;
}
