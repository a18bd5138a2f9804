/*
 * Decides whether a visit may come, moves it through the day and closes it when the guests have to
 * go. Update takes m_state from kScheduled to kSpawned by the clock, and from kBegun to kFinished
 * once no spawned visitor is left; the step into kBegun is not taken in these methods. Leave
 * closes what is still open and sets m_retry where the visit may come again. Update and Leave
 * share m_spawnedVisitors, which SpawnVisitors fills.
 */
#include "game/flow/DravonCurrentDateTime.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"

#include <cstring>
#include <utility>

namespace DravonVisitEntryDay
{
constexpr const char* kLeaveShelterTag = "LeaveShelter";
constexpr const char* kGuestTag = "Guest";
// Diary entry types that tell of a child's leaving or death.
constexpr u32 kTraumaEntryType = 17;
constexpr u32 kDwellerDiedEntryType = 4;
constexpr u32 kStoryDwellerDiedEntryType = 46;

// The game clock's time of day in hours.
float ClockHours()
{
    const DravonTime& time = GetDravonCurrentDateTime().m_time;
    // Minutes become a fraction of an hour, so 14:45 gives 14.75 and a limit of 15 is met from
    // 15:00 on.
    return static_cast<float>(time.m_hours) + static_cast<float>(time.m_minutes) / 60.0f;
}

bool IsAnyChildAlive()
{
    const DravonScene* scene = GetRunningDravonScene();
    // Without a running scene no child counts as alive, so kOnlyWhenChildPresent fails and
    // kOnlyWhenChildNotPresent passes.
    return scene != nullptr && scene->IsAnyChildAlive();
}

bool EventIs(const DravonDiaryEntry& entry, const char* name)
{
    const char* id = entry.GetEventID();
    return id != nullptr && std::strcmp(id, name) == 0;
}

// Whether the diary shows that a child was ever in the shelter: a child
// who left, or a dweller who left or died and is a child in the diary's
// character records.
bool DiaryShowsChildEverPresent()
{
    const DravonDiary& diary = GetDravonDiary();
    DynarraySafe<const DravonDiaryEntry*> entries;
    diary.GetEntriesOfType(entries, kTraumaEntryType);
    for (const DravonDiaryEntry* entry : entries)
    {
        if (entry == nullptr)
            continue;
        if (EventIs(*entry, "ChildLeft"))
            return true;
        // These two events can also tell of adults, so they count only when the name belongs to a
        // kid; "ChildLeft" needs no such check.
        if ((EventIs(*entry, "LeftShelter") || EventIs(*entry, "LeftAndRobbedShelter")) &&
            entry->IsKidByName(entry->m_dwellerName))
            return true;
    }
    for (const u32 type : {kDwellerDiedEntryType, kStoryDwellerDiedEntryType})
    {
        // The array still holds the entries of the type handled before, so it is emptied to keep
        // each pass to its own type.
        entries.Clear();
        diary.GetEntriesOfType(entries, type);
        for (const DravonDiaryEntry* entry : entries)
        {
            if (entry != nullptr && entry->IsKidByName(entry->m_dwellerName))
                return true;
        }
    }
    return false;
}
} // namespace DravonVisitEntryDay

bool DravonVisitEntry::IsAvailable() const
{
    namespace D = DravonVisitEntryDay;
    // A story follow-up comes only as the follow-up an answer chose.
    if (m_storyEnabled && !m_initialVisit)
        return false;
    switch (m_childDependency)
    {
    case kChildNone:
        return true;
    case kOnlyWhenChildPresent:
        return D::IsAnyChildAlive();
    case kOnlyWhenChildNotPresent:
        return !D::IsAnyChildAlive();
    case kOnlyWhenChildNeverPresent:
        // The diary search finds only children who left or died, so a child living in the shelter
        // now has to be ruled out separately. That check also comes first because it spares the
        // search.
        return !D::IsAnyChildAlive() && !D::DiaryShowsChildEverPresent();
    default:
        return true;
    }
}

void DravonVisitEntry::Update()
{
    namespace D = DravonVisitEntryDay;
    const float hours = D::ClockHours();
    if (m_state == kScheduled)
    {
        // A negative m_fixedSpawnHour leaves the hour to the visits system; with 9 the visitors
        // appear at the first update at or after 9:00.
        const float spawnHour = m_fixedSpawnHour >= 0 ? static_cast<float>(m_fixedSpawnHour)
                                                      : GetDravonVisitsSystem().GetTodaySpawnHour();
        if (hours >= spawnHour)
        {
            // The state changes before the spawning, so whatever the spawn events reach already
            // sees kSpawned. Even if no template yields a visitor, the next update does not spawn
            // again.
            m_state = kSpawned;
            SpawnVisitors();
        }
        return;
    }
    // Reached in every state but kScheduled, and again on each update after the exit hour. The
    // visitors are only tagged here; Leave reads the tag later.
    if (m_fixedExitHour >= 0 && hours >= static_cast<float>(m_fixedExitHour))
    {
        const NameString leaveTag(D::kLeaveShelterTag);
        for (const SafePointer<DravonGameEntity>& visitor : m_spawnedVisitors)
        {
            if (DravonGameEntity* entity = visitor.Get())
                entity->AddTag(leaveTag);
        }
    }
    // A visit still in kSpawned stays open even if its visitors vanish; Leave then logs it as
    // ignored.
    if (m_state != kBegun)
        return;
    // One visitor that still exists keeps the visit open. An empty list falls through and ends it.
    for (const SafePointer<DravonGameEntity>& visitor : m_spawnedVisitors)
    {
        if (visitor.Get() != nullptr)
            return;
    }
    HideVisitNotification();
    LogVisitor(CanHelp() ? kOutcomeFailed : kOutcomeCantMakeIt, nullptr, GetName());
    m_state = kFinished;
    UpdateHeritageContainers();
}

void DravonVisitEntry::Leave()
{
    namespace D = DravonVisitEntryDay;
    if (DravonScene* scene = GetRunningDravonScene())
    {
        DropVanishedVisitors();
        // Taken out first: removing a guest empties its slot.
        DynarraySafe<SafePointer<DravonGameEntity>> visitors(std::move(m_spawnedVisitors));
        // Emptied explicitly, so that nothing depends on the state in which the move leaves the
        // list.
        m_spawnedVisitors.Clear();
        for (const SafePointer<DravonGameEntity>& slot : visitors)
        {
            DravonGameEntity* visitor = slot.Get();
            if (visitor == nullptr)
                continue;
            // A guest already told to leave finishes the visit, so the switch below neither logs
            // an outcome nor sets m_retry. A visit in kCharacterAway keeps its state, because it
            // still has a character to bring back.
            if (visitor->HasTag(D::kLeaveShelterTag) && m_state != kCharacterAway)
                m_state = kFinished;
            // Entities without the guest tag stay in the scene, though the visit no longer tracks
            // them.
            if (visitor->HasTag(D::kGuestTag))
                scene->RemoveEntityNow(visitor);
        }
    }
    // Runs without a scene too. A visit that never spawned is retried without a diary entry, an
    // unanswered one is logged as ignored and retried, and a begun one is retried only when
    // m_isImportant is set. Other states stay as they are.
    switch (m_state)
    {
    case kScheduled:
        m_retry = true;
        m_state = kFinished;
        break;
    case kSpawned:
        LogVisitor(kOutcomeIgnored, nullptr, NameString());
        m_retry = true;
        m_state = kFinished;
        break;
    case kBegun:
        LogVisitor(CanHelp() ? kOutcomeFailed : kOutcomeCantMakeIt, nullptr, GetName());
        if (m_isImportant)
            m_retry = true;
        m_state = kFinished;
        break;
    default:
        break;
    }
}
