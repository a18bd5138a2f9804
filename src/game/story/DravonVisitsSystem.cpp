/*
 * Keeps the run's single visits object with its lists of dwellers away, active visits and unused
 * visits. StartActiveVisit adds a visit in a given state, BeginVisit later prunes that list and
 * moves waiting visits to begun, and Clear empties all three lists. Many of the other operations
 * only log their call.
 */
#include "game/story/DravonVisitsSystem.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/visits/DravonVisitEntry.h"

namespace
{
// Static constructors in other source files must not use this object, since the order between
// files is not fixed.
DravonVisitsSystem g_visitsSystem;
} // namespace

DravonVisitsSystem& GetDravonVisitsSystem()
{
    return g_visitsSystem;
}

void DravonVisitsSystem::Clear()
{
    RecordGameSystemCall("DravonVisitsSystem::Clear");
    SetTodaysVisit(false, 0, false);
    m_dwellersAway.Clear();
    m_activeVisits.Clear();
    // The entries are not owned, so only the list goes and the visits themselves stay.
    m_unusedVisits.Free();
}

DravonVisitEntry* DravonVisitsSystem::FindUnusedVisitEntry(const NameString& name) const
{
    for (DravonVisitEntry* visit : m_unusedVisits)
    {
        if (visit != nullptr && visit->m_name == name)
            return visit;
    }
    return nullptr;
}

bool DravonVisitsSystem::IsDwellerAwayOnVisit(const SimpleGUID& guid) const
{
    return !guid.IsNull() && m_dwellersAway.Find(guid) >= 0;
}

void DravonVisitsSystem::SetDwellerAwayOnVisit(const SimpleGUID& guid, bool away)
{
    if (guid.IsNull())
        return;
    // Searching first keeps a GUID in the list at most once, so marking twice changes nothing and
    // one removal is enough to unmark.
    const i32 index = m_dwellersAway.Find(guid);
    if (away && index < 0)
        m_dwellersAway.Add(guid);
    else if (!away && index >= 0)
        m_dwellersAway.RemoveAt(index);
}

void DravonVisitsSystem::Init(const DravonVisitsSystemConfig& config)
{
    (void)config;
    RecordGameSystemCall("DravonVisitsSystem::Init");
}

void DravonVisitsSystem::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonVisitsSystem::SaveToGameBuffer");
    // Drops whatever the caller's buffer held; the empty result is the one form LoadFromGameBuffer
    // accepts.
    buffer.Free();
}

bool DravonVisitsSystem::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonVisitsSystem::LoadFromGameBuffer");
    (void)data;
    // Nothing is kept, so only the empty form reads whole.
    return size == 0;
}

i32 DravonVisitsSystem::GetDwellersAwayCount() const
{
    RecordGameSystemCall("DravonVisitsSystem::GetDwellersAwayCount");
    return 0;
}

void DravonVisitsSystem::OnGameFinished()
{
    RecordGameSystemCall("DravonVisitsSystem::OnGameFinished");
}

// ---- Morning ----

void DravonVisitsSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonVisitsSystem::OnDayBegin");
}

void DravonVisitsSystem::OnFirstDay()
{
    RecordGameSystemCall("DravonVisitsSystem::OnFirstDay");
}

// ---- Visits under way ----

i32 DravonVisitsSystem::StartActiveVisit(DravonGameEntity* const* visitors, i32 count, i32 state)
{
    const i32 index = m_activeVisits.Grow(1, true);
    if (index < 0)
        return -1;
    DravonActiveVisit& visit = m_activeVisits[index];
    visit.state = state;
    // A null array or a count of 0 still adds a visit, but one without visitors, which the next
    // BeginVisit drops.
    for (i32 i = 0; visitors != nullptr && i < count; ++i)
        visit.visitors.Add(SafePointer<DravonGameEntity>(visitors[i]));
    return index;
}

void DravonVisitsSystem::OnDialogueFinished(DravonGameEntity* npc, DravonGameEntity* dweller)
{
    (void)npc;
    (void)dweller;
    RecordGameSystemCall("DravonVisitsSystem::OnDialogueFinished");
}

void DravonVisitsSystem::BeginVisit(DravonGameEntity* entity)
{
    RecordGameSystemCall("DravonVisitsSystem::BeginVisit");
    // Runs backwards so that a removal cannot disturb the indices still to be checked. Removals
    // can shift later visits, so an index from StartActiveVisit is not lasting.
    for (i32 i = m_activeVisits.Size() - 1; i >= 0; --i)
    {
        bool anyoneLeft = false;
        for (const SafePointer<DravonGameEntity>& visitor : m_activeVisits[i].visitors)
            anyoneLeft = anyoneLeft || visitor.Get() != nullptr;
        if (!anyoneLeft)
            m_activeVisits.RemoveAt(i);
    }
    // Placed after the pruning, so a null entity still clears out dead visits.
    if (entity == nullptr)
        return;
    for (DravonActiveVisit& visit : m_activeVisits)
    {
        if (visit.state != DravonActiveVisit::kWaitingForBegin)
            continue;
        for (const SafePointer<DravonGameEntity>& visitor : visit.visitors)
        {
            if (visitor.Get() == entity)
            {
                visit.state = DravonActiveVisit::kBegun;
                // Leaves only the visitor loop; the outer loop goes on, as the entity may be
                // listed in several waiting visits.
                break;
            }
        }
    }
    static const NameString s_waitingForBegin("VisitWaitingForBegin");
    // The tag is removed even when no waiting visit listed the entity.
    entity->RemoveTag(s_waitingForBegin);
}
