/*
 * Keeps the visits of a run in one global object and answers questions about those now active. The
 * records in m_visits own their entries through m_visit, and m_looseEntries owns entries kept
 * outside the records; the active and pending lists and m_postponedVisit only point at entries.
 * The queries walk m_activeVisits and must allow for null slots, which stay there until
 * DropNullActiveVisits removes them.
 */
#include "game/story/visits/DravonVisitsSystem.h"

#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

static const RTTIRegistration<DravonVisitsSystem> s_visitsSystemRegistration;

namespace
{
DravonVisitsSystem g_visitsSystem;
} // namespace

DravonVisitsSystem& GetDravonVisitsSystem()
{
    return g_visitsSystem;
}

void DravonVisitsSystem::RegisterRTTI(RTTIClassBuilder<DravonVisitsSystem>& builder)
{
    using S = DravonVisitsSystem;
    builder.SetVersion(kClassVersion);
    // VisitTypes is the only property of version 2; the others date from version 1. The
    // polymorphic lists name a base class because their elements may be of derived kinds.
    builder.AddPolyPointerArray("VisitTypes", &S::m_visitTypes, nullptr, DravonVisitTypeInfo::kRTTIClassName)
        .SinceVersion(2);
    builder.Add("Visits", &S::m_visits).SinceVersion(1);
    builder.AddPolyPointerArray("ActiveVisits", &S::m_activeVisits, nullptr, DravonVisitEntry::kRTTIClassName)
        .SinceVersion(1);
    builder
        .AddPolyPointerArray("PendingStoryVisits", &S::m_pendingStoryVisits, nullptr,
                             DravonVisitEntry::kRTTIClassName)
        .SinceVersion(1);
    builder.Add("FixedTimeVisits", &S::m_fixedTimeVisits).SinceVersion(1);
    builder.AddPolyPointer("PostponedVisit", &S::m_postponedVisit, DravonVisitEntry::kRTTIClassName)
        .SinceVersion(1);
    builder.Add("VisitTypesDailyPoints", &S::m_visitTypesDailyPoints).SinceVersion(1);
    builder.Add("DaysSinceLastVisit", &S::m_daysSinceLastVisit).SinceVersion(1);
    builder.Add("LastHelperDay", &S::m_lastHelperDay).SinceVersion(1);
    builder.Add("WasNewVisit", &S::m_wasNewVisit).SinceVersion(1);
}

namespace DravonVisitsSystemOwnership
{
// Clear's work, without recording the call: destructors (the global's runs
// at exit, after the call list may be gone) use it too.
static void ReleaseRun(DravonVisitsSystem& system)
{
    // The lists that only point at entries let go first, so that none of them holds a deleted
    // entry while the owners below delete theirs.
    system.m_activeVisits.Free();
    system.m_pendingStoryVisits.Free();
    system.m_fixedTimeVisits.Free();
    system.m_postponedVisit = nullptr;
    for (DravonVisit& visit : system.m_visits)
    {
        delete visit.m_visit;
        visit.m_visit = nullptr;
    }
    system.m_visits.Free();
    // An entry must not be both here and in a record of m_visits, or it would be deleted twice.
    for (DravonVisitEntry* entry : system.m_looseEntries)
        delete entry;
    system.m_looseEntries.Free();
    system.m_visitTypesDailyPoints.Free();
}
} // namespace DravonVisitsSystemOwnership

DravonVisitsSystem::~DravonVisitsSystem()
{
    DravonVisitsSystemOwnership::ReleaseRun(*this);
    // Clear leaves the visit types in place, so the destructor has to delete them itself after the
    // run's entries are gone.
    for (DravonVisitTypeInfo* type : m_visitTypes)
        delete type;
    m_visitTypes.Free();
}

void DravonVisitsSystem::Clear()
{
    RecordGameSystemCall("DravonVisitsSystem::Clear");
    DravonVisitsSystemOwnership::ReleaseRun(*this);
}

i32 DravonVisitsSystem::FindRecordHolding(const DravonVisitEntry* entry) const
{
    // A record can have a null m_visit, so without this check a search for null could return such
    // a record. Entries are compared by address, not by name.
    if (entry == nullptr)
        return -1;
    for (i32 i = 0; i < m_visits.Size(); ++i)
    {
        if (m_visits[i].m_visit == entry)
            return i;
    }
    return -1;
}

void DravonVisitsSystem::DeleteVisitRecord(i32 index)
{
    // Ignoring a bad index lets the -1 of FindRecordHolding be passed straight in.
    if (index < 0 || index >= m_visits.Size())
        return;
    // Only the record lets go of the entry here. Pointers to it in the active or pending lists or
    // in a story follow-up are not touched, so the caller must see to them. Indices taken before
    // the call may name other records afterwards.
    delete m_visits[index].m_visit;
    m_visits[index].m_visit = nullptr;
    m_visits.RemoveAt(index);
}

void DravonVisitsSystem::DropNullActiveVisits()
{
    // With null, A, null the loop removes slot 2, keeps A and removes slot 0; counting down means
    // no slot is skipped.
    for (i32 i = m_activeVisits.Size() - 1; i >= 0; --i)
    {
        if (m_activeVisits[i] == nullptr)
            m_activeVisits.RemoveAt(i);
    }
}

DravonVisitEntry* DravonVisitsSystem::FindUnusedVisitEntry(const NameString& name) const
{
    for (const DravonVisit& visit : m_visits)
    {
        // Used records are passed over, so of several records with one name the first unused one
        // is found. The name of each candidate is printed up to and including the match.
        if (visit.m_isUsed || visit.m_visit == nullptr)
            continue;
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", visit.m_visit->m_name.c_str());
        if (visit.m_visit->m_name == name)
            return visit.m_visit;
    }
    return nullptr;
}

// ---- Queries ----

i32 DravonVisitsSystem::GetDwellersAwayCount() const
{
    RecordGameSystemCall("DravonVisitsSystem::GetDwellersAwayCount");
    // The daily points of joining visits use this sum, so a dweller who is away with a visitor
    // still counts as one of the shelter's.
    i32 count = 0;
    for (const DravonVisitEntry* entry : m_activeVisits)
    {
        if (entry != nullptr)
            count += entry->GetHeldCharacterCount();
    }
    return count;
}

bool DravonVisitsSystem::IsCharacterHeldByVisit(const SimpleGUID& guid) const
{
    // Only active visits are asked; an entry that is merely pending or waiting in its record does
    // not count as holding anyone.
    for (const DravonVisitEntry* entry : m_activeVisits)
    {
        if (entry != nullptr && entry->HoldsCharacter(guid))
            return true;
    }
    return false;
}

bool DravonVisitsSystem::HasVisitorsToCome() const
{
    for (const DravonVisitEntry* entry : m_activeVisits)
    {
        // A visit counts until it leaves kSpawned; one that has begun or finished no longer does.
        if (entry != nullptr &&
            (entry->m_state == DravonVisitEntry::kScheduled || entry->m_state == DravonVisitEntry::kSpawned))
            return true;
    }
    return false;
}

float DravonVisitsSystem::GetPendingFixedSpawnHour() const
{
    for (const DravonVisitEntry* entry : m_activeVisits)
    {
        // The first match in list order wins, not the earliest hour: fixed hours of 18 and then 9
        // give 18. Once its visitors have spawned, an entry is no longer considered, and -1 means
        // that none is waiting.
        if (entry != nullptr && entry->m_state == DravonVisitEntry::kScheduled && entry->m_fixedSpawnHour > 0)
            return static_cast<float>(entry->m_fixedSpawnHour);
    }
    return -1.0f;
}

void DravonVisitsSystem::ReturnHeldCharacters()
{
    RecordGameSystemCall("DravonVisitsSystem::ReturnHeldCharacters");
    // The entries stay in the list afterwards; this only asks each of them to give back the
    // character it holds.
    for (DravonVisitEntry* entry : m_activeVisits)
    {
        if (entry != nullptr)
            entry->ReturnHeldCharacter();
    }
}
