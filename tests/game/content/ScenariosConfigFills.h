/*
 * Builds test records with fixed values, from single entries up to a whole scenarios configuration
 * assembled out of the smaller fills. Tests store a filled record, read it back and compare the
 * two. The fills append to lists and clear nothing, so each expects a fresh record: filling the
 * same one twice would double its lists. Names are built from a base text and the tag, which lets
 * one scenario refer to the dweller set or timeline filled with the same tag.
 */
#pragma once
#include "game/content/DravonInitialSetupIdPair.h"
#include "game/content/DravonMoraleTraumaProbability.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/shelter/ShelterRecordFills.h"

#include <string>

// The scenarios configuration and its records with every key away from its
// default, so that a stored form, a reset or a lookup that drops or mixes up
// a key shows. `tag` tells records made by one fill apart.
namespace scenariostest
{
using sheltertest::Tagged;

// The result of Grow is used as the index of the new element. The fills finish with the returned
// reference before they append to the same list again, so none depends on elements staying in
// place while the list grows.
template <class T> T& Append(DynarraySafe<T>& list)
{
    return list[list.Grow(1, true)];
}

inline void FillScenario(DravonScenarioDef& scenario, const std::string& tag = "a")
{
    scenario.m_name = Tagged("Hard winter", tag);
    scenario.m_complicationTier = 2;
    scenario.m_dwellerSetName = Tagged("Three strangers", tag);
    scenario.m_homeSceneName = Tagged("Cellar", tag);
    scenario.m_locationPackName = Tagged("Riverside pack", tag);
    scenario.m_shelterSetupName = Tagged("Bare cellar", tag);
    scenario.m_timelineNames.Add(Tagged("Long siege", tag));
    scenario.m_timelineNames.Add(Tagged("Short siege", tag));
    scenario.m_titleText = Tagged("SCENARIO_TITLE", tag);
    scenario.m_textureName = Tagged("Scenarios/Cover", tag);
    // Four different numbers, so that two swapped components show up as a difference.
    scenario.m_textureTileData = Vector{1.0f, 2.0f, 4.0f, 3.0f};
}

inline void FillShelterSetup(DravonInitialShelterSetup& setup, const std::string& tag = "a")
{
    setup.m_name = Tagged("Bare cellar", tag);
    setup.m_lootGeneratorName = Tagged("Cellar scraps", tag);
    setup.m_sceneSetupName = Tagged("CellarLayout", tag);
    DravonInitialCharacterParameterEntry& entry = Append(setup.m_initialParameters);
    entry.m_parameterName = NameString("Hunger");
    entry.m_parameterLevel = 2;
}

inline void FillDwellerSet(DravonInitialDwellerSet& dwellers, const std::string& tag = "a")
{
    dwellers.m_name = Tagged("Three strangers", tag);
    dwellers.m_introLocalizedText = Tagged("INTRO", tag);
    dwellers.m_dwellerTemplates.Add(Tagged("Dwellers/Mirela", tag));
    dwellers.m_dwellerTemplates.Add(Tagged("Dwellers/Oskar", tag));
}

// The id comes from the caller and not from the tag, since it is an enumerated value; only the
// three texts vary with the tag.
inline void FillMajorEvent(DravonMajorEventDefinition& definition, u32 id, const std::string& tag = "a")
{
    definition.m_majorEventId = id;
    definition.m_title = Tagged("EVENT_TITLE", tag);
    definition.m_description = Tagged("EVENT_TEXT", tag);
    definition.m_picture = Tagged("Header/Event", tag);
    definition.m_tileData = Vector{2.0f, 0.0f, 3.0f, 1.0f};
}

inline void FillTimeline(DravonTimelineDef& timeline, const std::string& tag = "a")
{
    timeline.m_name = Tagged("Long siege", tag);
    timeline.m_warDurationInDays = 31;
    timeline.m_winterConfigEntryName = Tagged("Cold snap", tag);
    timeline.m_bannedItemsFromScavenge.Add(NameString("Gold ring"));
}

inline void FillAttackConfig(DravonShelterAttackConfig& config)
{
    config.m_enabled = false;
    // The data build test expects exactly two rule sets and looks into the second, so both their
    // number and their order matter.
    sheltertest::FillAttackRuleSet(Append(config.m_attackRules), "a");
    sheltertest::FillAttackRuleSet(Append(config.m_attackRules), "b");
    sheltertest::FillLossData(Append(config.m_lossRules));
}

inline void AddStolenItem(DravonGlobalStealTable& table, const char* name, i32 priority)
{
    DravonStolenItemDefinition& item = Append(table.m_stolenItemsDefinitions);
    item.m_name = NameString(name);
    item.m_priority = priority;
}

// Both steal tables already in their sorted order, so that a read (which
// sorts them) gives them back unchanged.
inline void FillScenariosConfig(DravonScenariosConfig& config)
{
    // Differs from the two scenarios added below, so the count can't be mistaken for the size of
    // the list.
    config.m_classicScenariosCount = 1;
    FillScenario(Append(config.m_scenarios), "a");
    FillScenario(Append(config.m_scenarios), "b");
    config.m_shelterInitialSetupLayerParent = NameString("SetupLayers");
    config.m_shelterSpawnPoints.Add(NameString("SpawnHall"));
    config.m_shelterSpawnPoints.Add(NameString("SpawnStore"));
    config.m_shelterChildrenSpawnPoints.Add(NameString("SpawnNursery"));
    // Only setup "a" is added, so scenario "b" names a shelter setup that the list does not hold,
    // while the dweller sets exist for both tags.
    FillShelterSetup(Append(config.m_shelterSetups), "a");
    FillDwellerSet(Append(config.m_dwellerSets), "a");
    FillDwellerSet(Append(config.m_dwellerSets), "b");
    FillTimeline(Append(config.m_timelines), "a");
    FillTimeline(Append(config.m_timelines), "b");
    FillMajorEvent(Append(config.m_majorEventsDefinitions), DravonMajorEventDefinition::kBanditsAttackStart, "a");
    FillMajorEvent(Append(config.m_majorEventsDefinitions), DravonMajorEventDefinition::kWinterOfTheCentury, "b");
    FillAttackConfig(config.m_shelterAttackConfig);
    // The larger priority goes first in both tables: 9 before 4, then 7 before 1. Adding them the
    // other way round would make the sorted read differ from what was written.
    AddStolenItem(config.m_winter, "Firewood", 9);
    AddStolenItem(config.m_winter, "Blanket", 4);
    AddStolenItem(config.m_summer, "Canned fish", 7);
    AddStolenItem(config.m_summer, "Bandage", 1);
}
} // namespace scenariostest
