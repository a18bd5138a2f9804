// The child's protector: the first one, the loss check, mourning and the
// choice of a new one, interaction points and the protector query.
#include "game/characters/DravonChildComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonChildInteractionRecord.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"

#include <algorithm>
#include <cstring>

namespace ChildComponentProtection
{
constexpr const char* kBondAchievement = "BOND_FOR_LIFE";
constexpr u32 kTemplateNameCapacity = 260;
// The diary entry types that tell of a protector's loss.
constexpr u32 kDwellerDiedType = 4;
constexpr u32 kStoryDwellerDiedType = 46;
// This type and the next tell of a loss only under a further condition: a trauma by its name in
// the list below, an angry dweller by its run-away flag.
constexpr u32 kTraumaType = 17;
constexpr u32 kDwellerAngryType = 34;
// Trauma effects after which the dweller is no longer there for the child.
constexpr const char* kLossTraumaNames[] = {"Suicide", "LeftShelter", "LeftAndRobbedShelter", "ChildLeft",
                                            "ProtectorLeft"};
// How far back the loss check looks: from this many days ago.
constexpr u32 kLossLookBackDays = 2;

// The comparison is exact, including upper and lower case, and an entity without a template
// matches nothing.
bool TemplateFullNameEquals(const Entity& entity, const NameString& fullName)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr)
        return false;
    char name[kTemplateNameCapacity];
    entityTemplate->GetFullName(name, sizeof(name), false);
    return std::strcmp(name, fullName.c_str()) == 0;
}

// Null for a null GUID and for an entity that is not a game entity, so callers have to allow for a
// protector who is known but cannot be reached.
DravonGameEntity* FindGameEntity(const SimpleGUID& guid)
{
    if (guid.IsNull())
        return nullptr;
    return dynamic_cast<DravonGameEntity*>(GetEntityManager().FindEntityByGUID(guid));
}

// Whether `entry` tells that its dweller is lost to a child.
bool TellsOfLoss(const DravonDiaryEntry& entry)
{
    const u32 type = entry.GetEntryType();
    if (type == kDwellerDiedType || type == kStoryDwellerDiedType)
        return true;
    if (type == kTraumaType)
    {
        const char* name = entry.GetEventID();
        if (name == nullptr)
            return false;
        // Compares the text and not the pointers, because the event name comes from the diary
        // entry and not from this table.
        return std::any_of(std::begin(kLossTraumaNames), std::end(kLossTraumaNames),
                           [name](const char* loss) { return std::strcmp(name, loss) == 0; });
    }
    if (type == kDwellerAngryType)
    {
        const auto* angry = dynamic_cast<const DravonDiaryEntryDwellerAngry*>(&entry);
        return angry != nullptr && angry->m_runAway;
    }
    return false;
}

// Whether the diary tells that the dweller of `guid` is lost for good: a
// candidate who died or left is never chosen as a new protector.
bool IsKnownLost(const SimpleGUID& guid)
{
    // Searches the whole diary with no day limit, unlike CheckProtectorLost: a dweller who left
    // ten days ago is still ruled out.
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
    {
        if (entry != nullptr && entry->m_dwellerGuid == guid && TellsOfLoss(*entry))
            return true;
    }
    return false;
}

const DravonChildInteractionData* FindInteraction(const NameString& name)
{
    for (const DravonChildInteractionData& interaction : GetDravonEmotionalInfluenceConfig().m_interactions)
    {
        if (interaction.m_interactionName == name)
            return &interaction;
    }
    return nullptr;
}
} // namespace ChildComponentProtection

void DravonChildComponent::OnDayBegin()
{
    // Runs before the loss check, so a first protector taken just now is already covered by it on
    // the same day begin.
    FindInitialProtector();
    if (m_daysSinceParentDeath < 0)
    {
        // A loss found here sets the clock to 0, and the counting branch is not entered until the
        // next day begin. With m_daysToNewProtector at 2, a loss found on day 5 gives 1 on day 6
        // and 2 on day 7, when the first choice is tried.
        if (!m_currentProtector.IsNull())
            CheckProtectorLost();
    }
    else
    {
        ++m_daysSinceParentDeath;
        if (m_currentProtector.IsNull() &&
            m_daysSinceParentDeath >= GetDravonEmotionalInfluenceConfig().m_daysToNewProtector)
        {
            // The choice below may fail for days on end; this flag keeps the end of mourning from
            // being logged again at each attempt.
            if (m_inMourning)
            {
                m_inMourning = false;
                DravonPersonalInfo child;
                if (DravonGameEntity* entity = GetEntity())
                    entity->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &child, false);
                // CheckProtectorLost clears the current protector but leaves the history alone, so
                // its last element is the one who was lost.
                const DravonPersonalInfo* lost =
                    m_protectorsHistory.IsEmpty() ? nullptr
                                                  : GetDravonDiary().FindCharacterRecordByGUID(
                                                        m_protectorsHistory[m_protectorsHistory.Size() - 1]);
                // Without a record of the lost protector the entry is about
                // an unnamed character, still telling the mourning ended.
                GetDravonDiary().LogEndOfMourning(lost != nullptr ? *lost : DravonPersonalInfo(),
                                                  child.m_name, 0);
            }
            // The clock goes back to -1 only on success. Otherwise it keeps rising, stays past the
            // limit, and the next day begin tries again.
            if (ChooseNewProtector())
                m_daysSinceParentDeath = -1;
        }
    }
    WriteBlackboard();
}

void DravonChildComponent::FindInitialProtector()
{
    if (m_initialParentFound)
        return;
    // Set before the search and saved with the child, so there is one attempt only: a missing
    // scene or no matching dweller uses it up as well.
    m_initialParentFound = true;
    const NameString& templateName = Settings().m_initialProtectorTemplateName;
    DravonScene* scene = GetRunningDravonScene();
    if (templateName.IsEmpty() || scene == nullptr)
        return;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller != nullptr && ChildComponentProtection::TemplateFullNameEquals(*dweller, templateName))
        {
            BecomeProtected(dweller->GetGUID(), dweller);
            return;
        }
    }
}

bool DravonChildComponent::CheckProtectorLost()
{
    using namespace ChildComponentProtection;
    if (m_currentProtector.IsNull())
        return false;
    // The look-back day stops at day 0: the first days of a run look over
    // the whole diary instead of wrapping round to a day that never comes.
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    // Day 5 looks back to day 3, while days 1 and 2 give 0; the subtraction is unsigned and must
    // not go below zero.
    const u32 fromDay = today > kLossLookBackDays ? today - kLossLookBackDays : 0;
    const u32 fromHour = std::min<u32>(GetDravonMainParams().m_dayEndHour, 24u);
    DynarraySafe<const DravonDiaryEntry*> entries;
    GetDravonDiary().GetEntriesSince(fromDay, DravonTime(fromHour, 0), entries, 0, true, true);
    const bool lost = std::any_of(entries.begin(), entries.end(),
                                  [this](const DravonDiaryEntry* entry) {
                                      // Only entries about the current protector count; the death
                                      // of another dweller does not start mourning.
                                      return entry != nullptr && entry->m_dwellerGuid == m_currentProtector &&
                                             TellsOfLoss(*entry);
                                  });
    if (!lost)
        return false;
    // The lost protector stays in the history, where his name can still be found. The clock has to
    // be 0 before the blackboard is written, or the AI would go on reading -1.
    m_currentProtector = SimpleGUID();
    m_daysSinceParentDeath = 0;
    WriteBlackboard();
    GameConsole::PrintMessage(0, 0, "CHILD: LOST PROTECTOR");
    m_inMourning = true;
    return true;
}

bool DravonChildComponent::ChooseNewProtector()
{
    const float threshold = Settings().m_protectorInteractionPointsThreshold;
    const DravonChildProtectorCandidateEntry* best = nullptr;
    for (const DravonChildProtectorCandidateEntry& candidate : m_candidates)
    {
        // The strict comparison keeps the earliest of equals, and the diary search comes last so
        // that it runs only for a candidate who would take the lead. With a threshold of 10 and
        // the points A 12, B 15 (lost), C 15, D 15, the choice is C.
        if (candidate.m_points >= threshold && (best == nullptr || candidate.m_points > best->m_points) &&
            !ChildComponentProtection::IsKnownLost(candidate.m_dwellerGUID))
            best = &candidate;
    }
    if (best == nullptr)
        return false;
    // Copied out because `best` points into m_candidates, and BecomeProtected sends an event whose
    // listeners might add a candidate and move the array.
    const SimpleGUID chosen = best->m_dwellerGUID;
    // The entity may be null when the dweller is not present; he still becomes the protector, but
    // no DRAVON_EVENT_SETCHILD is sent.
    BecomeProtected(chosen, ChildComponentProtection::FindGameEntity(chosen));
    GetDravonAchievementList().Unlock(ChildComponentProtection::kBondAchievement);
    return true;
}

DravonChildProtectorCandidateEntry* DravonChildComponent::FindCandidate(const SimpleGUID& dwellerGUID)
{
    for (DravonChildProtectorCandidateEntry& candidate : m_candidates)
    {
        if (candidate.m_dwellerGUID == dwellerGUID)
            return &candidate;
    }
    return nullptr;
}

void DravonChildComponent::AddInteractionPoints(const DravonChildInteractionRecord& record)
{
    DravonGameEntity* adult = record.Adult;
    if (adult == nullptr)
        return;
    const SimpleGUID adultGUID = adult->GetGUID();
    if (FindCandidate(adultGUID) == nullptr)
    {
        // The entry is made before the interaction is looked up, so an adult with an unknown
        // interaction is listed with 0 points.
        DravonChildProtectorCandidateEntry& added = m_candidates[m_candidates.Grow(1, true)];
        added.m_dwellerGUID = adultGUID;
        added.m_points = 0.0f;
    }
    const DravonChildInteractionData* interaction =
        ChildComponentProtection::FindInteraction(record.InteractionName);
    if (interaction == nullptr)
        return;
    // An adult without a protector component answers nothing: he earns the
    // table's points as they stand.
    float multiplier = 1.0f;
    // The multiplier is both payload and answer: a listener overwrites the 1.0 in place.
    adult->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTORDATA, &multiplier, false);
    // The adult's listeners may not touch the child, but the entry is
    // looked up again rather than kept across the dispatch.
    DravonChildProtectorCandidateEntry* candidate = FindCandidate(adultGUID);
    if (candidate == nullptr)
        return;
    // With 5 points so far, a multiplier of 1.5 and an interaction worth 4, the candidate reaches
    // 11.
    candidate->m_points += multiplier * interaction->m_interactionPoints;
    GameConsole::PrintMessage(0, 0, "CHILD: NEW POINTS: %f", static_cast<double>(candidate->m_points));
    // Points are kept in any case, but they make a protector at once only for a child who has none
    // and is not waiting out a loss. While the clock is at 0 or more, the choice is left to
    // OnDayBegin.
    if (!m_currentProtector.IsNull() || m_daysSinceParentDeath >= 0 ||
        candidate->m_points < Settings().m_protectorInteractionPointsThreshold)
        return;
    m_daysSinceParentDeath = -1;
    BecomeProtected(adultGUID, adult);
    WriteBlackboard();
    GetDravonAchievementList().Unlock(ChildComponentProtection::kBondAchievement);
}

void DravonChildComponent::AnswerProtectorQuery(DravonChildProtectorQuery& query) const
{
    // Null when there is no protector or his entity cannot be found; the fields below can still be
    // filled from the diary in the second case.
    query.protector = ChildComponentProtection::FindGameEntity(m_currentProtector);
    SimpleGUID guid = m_currentProtector;
    if (guid.IsNull())
    {
        if (m_protectorsHistory.IsEmpty())
            return;
        // After a loss, the name and sex given are those of the last protector.
        guid = m_protectorsHistory[m_protectorsHistory.Size() - 1];
    }
    const DravonPersonalInfo* record = GetDravonDiary().FindCharacterRecordByGUID(guid);
    // Without a diary record only `protector` has been written; the other fields keep the sender's
    // values.
    if (record == nullptr)
        return;
    query.isFemale = !record->m_isMale;
    record->AppendDisplayName(query.protectorName);
    query.localizedProtectorName = record->m_localizedProtectorName;
    // The current GUID and not the one looked up: after a loss it is null beside the last
    // protector's name, which lets the sender tell the two cases apart.
    query.protectorGuid = m_currentProtector;
}
