/*
 * Connects a child character to the game's events: the constructor subscribes, and HandleGameEvent
 * turns what arrives into method calls or small changes to the saved fields. Queries are answered
 * by writing into the payload struct, while day, crafting and morale events move the child's
 * counters on. Gaining a protector goes through BecomeProtected, which updates the fields, tells
 * the adult and informs the diary. The day count since a protector's loss is shared with the AI as
 * a copy, so WriteBlackboard has to follow a change of it.
 */
#include "game/characters/DravonChildComponent.h"

#include "ai/blackboard/AIBlackboard.h"
#include "core/log/GameConsole.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildInteractionRecord.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonRelationQueries.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/story/DravonDiary.h"

static const RTTIRegistration<DravonChildComponentConfig> s_childConfigRegistration;
static const RTTIRegistration<DravonChildProtectorCandidateEntry> s_childProtectorCandidateRegistration;
static const RTTIRegistration<DravonChildComponent> s_childComponentRegistration;

void DravonChildComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChildComponentConfig>& builder)
{
    using C = DravonChildComponentConfig;
    builder.Add("ProtectorInteractionPointsThreshold", &C::m_protectorInteractionPointsThreshold);
    builder.Add("InitialProtectorTemplateName", &C::m_initialProtectorTemplateName);
    // This limit and the two below feed CountTowards, which never reaches a limit of 0 or less, so
    // such a value turns the matching diary entry off.
    builder.Add("NightsAloneToRaiseDiaryEvent", &C::m_nightsAloneToRaiseDiaryEvent);
    builder.Add("CraftingPerDaysToHardWork", &C::m_craftingPerDaysToHardWork);
    builder.Add("DaysWithoutChildPlayToDiaryEvent", &C::m_daysWithoutChildPlayToDiaryEvent);
}

DravonComponent* DravonChildComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps this raw pointer and reads its settings through it for as long as it
    // lives, so the configuration has to outlive it.
    return new DravonChildComponent(this);
}

void DravonChildProtectorCandidateEntry::RegisterRTTI(
    RTTIClassBuilder<DravonChildProtectorCandidateEntry>& builder)
{
    builder.Add("DwellerGUID", &DravonChildProtectorCandidateEntry::m_dwellerGUID);
    builder.Add("Points", &DravonChildProtectorCandidateEntry::m_points);
}

// The configuration pointer is not among these properties: it comes from the constructor, so a
// load restores the child's progress but not its settings.
void DravonChildComponent::RegisterRTTI(RTTIClassBuilder<DravonChildComponent>& builder)
{
    using C = DravonChildComponent;
    builder.Add("Candidates", &C::m_candidates, kPropertySavedInGame);
    builder.Add("CurrentProtector", &C::m_currentProtector, kPropertySavedInGame);
    builder.Add("DaysSinceParentDeath", &C::m_daysSinceParentDeath, kPropertySavedInGame);
    builder.Add("InitialParentFound", &C::m_initialParentFound, kPropertySavedInGame);
    builder.Add("ProtectorsHistory", &C::m_protectorsHistory, kPropertySavedInGame);
    builder.Add("ItemsCanCraft", &C::m_itemsCanCraft, kPropertySavedInGame);
    builder.Add("InMourning", &C::m_inMourning, kPropertySavedInGame);
    builder.Add("NightsAloneInShelter", &C::m_nightsAloneInShelter, kPropertySavedInGame);
    builder.Add("DaysWithoutPlay", &C::m_daysWithoutPlay, kPropertySavedInGame);
    builder.Add("CraftingsCount", &C::m_craftingsCount, kPropertySavedInGame);
    builder.Add("PlayedPreviousDay", &C::m_playedPreviousDay, kPropertySavedInGame);
    builder.Add("TotalCraftedItems", &C::m_totalCraftedItems, kPropertySavedInGame);
    builder.Add("GoodMorale", &C::m_goodMorale, kPropertySavedInGame);
    builder.Add("GoodMoraleDays", &C::m_goodMoraleDays, kPropertySavedInGame);
}

// This list and the switch in HandleGameEvent belong together: a new case there needs its
// subscription here.
DravonChildComponent::DravonChildComponent(DravonChildComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_childConfig(config)
{
    SubscribeTo(DRAVON_EVENT_GETCHILDPROTECTOR);
    SubscribeTo(DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS);
    SubscribeTo(DRAVON_EVENT_ONSTARTAI);
    SubscribeTo(DRAVON_EVENT_JOINSHELTER);
    SubscribeTo(DRAVON_EVENT_DAYBEGIN);
    SubscribeTo(DRAVON_EVENT_ONAFTERALLINIT);
    SubscribeTo(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS);
    SubscribeTo(DRAVON_EVENT_WASEVERPROTECTOR);
    SubscribeTo(DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING);
    SubscribeTo(DRAVON_EVENT_TEACHCRAFTING);
    SubscribeTo(DRAVON_EVENT_FIRSTDAYSPAWN);
    SubscribeTo(DRAVON_EVENT_NEWSCENEPLAY);
    SubscribeTo(DRAVON_EVENT_NOTIFYINTERACTION);
    SubscribeTo(DRAVON_EVENT_CRAFTINGCOMPLETE);
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
    SubscribeTo(DRAVON_EVENT_UPDATE);
}

const DravonChildComponentConfig& DravonChildComponent::Settings() const
{
    // Built once, on the first call. With these defaults the threshold is 0 and no first protector
    // is named, so an unprotected child takes the first adult whose known interaction leaves him
    // at 0 points or more.
    static const DravonChildComponentConfig s_defaults;
    return m_childConfig != nullptr ? *m_childConfig : s_defaults;
}

DravonGameEntity* DravonChildComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

SimpleGUID DravonChildComponent::GetChildGUID() const
{
    const DravonGameEntity* entity = GetEntity();
    return entity != nullptr ? entity->GetGUID() : SimpleGUID();
}

void DravonChildComponent::OnAddToHost(DravonComponentHost& host)
{
    // WriteBlackboard finds the host through GetHost() and not through the parameter, so it comes
    // after the base class has done its part.
    DravonComponent::OnAddToHost(host);
    WriteBlackboard();
}

void DravonChildComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    WriteBlackboard();
}

void DravonChildComponent::WriteBlackboard()
{
    // Only a game entity keeps a blackboard; SetInt makes a new variable an
    // integer and refuses, logged, one of another type.
    if (DravonGameEntity* entity = GetEntity())
        entity->GetAIBlackboard().SetInt(kBlackboardDaysSinceParentDeath, m_daysSinceParentDeath);
}

// Leaves m_daysSinceParentDeath and the blackboard to the caller. The history is appended to
// without a check for duplicates, and its last element is the latest protector, which OnDayBegin
// and AnswerProtectorQuery rely on.
void DravonChildComponent::BecomeProtected(const SimpleGUID& protector, DravonGameEntity* adult)
{
    // Set before the event goes out, so that a listener asking for the child's protector during
    // the dispatch already gets the new one.
    m_currentProtector = protector;
    GameConsole::PrintMessage(0, 0, "CHILD: GAINED PROTECTOR");
    m_protectorsHistory.Add(protector);
    const SimpleGUID child = GetChildGUID();
    if (adult != nullptr)
    {
        // The event takes a mutable pointer; with a copy of its own, a handler that writes to it
        // cannot change the GUID handed to the diary below.
        SimpleGUID payload = child;
        adult->SendGameEvent(DRAVON_EVENT_SETCHILD, &payload, false);
    }
    GetDravonDiary().SetProtector(child, protector);
}

// The event id alone decides what the payload is cast to, and the cast is unchecked, so a sender
// must pass exactly the type its event expects. Answers travel back in the payload; `result` stays
// untouched.
void DravonChildComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                           void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_GETCHILDPROTECTOR:
        if (payload != nullptr)
            AnswerProtectorQuery(*static_cast<DravonChildProtectorQuery*>(payload));
        break;
    case DRAVON_EVENT_ADDCHILDINTERACTIONPOINTS:
        if (payload != nullptr)
            AddInteractionPoints(*static_cast<const DravonChildInteractionRecord*>(payload));
        break;
    case DRAVON_EVENT_ONSTARTAI:
    case DRAVON_EVENT_JOINSHELTER:
        WriteBlackboard();
        break;
    case DRAVON_EVENT_DAYBEGIN:
        OnDayBegin();
        break;
    case DRAVON_EVENT_GETCHILDINTERACTIONPOINTS:
        if (auto* query = static_cast<DravonChildInteractionPointsQuery*>(payload);
            query != nullptr && query->Candidate != nullptr)
        {
            // Without an entry for the candidate, Points keeps whatever the sender put there, so
            // the sender has to initialise it.
            if (const DravonChildProtectorCandidateEntry* entry = FindCandidate(query->Candidate->GetGUID()))
                query->Points = entry->m_points;
        }
        break;
    case DRAVON_EVENT_WASEVERPROTECTOR:
        if (auto* query = static_cast<DravonWasEverProtectorQuery*>(payload))
        {
            // Cleared first, so an old value in the query cannot pass for an answer. The history
            // includes the current protector: after A and then B, asking for either gives true.
            query->wasProtector = false;
            for (const SimpleGUID& protector : m_protectorsHistory)
                query->wasProtector = query->wasProtector || protector == query->characterGUID;
        }
        break;
    case DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING:
        if (auto* query = static_cast<DravonTaughtToCraftQuery*>(payload))
            query->Taught = IsTaughtToCraft(query->ItemName);
        break;
    case DRAVON_EVENT_TEACHCRAFTING:
        if (payload != nullptr)
            TeachCrafting(*static_cast<const NameString*>(payload));
        break;
    case DRAVON_EVENT_FIRSTDAYSPAWN:
        OnFirstDaySpawn();
        break;
    case DRAVON_EVENT_NEWSCENEPLAY:
        OnNewScenePlay();
        break;
    case DRAVON_EVENT_NOTIFYINTERACTION:
        // Only raises the flag; OnNewScenePlay reads it to count days without play and then lowers
        // it again. Several interactions in one scene count the same as one.
        m_playedPreviousDay = true;
        break;
    case DRAVON_EVENT_CRAFTINGCOMPLETE:
        // A null payload is passed on deliberately, since the craft still counts towards the
        // totals.
        OnCraftingComplete(static_cast<const DravonItemElementConfig*>(payload));
        break;
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        // Judges the period that the updates have watched: one bad morale reading in WatchMorale
        // clears m_goodMorale, and this call sets it again for the next period.
        OnEndDayOrNight();
        break;
    case DRAVON_EVENT_UPDATE:
        WatchMorale();
        break;
    default:
        // DRAVON_EVENT_ONAFTERALLINIT is heard and needs nothing.
        break;
    }
}
