#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonItemElementConfig;
struct DravonChildInteractionPointsQuery;
struct DravonChildInteractionRecord;
struct DravonChildProtectorQuery;
struct DravonTaughtToCraftQuery;
struct DravonWasEverProtectorQuery;

// The settings of a child character: when a dweller becomes its protector
// and when the diary hears of its nights alone, its hard work and its days
// without play.
class DravonChildComponentConfig : public RTTIReflected<DravonChildComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // Interaction points a dweller needs to become the child's protector.
    float m_protectorInteractionPointsThreshold = 0.0f;
    // Template full name (folder path and name) of the child's first
    // protector, compared exactly; empty: none.
    NameString m_initialProtectorTemplateName;
    // Nights in a row without a living adult before the left-alone entry.
    i32 m_nightsAloneToRaiseDiaryEvent = 3;
    // Completed crafting jobs after which the hard-work diary event is
    // raised; the count restarts with every new scene.
    i32 m_craftingPerDaysToHardWork = 3;
    // Days in a row without play before the lonely entry.
    i32 m_daysWithoutChildPlayToDiaryEvent = 2;
};

// A dweller who might become the child's protector, with the interaction
// points he has collected with the child. A plain record embedded by value.
class DravonChildProtectorCandidateEntry
    : public RTTIReflected<DravonChildProtectorCandidateEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorCandidateEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorCandidateEntry>& builder);

    SimpleGUID m_dwellerGUID;
    float m_points = 0.0f;
};

// A child in a running game. It keeps one protector at a time and moves
// through three states:
// - unprotected (no protector, DaysSinceParentDeath -1): the start. The
//   first day begin takes the configured first protector; an interaction
//   that brings an adult to the threshold makes him the protector at once.
// - protected (a protector, -1): every day begin looks through the diary's
//   last two days for the protector's death, departure or flight.
// - mourning (no protector, 0 and up, InMourning until its end is logged):
//   every day begin counts a day; from the emotional configuration's
//   "DaysToNewProtector" on, the end of mourning is logged once and every
//   day begin tries the candidate with the most points at or above the
//   threshold (the earliest of equals) until one is found.
// Points keep accumulating in every state. Besides, the child counts nights
// alone, days without play and crafts for the diary, remembers what it was
// taught to craft, and unlocks the achievements of a child's life.
//
// DaysSinceParentDeath is mirrored to the host's AI blackboard as the
// integer "DaysSinceParentDeath" (after attaching, after a load, when the
// AI starts, on joining the shelter and at the end of every day begin); a
// variable of that name of another type is left alone and logged.
//
// Every field is saved with the entity. Main thread only.
class DravonChildComponent : public RTTIReflected<DravonChildComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildComponent";
    static constexpr bool kRTTICreatable = false;
    static constexpr const char* kBlackboardDaysSinceParentDeath = "DaysSinceParentDeath";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildComponent>& builder);

    explicit DravonChildComponent(DravonChildComponentConfig* config);

    // After the base subscription, writes the blackboard.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // A loaded state republishes DaysSinceParentDeath.
    void OnPostDeserialize(u32 mode) override;

    // ---- Protection (DravonChildComponentProtection.cpp) ----

    // The day begin's three steps: the one-time first protector, the
    // mourning clock (or the loss check while protected), the blackboard.
    void OnDayBegin();
    // While a protector is set: whether the diary's entries since two days
    // ago at the end of the day tell of his death, departure or flight; if
    // so the child starts mourning. True when the protector was lost.
    bool CheckProtectorLost();
    // The candidate with the most points at or above the threshold (the
    // earliest of equals) becomes the protector; "BOND_FOR_LIFE". A
    // candidate the diary tells died, left or ran away is passed over; one
    // merely away from the scene is not. False, nothing changed, when none
    // qualifies.
    bool ChooseNewProtector();
    // DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS.
    void AddInteractionPoints(const DravonChildInteractionRecord& record);
    // DRAVON_EVENT_GETCHILDPROTECTOR.
    void AnswerProtectorQuery(DravonChildProtectorQuery& query) const;
    // The candidate entry of `dwellerGUID`; null when none.
    DravonChildProtectorCandidateEntry* FindCandidate(const SimpleGUID& dwellerGUID);

    // ---- Activities (DravonChildComponentActivities.cpp) ----

    // DRAVON_EVENT_TEACHCRAFTING.
    void TeachCrafting(const NameString& itemName);
    bool IsTaughtToCraft(const NameString& itemName) const;
    // DRAVON_EVENT_CRAFTINGCOMPLETE; `item` may be null (counted, no
    // achievement by item).
    void OnCraftingComplete(const DravonItemElementConfig* item);
    // DRAVON_EVENT_NEWSCENEPLAY.
    void OnNewScenePlay();
    // DRAVON_EVENT_FIRSTDAYSPAWN.
    void OnFirstDaySpawn();
    // DRAVON_EVENT_UPDATE and DRAVON_EVENT_ONENDDAYORNIGHT.
    void WatchMorale();
    void OnEndDayOrNight();

    // The host as a game entity; null without one (or another host kind).
    DravonGameEntity* GetEntity() const;
    // Writes DaysSinceParentDeath to the host's blackboard (nothing without
    // a host).
    void WriteBlackboard();

    DynarraySafe<DravonChildProtectorCandidateEntry> m_candidates;
    SimpleGUID m_currentProtector;
    i32 m_daysSinceParentDeath = -1;
    bool m_initialParentFound = false;
    DynarraySafe<SimpleGUID> m_protectorsHistory;
    DynarraySafe<NameString> m_itemsCanCraft;
    bool m_inMourning = false;
    i32 m_nightsAloneInShelter = 0;
    i32 m_daysWithoutPlay = 0;
    // Crafts since the last new scene.
    i32 m_craftingsCount = 0;
    // An adult interacted with the child since the last new scene.
    bool m_playedPreviousDay = false;
    i32 m_totalCraftedItems = 0;
    // No "Morale" level above 1 was seen since the last end of day or night.
    bool m_goodMorale = true;
    i32 m_goodMoraleDays = 0;

private:
    // The configuration, or the defaults without one.
    const DravonChildComponentConfig& Settings() const;
    SimpleGUID GetChildGUID() const;
    // The steps every way of gaining a protector shares: the protector
    // set, "CHILD: GAINED PROTECTOR", the history, DRAVON_EVENT_SETCHILD to
    // `adult` when given, and the diary's protector relation.
    void BecomeProtected(const SimpleGUID& protector, DravonGameEntity* adult);
    // Day begin's first step.
    void FindInitialProtector();

    DravonChildComponentConfig* m_childConfig;
};
