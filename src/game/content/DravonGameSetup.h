#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonInitialDwellerSet.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonGameSetupInfo.h"
#include "game/content/DravonInitialShelterSetup.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/DravonTimeline.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonShelterAttackRuleSet.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonScenarioDef;
class DravonVisitTypeInfo;

// The complete recipe of one run: which scenario, timeline, location pack,
// shelter set-up and dweller set it plays, its war calendar, its attack
// rules, the radio programme of every channel, the custom characters taking
// part and private copies of its timeline definition's rule lists.
//
// A built-in run is set up from a scenario name by SetUpNewGame (an empty
// name draws one for the player's tier); the campaign state holds the
// run's set-up, saves it with the game and restores it with
// RestoreAfterLoad. During play the day flow and the panels ask it for the
// run's locations, the radio event a channel plays on a day and the option
// block in force on a day.
//
// Only the copies change during play: the rule records' one-shot marks,
// the radio events' FirstDay, the vanishing rules' values (once, at the
// start) and LastRadioSpeechComment. Since class version 6 the rule copies
// and the two timeline names are stored with the set-up, so those marks
// survive a save; an older set-up rebuilds them from its names.
//
// A copy copies every property and member, member by member, the two
// content toggles included; the copy keeps its own weak-pointer identity.
// ScenarioDefinition and the visit types name configuration records, which
// are shared, and stay valid until their configuration is loaded or reset
// again.
//
// Main thread only.
class DravonGameSetup : public RTTIReflected<DravonGameSetup, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameSetup";
    static constexpr u32 kClassVersion = 6;
    // The class version from which the rule copies and the two timeline
    // names are stored.
    static constexpr u32 kCopiesStoredSince = 6;
    static void RegisterRTTI(RTTIClassBuilder<DravonGameSetup>& builder);

    // Everything empty, no scenario, both toggles off; then Reset.
    DravonGameSetup();
    // Every property and member, the toggles and the configuration
    // pointers included, in declaration order: the names of Info, the
    // calendar, the shelter set-up, the location pack, the attack rules, the
    // radio programme, the dweller set, the custom dwellers, the three run
    // names, the visit types, the rule copies and the toggles
    // (DravonGameSetupAssignment.cpp). Every list becomes the source's count
    // of copies, its spare slots defaults. Assigning a set-up to itself
    // changes nothing.
    DravonGameSetup(const DravonGameSetup& other);
    DravonGameSetup& operator=(const DravonGameSetup& other);

    // Forgets the scenario and empties the names of Info, the custom
    // dwellers, the visit types, every rule copy, the radio programme, the
    // calendar's lists (its war length stays), the shelter set-up, the
    // location pack, the attack rules, the dweller set and the two timeline
    // names. The content toggles keep their values.
    void Reset();
    // A set-up as constructed: Reset, the toggles off and a fresh calendar.
    void Clear();

    // ---- Setting a run up (DravonGameSetupNewGame.cpp) ----

    // Sets the run up from the scenario named `scenarioName`, or from one
    // drawn for the player's tier when it is empty: Reset; the scenario's
    // names (a story scenario switches the stories mode on); the location
    // pack (the scenario's, else GetBestLocationPackName); one of its
    // timelines drawn with one draw of RandomLCG; then BuildFromNames and
    // LogInitialSetup. An unknown scenario leaves everything but the
    // location pack empty.
    void SetUpNewGame(const NameString& scenarioName);
    // A scenario for a random run: among the scenarios of the scenarios
    // configuration, in order, those whose tier is at most the logged-in
    // player's (0 without a profile) and which are no story scenario, one
    // drawn with one draw of RandomLCG. Null, and no draw, when none is
    // eligible.
    const DravonScenarioDef* PickRandomScenarioName() const;
    // The location pack for a scenario that names none: "MapPack_04" or
    // "MapPack_05" (one RandomMWC draw) with ForceNewContent, "MapPack_06"
    // with ForceEditionContent; otherwise, of the packs of the scavenge
    // locations configuration open to the player's tier (story packs only
    // in the stories mode), one of those the profile's game history names
    // least often, drawn with one RandomMWC draw. Logs each open pack with
    // its count. Empty without a profile or an open pack.
    NameString GetBestLocationPackName() const;

    // ---- Copies from the names (DravonGameSetupBuild.cpp) ----

    // Fills the copies from the names of Info. The location pack, dweller
    // set, shelter set-up, calendar, attack rules, the two timeline names
    // and the visit types replace what was there; the rule copies and the
    // radio programme are appended. A name that finds nothing leaves its
    // part as it was.
    void BuildFromNames();
    // Makes a set-up that was just read whole again: refills the visit
    // types and the shelter set-up from their names and, only when the
    // form read was older than class version 6 (it held no rule copies),
    // rebuilds the rule copies and the two timeline names from the timeline
    // definition. The stored calendar, radio programme (with the days its
    // events were heard), location pack, dweller set and attack rules are
    // kept as read. The campaign state calls it after reading the set-up it
    // embeds; OnPostDeserialize calls it when the set-up is read alone.
    void RestoreAfterLoad();
    // Marks the coming read, so that RestoreAfterLoad can tell whether the
    // form carried the rule copies.
    void OnPreDeserialize(u32 mode) override;
    // The set-up was read as an object of its own: the scenario's name
    // from ScenarioDefinition when set, RestoreAfterLoad, then
    // LogInitialSetup (not inside a QuietReadScope).
    void OnPostDeserialize(u32 mode) override;

    // ---- Queries (DravonGameSetupQueries.cpp) ----

    u32 GetLocationCount() const;
    // The entry at `index`, or null when `index` (taken unsigned) is not
    // below the count.
    const DravonScavengeLocationEntry* GetLocationEntry(i32 index) const;
    // The first entry named `name`, or null.
    const DravonScavengeLocationEntry* FindLocationEntry(const NameString& name) const;
    // How many groups of the location pack are group `group`.
    u32 CountGroupEntries(u8 group) const;
    // The first group record of group `group`, or null.
    const DravonScavengeLocationGroup* FindLocationGroup(u8 group) const;
    // The first option block in force on `day`: each of its required events
    // has happened, none of its disabling events has, and its day is
    // negative or `day`. Null when none is.
    const DravonVariousOptionsDef* FindVariousOptions(i32 day) const;
    // Turns each vanishing rule's value percentage (when above 0) into its
    // value: the percentage of the value of the matching items lying at the
    // campaign's scavenge locations, spread over the rule's days
    // (max(To - From, 1): a rule of one day or of reversed days divides by
    // 1). Run once, after the new run's location states exist.
    void ComputeVanishValues();

    // ---- Radio (DravonGameSetupRadio.cpp) ----

    // The first programme stored for `channelName`, or null when the channel
    // is not listed.
    const DravonRadioChannelEvents* FindRadioChannelEvents(const NameString& channelName) const;
    // The event the channel `channelName` plays on `day`: the first
    // available event in list order never heard (or first heard today),
    // else a repeat of the one heard most recently (the later one on a
    // tie). Events blocked by a trigger or an event are skipped; an event
    // is available when its trigger, its required event and its day window
    // allow it. `outIndex` receives the position of the event returned (for
    // a repeat, of the last available event); `outIsCurrent` whether it is
    // a fresh event. With `markHeard`, a fresh event remembers `day` as the
    // day it was first heard. Null when the channel has nothing to play.
    DravonRadioEvent* GetRadioEvent(const NameString& channelName, i32 day, i32* outIndex, bool markHeard,
                                    bool* outIsCurrent);
    // Whether the channel has a fresh event on `day` (nothing is marked).
    bool HasCurrentRadioEvent(const NameString& channelName, i32 day);

    // ---- Log (DravonGameSetupLog.cpp) ----

    // Writes the "INITIAL SETUP" block: nine warning lines on channel 4.
    void LogInitialSetup() const;

    // While one lives, a set-up read writes no "INITIAL SETUP" block: a
    // trial read of a saved form (to learn that it reads whole before the
    // running state takes it) sets no run up. Scopes nest.
    class QuietReadScope
    {
    public:
        QuietReadScope();
        ~QuietReadScope();
        QuietReadScope(const QuietReadScope&) = delete;
        QuietReadScope& operator=(const QuietReadScope&) = delete;
    };

    // ---- Access ----

    // The names that identify the run. The profile's game history and game
    // log copy them.
    const DravonGameSetupInfo& GetInfo() const { return m_info; }
    DravonGameSetupInfo& GetInfo() { return m_info; }

    // The scenario the run plays; empty when none was chosen. Run-time only:
    // never saved.
    const NameString& GetScenarioName() const { return m_info.m_scenarioName; }
    void SetScenarioName(const NameString& name) { m_info.m_scenarioName = name; }
    // The scenario found when the run was set up; null when none was.
    const DravonScenarioDef* GetScenarioDefinition() const { return m_scenarioDefinition; }

    // The story timeline the run plays; empty when none was chosen.
    const NameString& GetTimelineName() const { return m_info.m_timelineName; }
    void SetTimelineName(const NameString& name) { m_info.m_timelineName = name; }

    // The run's radio programme, one list per channel.
    DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() { return m_radioChannelEvents; }
    const DynarraySafe<DravonRadioChannelEvents>& GetRadioChannelEvents() const
    {
        return m_radioChannelEvents;
    }
    // The speech comment of the last event GetRadioEvent returned as fresh.
    const NameString& GetLastRadioSpeechComment() const { return m_lastRadioSpeechComment; }
    // The radio panel spoke it (or let it go) as it closed.
    void ClearLastRadioSpeechComment() { m_lastRadioSpeechComment = NameString(); }

    // The run's war calendar.
    DravonTimeline& GetTimeline() { return m_timeline; }
    const DravonTimeline& GetTimeline() const { return m_timeline; }

    const DravonInitialDwellerSet& GetInitialDwellerSet() const { return m_initialDwellerSet; }
    const DravonInitialShelterSetup& GetInitialShelterSetup() const { return m_initialShelterSetup; }
    const DravonLocationPackConfig& GetLocationPackConfig() const { return m_locationPackConfig; }
    const DravonShelterAttackRuleSet& GetShelterAttackRuleSet() const { return m_shelterAttackRuleSet; }
    const NameString& GetVisitsGroupName() const { return m_visitsGroupName; }
    const NameString& GetTimelineDefinitionName() const { return m_timelineDefinitionName; }
    // The visit types in force: the visits configuration's, which own them.
    const Dynarray<const DravonVisitTypeInfo*>& GetVisitTypes() const { return m_visitTypes; }

    // The scenario selector's content toggles (at most one is set); read
    // only by GetBestLocationPackName.
    void SetForceNewContent(bool on) { m_forceNewContent = on; }
    void SetForceEditionContent(bool on) { m_forceEditionContent = on; }
    bool IsForceNewContent() const { return m_forceNewContent; }
    bool IsForceEditionContent() const { return m_forceEditionContent; }

    // ---- Stored ----
    DravonGameSetupInfo m_info;
    DravonTimeline m_timeline;
    DravonInitialDwellerSet m_initialDwellerSet;
    DynarraySafe<SimpleGUID> m_customDwellerGuids;
    DynarraySafe<DravonCustomContentDweller> m_customDwellers;
    DravonLocationPackConfig m_locationPackConfig;
    DravonShelterAttackRuleSet m_shelterAttackRuleSet;
    DynarraySafe<DravonRadioChannelEvents> m_radioChannelEvents;
    // The copies of the timeline definition's rule lists, with their
    // run-time marks.
    DynarraySafe<DravonTimelineVisitDef> m_debugVisits;
    DynarraySafe<DravonTimelineMemoryHoleDef> m_memoryHoles;
    DynarraySafe<DravonTimelineDwellerDisappearDef> m_dwellerDisappears;
    DynarraySafe<DravonTimelineInitialParametersDef> m_initialParameters;
    DynarraySafe<DravonEventOnDayBeginDef> m_eventsOnDayBegin;
    DynarraySafe<DravonUnlockLocationOnEventDef> m_unlockLocationsOnEvent;
    DynarraySafe<DravonUnlockLocationOnStoryItemUseDef> m_unlockLocationsOnStoryItemUse;
    DynarraySafe<DravonEventOnStoryItemUseDef> m_eventsOnStoryItemUse;
    DynarraySafe<DravonVariousOptionsDef> m_variousOptions;
    DynarraySafe<DravonCustomTraumaOnDwellerDeathDef> m_customTraumaOnDwellerDeath;
    DynarraySafe<DravonCustomEndingDef> m_customEndings;
    NameString m_visitsGroupName;
    NameString m_timelineDefinitionName;

    // ---- Not stored ----
    const DravonScenarioDef* m_scenarioDefinition = nullptr;
    DravonInitialShelterSetup m_initialShelterSetup;
    NameString m_lastRadioSpeechComment;
    Dynarray<const DravonVisitTypeInfo*> m_visitTypes;
    bool m_forceNewContent = false;
    bool m_forceEditionContent = false;

private:
    // The timeline definition's part of BuildFromNames: the calendar, the
    // attack rules, the rule copies, the two names and the radio programme.
    void BuildFromTimelineDefinition(const DravonTimelineDef& definition);
    // Empties the eleven rule copies.
    void FreeRuleLists();
    // Empties the rule copies and takes the definition's, with its two
    // names.
    void CopyRuleLists(const DravonTimelineDef& definition);
    // Appends a copy of each of the definition's rule records.
    void AppendRuleLists(const DravonTimelineDef& definition);
    void CopyVisitTypes();
    void CopyShelterSetup();

    // Set when a read stored the rule copies (the setter of
    // "TimelineDefinitionName", the last of them); consumed by
    // RestoreAfterLoad.
    bool m_copiesRead = false;
    static const NameString* GetStoredTimelineDefinitionName(const DravonGameSetup& setup);
    static void SetStoredTimelineDefinitionName(DravonGameSetup& setup, const NameString& name);
};
