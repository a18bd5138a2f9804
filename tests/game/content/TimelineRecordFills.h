/*
 * Builds timeline records for the content tests through one overloaded function per record type,
 * so that a template can fill whichever type it is given. Records that hold other records fill
 * them through the same overloads, and the timeline's own overload comes last and puts one element
 * into each list it fills. Names come from two small helpers, one of which appends the tag; event
 * references are built without it. The functions keep no state and write into an object the caller
 * owns, but they append to its lists, so they expect a freshly constructed record.
 */
#pragma once
#include "game/content/DravonTimelineDef.h"

#include <string>

// Filled timeline records: every key away from its default, each text
// carrying the fill's `tag`, so that a form or an operation that drops or
// mixes up a key shows.
namespace timelinetest
{
// Takes the text as it stands, for values that have to match exactly, such as the ids in MakeEvent
// or the note in a label test.
inline NameString N(const char* text)
{
    return NameString(text);
}
// The tag goes last: tag "a" with "visit" gives "visit a". Fills with two tags differ in each text
// built here, and the texts of one fill still differ by their leading words.
inline NameString N(const std::string& tag, const char* what)
{
    // The joined std::string is a temporary that lives until the end of the return expression, so
    // its characters still exist while the NameString is constructed.
    return NameString((std::string(what) + " " + tag).c_str());
}

// Takes no tag, so fills with different tags hold equal event references. The label test passes an
// empty group here to get an event that does not count as set.
inline DravonEventDef MakeEvent(const char* group, const char* id)
{
    DravonEventDef event;
    event.m_eventGroupId = N(group);
    event.m_eventId = N(id);
    return event;
}

inline void Fill(DravonTimelineVisitDef& visit, const std::string& tag = "a")
{
    visit.m_visitName = N(tag, "visit");
    // The two days differ, so a form that swaps them, or writes one of them into both keys, does
    // not come back as 3 and 6.
    visit.m_dayFrom = 3;
    visit.m_dayTo = 6;
}

inline void Fill(DravonCustomEndingDef& ending, const std::string& tag = "a")
{
    ending.m_endingIndex = 4;
    ending.m_isVictory = true;
    ending.m_eventName = N(tag, "ending event");
    ending.m_eventGroupName = N(tag, "ending group");
    // Two texts, because a list of one could not show a change of order or the loss of a later
    // element.
    ending.m_texts.Add(N(tag, "ending text 1"));
    ending.m_texts.Add(N(tag, "ending text 2"));
}

inline void Fill(DravonAdditionalSheltersDef& shelter, const std::string& tag = "a")
{
    shelter.m_homeSceneName = N(tag, "home");
    shelter.m_shelterSetupName = N(tag, "setup");
    shelter.m_reqEvent = MakeEvent("ShelterGroup", "ShelterOpens");
    shelter.m_wasUsed = true;
    shelter.m_choiceOnScavengeMap = true;
    // Has to stay away from the constructor's 30: the missing-key test removes this key from the
    // XML and tells 30 from 12.
    shelter.m_invSlotCount = 12;
}

inline void Fill(DravonHeadquartersEntry& entry, const std::string& tag = "a")
{
    entry.m_visibleAfter = MakeEvent("HqGroup", "HqNews");
    entry.m_visibleAsFixedDay = 9;
    entry.m_text = N(tag, "hq note");
}

inline void Fill(DravonHeadquartersEntryGroup& group, const std::string& tag = "a")
{
    group.m_name = N(tag, "hq group");
    group.m_text = N(tag, "hq group text");
    group.m_hiddenAfter = MakeEvent("HqGroup", "HqDone");
    // The index Grow returns is worked out before operator[] is entered, so the list already has
    // the new element when it is looked up. The nested entry carries the group's tag.
    Fill(group.m_headquartersEntries[group.m_headquartersEntries.Grow(1, true)], tag);
    group.m_pinId = N(tag, "pin");
}

inline void Fill(DravonEventOnDayBeginDef& rule, const std::string& tag = "a")
{
    rule.m_eventGroupId = N(tag, "day group");
    // The constructor leaves the name "default" here, not an empty one, so a fill with that very
    // word would count as untouched.
    rule.m_eventId = N(tag, "day event");
    rule.m_reqItemId = N(tag, "day item");
    rule.m_reqDay = 7;
    rule.m_reqNotEventName.Add(N(tag, "day blocker"));
    rule.m_isUsed = true;
}

inline void Fill(DravonEventOnStoryItemUseDef& rule, const std::string& tag = "a")
{
    rule.m_storyItemName = N(tag, "story item");
    rule.m_eventGroupName = N(tag, "item group");
    rule.m_eventName = N(tag, "item event");
    rule.m_isUsed = true;
}

inline void Fill(DravonUnlockLocationOnEventDef& rule, const std::string& tag = "a")
{
    rule.m_eventGroupId = N(tag, "unlock group");
    rule.m_eventId = N(tag, "unlock event");
    rule.m_additionalEvents.Add(MakeEvent("UnlockGroup", "Also"));
    rule.m_locationName = N(tag, "unlock location");
    rule.m_isUsed = true;
}

inline void Fill(DravonUnlockLocationOnStoryItemUseDef& rule, const std::string& tag = "a")
{
    rule.m_storyItemName = N(tag, "key item");
    rule.m_locationName = N(tag, "key location");
    rule.m_isUsed = true;
}

// Stands above the DravonVariousOptionsDef overload, which calls it: an ordinary function finds
// just the overloads declared before it. The headquarters entry and the trauma pair precede their
// holders for the same reason.
inline void Fill(DravonParameterChangeSchemeDef& scheme, const std::string& tag = "a")
{
    scheme.m_parameterChangeSchemeName = N(tag, "scheme");
    scheme.m_dwellerTag = N(tag, "tag");
}

inline void Fill(DravonTimelineMemoryHoleDef& hole, const std::string& tag = "a")
{
    hole.m_layerToShow = N(tag, "show");
    hole.m_layerToHide = N(tag, "hide");
    hole.m_eventGroupId = N(tag, "hole group");
    hole.m_eventId = N(tag, "hole event");
    hole.m_parameterChangeSchemeName = N(tag, "hole scheme");
    hole.m_dwellerTag = N(tag, "hole tag");
    hole.m_vanishItem = N(tag, "hole item");
    hole.m_spawnPoint = N(tag, "hole spawn");
    // 101.5 is an exact binary fraction, as is the 1.5 used for the price below, so comparing for
    // equality after a trip through a form does not turn on rounding.
    hole.m_radioFrequency = 101.5f;
    hole.m_dayFrom = 4;
    hole.m_dayTo = 8;
    hole.m_customStartHour = 14;
}

inline void Fill(DravonTimelineDwellerDisappearDef& rule, const std::string& tag = "a")
{
    rule.m_disappearDwellerName = N(tag, "gone");
    rule.m_tagToAddForDwellers = N(tag, "left behind");
    rule.m_requiredEventGroupId = N(tag, "required group");
    rule.m_requiredEventId = N(tag, "required event");
    rule.m_daysAfterRequiredEvent = 2;
    rule.m_registerEventGroupId = N(tag, "register group");
    rule.m_registerEventId = N(tag, "register event");
    rule.m_parameterChangeSchemeName = N(tag, "gone scheme");
    rule.m_layerToShow = N(tag, "gone show");
    rule.m_layerToHide = N(tag, "gone hide");
    rule.m_disapearItemNames.Add(N(tag, "gone item"));
    // False is the filled state for this flag, unlike the others in these fills: the constructor
    // starts the rule active, so true would leave the key at its default.
    rule.m_active = false;
}

inline void Fill(DravonTimelineInitialParametersDef& rule, const std::string& tag = "a")
{
    rule.m_parameterChangeSchemeName = N(tag, "first scheme");
    rule.m_dwellerTag = N(tag, "first tag");
    rule.m_eventGroupId = N(tag, "first group");
    rule.m_eventId = N(tag, "first event");
}

inline void Fill(DravonVariousOptionsDef& options, const std::string& tag = "a")
{
    options.m_reqDay = 5;
    options.m_requiredEvents.Add(MakeEvent("OptionsGroup", "On"));
    options.m_dissableByEvents.Add(MakeEvent("OptionsGroup", "Off"));
    Fill(options.m_parameterChangeSchemes[options.m_parameterChangeSchemes.Grow(1, true)], tag);
    options.m_disableScavengeButton = true;
    options.m_disableSleepInBedButton = true;
    options.m_disableSleepButton = true;
    options.m_disableWeaponGuardButton = true;
}

// m_dayOfUse is left alone because it is not among this record's keys, so a round trip has nothing
// to carry for it.
inline void Fill(DravonLevelSequencesDef& sequence, const std::string& tag = "a")
{
    sequence.m_locationName = N(tag, "sequence location");
    sequence.m_sequence = N(tag, "sequence");
    sequence.m_fromDay = 3;
    sequence.m_reqEventId = N(tag, "sequence event");
    sequence.m_reqEventGroupId = N(tag, "sequence group");
    sequence.m_isUsed = true;
    sequence.m_skipDayIntro = true;
}

inline void Fill(DravonEndDaySequenceDef& sequence, const std::string& tag = "a")
{
    sequence.m_event = MakeEvent("EveningGroup", "First");
    sequence.m_daysFromEvent = 2;
    sequence.m_secondRequiredEvent = MakeEvent("EveningGroup", "Second");
    sequence.m_sequenceName = N(tag, "evening sequence");
}

inline void Fill(DravonTraumaDwellerPairDef& pair, const std::string& tag = "a")
{
    pair.m_dwellerName = N(tag, "mourner");
    // The XML form stores this value by name, so it has to be one of the named values, 0 to 24. 0
    // is the default and would not show a loss.
    pair.m_effectId = 21;
    pair.m_reqEvent = MakeEvent("GriefGroup", "Grief");
}

inline void Fill(DravonCustomTraumaOnDwellerDeathDef& rule, const std::string& tag = "a")
{
    rule.m_deadDwellerName = N(tag, "dead");
    Fill(rule.m_dwellers[rule.m_dwellers.Grow(1, true)], tag);
}

inline void Fill(SelectiveLocationsBlockingEntryDef& entry, const std::string& tag = "a")
{
    entry.m_locationList.Add(N(tag, "blocked location"));
    entry.m_reasonStr = N(tag, "reason");
    entry.m_maxDurationDays = 3;
    entry.m_blockingVisits = true;
    entry.m_hideLocationsOnMap = true;
    entry.m_endDayUICustomPressetName = N(tag, "preset");
    entry.m_startDay = 2;
    entry.m_startEvent = MakeEvent("SiegeGroup", "Begins");
    entry.m_requiredDaysAfterStartEvent = 1;
    entry.m_endEvent = MakeEvent("SiegeGroup", "Ends");
    entry.m_requiredDaysAfterEndEvent = 2;
}

// Appends one element to a record list and fills it. Overloads for records declared outside this
// namespace have to stand above this template: argument-dependent lookup at the point of use
// searches the record's namespace, not this one.
template <class T> void FillOne(DynarraySafe<T>& list, const std::string& tag)
{
    Fill(list[list.Grow(1, true)], tag);
}

// Fills a whole timeline, nested records included, with one tag. The tests count on one element
// per list, as in their Size() checks, so a second call on the same object would break them.
inline void Fill(DravonTimelineDef& timeline, const std::string& tag = "a")
{
    // Any value but the default of 25 would do; the missing-key test relies on the difference.
    timeline.m_warDurationInDays = 12;
    timeline.m_name = N(tag, "timeline");
    timeline.m_winterConfigEntryName = N(tag, "winter");
    timeline.m_visitsGroupName = N(tag, "visits");
    timeline.m_shelterAttackRuleSetName = N(tag, "attacks");
    timeline.m_playSlateIntro = true;
    timeline.m_slateIntroText = N(tag, "slate text");
    timeline.m_slateIntroMusic = N(tag, "slate music");
    timeline.m_introVideoName = N(tag, "video");
    timeline.m_introSequenceName = N(tag, "intro");
    timeline.m_enforceVisits = true;
    // This element type has no Fill overload, nor have those of the vanish, price and
    // blocked-location lists below, so their members are set in place. The reference stays good as
    // long as its own array does not grow again.
    DravonMajorEventConfig& major = timeline.m_majorEventConfig[timeline.m_majorEventConfig.Grow(1, true)];
    major.m_day = 6;
    major.m_majorEventId = 2;
    FillOne(timeline.m_debugVisits, tag);
    FillOne(timeline.m_memoryHoles, tag);
    FillOne(timeline.m_dwellerDisappears, tag);
    FillOne(timeline.m_initialParameters, tag);
    FillOne(timeline.m_eventsOnDayBegin, tag);
    FillOne(timeline.m_unlockLocationsOnEvent, tag);
    FillOne(timeline.m_unlockLocationsOnStoryItemUse, tag);
    FillOne(timeline.m_eventsOnStoryItemUse, tag);
    FillOne(timeline.m_variousOptions, tag);
    DravonVanishItemDefinition& vanish = timeline.m_vanishItems[timeline.m_vanishItems.Grow(1, true)];
    vanish.m_itemTags.Add(N(tag, "vanish tag"));
    vanish.m_value = 40;
    vanish.m_from = 2;
    vanish.m_to = 5;
    DravonItemPriceDefinition& price = timeline.m_itemPriceDefs[timeline.m_itemPriceDefs.Grow(1, true)];
    price.m_itemNames.Add(N(tag, "priced item"));
    price.m_priceMult = 1.5f;
    price.m_from = 1;
    price.m_to = 9;
    DravonBlockingLocations& blocked = timeline.m_blockedLocations[timeline.m_blockedLocations.Grow(1, true)];
    blocked.m_from = 4;
    blocked.m_to = 7;
    FillOne(timeline.m_levelSequences, tag);
    FillOne(timeline.m_customTraumaOnDwellerDeath, tag);
    FillOne(timeline.m_customEndings, tag);
    FillOne(timeline.m_additionalShelters, tag);
    FillOne(timeline.m_selectiveLocationsBlockingEntries, tag);
    FillOne(timeline.m_endDaySequences, tag);
    timeline.m_bannedItemsFromScavenge.Add(N(tag, "banned"));
    timeline.m_interactivePrologue = true;
    timeline.m_prologueDwellerSpawn = N(tag, "prologue spawn");
    timeline.m_prologueDwellerTemplate = N(tag, "prologue template");
    // Differs from the default date of DravonDate(0, 0, 0) in all three parts.
    timeline.m_dateOfDayZero = DravonDate(14, 3, 1993);
    FillOne(timeline.m_entryGroups, tag);
}
} // namespace timelinetest
