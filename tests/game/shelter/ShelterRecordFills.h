/*
 * Fills records with fixed sample values, from the innermost record outwards: the small fills
 * write plain fields, and the outer ones append elements to their lists and hand each to the next
 * fill. The tag travels down through these calls into chosen names, and a second element gets the
 * tag with "2" added, so two neighbours differ. Lists are appended to and not cleared first, so a
 * fill expects a fresh record.
 */
#pragma once
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonShelterAttackRuleSet.h"
#include "game/shelter/ShelterAttackLossData.h"
#include "game/shelter/ShelterAttackRule.h"

#include <string>

// Shelter-attack and location-pack records with every key away from its
// default, so that a stored form or a copy that drops or mixes up a key
// shows. `tag` tells records made by one fill apart.
namespace sheltertest
{
// Joins text and tag with a space: "Sawmill" with tag "a2" gives "Sawmill a2".
inline NameString Tagged(const char* text, const std::string& tag)
{
    return NameString((std::string(text) + " " + tag).c_str());
}

inline void FillAttackPower(ShelterAttackPower& power, u32 value)
{
    power.m_attackPower = value;
}

inline void FillStealablePair(MaxStealableItemPair& pair)
{
    pair.m_name = NameString("Tinned beans");
    pair.m_maxCount = 3;
}

inline void FillAttackRule(ShelterAttackRule& rule, const std::string& tag = "a")
{
    rule.m_validFromDay = 3;
    rule.m_validToDay = 40;
    rule.m_nextAttackOn = 9;
    rule.m_minIntervalBetweenAttacks = 2;
    rule.m_maxIntervalBetweenAttacks = 5;
    // Grow's result serves as the index of the new element, which is filled in place. The powers
    // 30 and 70 differ, so a list stored in the wrong order shows.
    FillAttackPower(rule.m_powerRules[rule.m_powerRules.Grow(1, true)], 30);
    FillAttackPower(rule.m_powerRules[rule.m_powerRules.Grow(1, true)], 70);
    rule.m_noStealableItems.Add(Tagged("Lucky stone", tag));
    rule.m_enabledAfterEvent.m_eventGroupId = Tagged("Raiders", tag);
    rule.m_enabledAfterEvent.m_eventId = NameString("Seen at the gate");
    rule.m_validFromDayAfterEvent = 1;
    rule.m_validToDayAfterEvent = 6;
    rule.m_wasEventOccured = true;
    FillStealablePair(rule.m_maxStealableItemCount[rule.m_maxStealableItemCount.Grow(1, true)]);
}

inline void FillAttackRuleSet(DravonShelterAttackRuleSet& ruleSet, const std::string& tag = "a")
{
    ruleSet.m_name = Tagged("Night raids", tag);
    FillAttackRule(ruleSet.m_rules[ruleSet.m_rules.Grow(1, true)], tag);
    FillAttackRule(ruleSet.m_rules[ruleSet.m_rules.Grow(1, true)], tag + "2");
}

inline void FillLossEntry(ShelterAttackLossEntry& entry)
{
    // 45.5, 12 and 4.25 are exact in binary, so they can be compared for equality without a
    // tolerance.
    entry.m_stolenItemsValue = 45.5f;
    entry.m_wounds.Add(12.0f);
    entry.m_wounds.Add(4.25f);
}

inline void FillLossData(ShelterAttackLossData& loss)
{
    // A negative result also shows whether the sign survives storing.
    loss.m_defenseResult = -20;
    FillLossEntry(loss.m_lossEntries[loss.m_lossEntries.Grow(1, true)]);
    FillLossEntry(loss.m_lossEntries[loss.m_lossEntries.Grow(1, true)]);
}

inline void FillLocationEntry(DravonScavengeLocationEntry& entry, const std::string& tag = "a")
{
    entry.m_name = Tagged("Sawmill", tag);
    entry.m_locationVersionName = Tagged("Sawmill dusk", tag);
    entry.m_alternateLocationVersionName = Tagged("Sawmill burnt", tag);
    entry.m_group = 3;
    entry.m_disabledInWinter = true;
    entry.m_blockingAvaliable = true;
    entry.m_countVisits = false;
    // This reference points into the list, so it must not be used after the list grows again.
    DravonAditionalLocationDescriptionEntry& extra =
        entry.m_additionalDescription[entry.m_additionalDescription.Grow(1, true)];
    extra.m_additionalDescriptionPath = Tagged("Sawmill/AfterFire", tag);
    extra.m_eventGroupName = Tagged("Sawmill events", tag);
    extra.m_minCountVisits = 2;
    extra.m_replace = true;
    entry.m_disableChoppingComponentRemoval = true;
    entry.m_forcedThreatLevel = 2;
}

inline void FillLocationGroup(DravonScavengeLocationGroup& group)
{
    // Differs from the group 3 of the entries: the fill does not link entries and groups.
    group.m_group = 25;
    group.m_requiredUnlockedLocations = 4;
}

inline void FillLocationPack(DravonLocationPackConfig& pack, const std::string& tag = "a")
{
    pack.m_complicationTier = 2;
    pack.m_name = Tagged("Riverside pack", tag);
    FillLocationEntry(pack.m_entries[pack.m_entries.Grow(1, true)], tag);
    FillLocationEntry(pack.m_entries[pack.m_entries.Grow(1, true)], tag + "2");
    FillLocationGroup(pack.m_groups[pack.m_groups.Grow(1, true)]);
}
} // namespace sheltertest
