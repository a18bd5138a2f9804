// Joint room-by-room searches and the running scene's list of them.
#include "game/shelter/DravonSearchGroup.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"

#include <atomic>
#include <cstring>
#include <new>

namespace SearchGroupIds
{
// Group ids run on across scenes for the whole program. They start at 1:
// a character's "LevelData" is made all zero, and a search state never
// written must name no group.
std::atomic<i32> s_nextId{1};
}

// Lays the rows of all levels end to end in one byte array. Either the whole table exists or both
// index arrays are empty; FindFlag relies on that.
DravonSearchGroup::DravonSearchGroup(i32 id, const Vector& origin, const DravonScene& scene)
    : m_id(id), m_origin(origin)
{
    const u32 levels = scene.GetLevelCount();
    i32 total = 0;
    if (m_roomCounts.SetSize(static_cast<i32>(levels)) && m_rowStarts.SetSize(static_cast<i32>(levels)))
    {
        for (u32 level = 0; level < levels; ++level)
        {
            const i32 rooms = scene.GetLevelFloorAreaCount(level);
            m_roomCounts[static_cast<i32>(level)] = rooms > 0 ? rooms : 0;
            m_rowStarts[static_cast<i32>(level)] = total;
            // The 1 is the level's own flag, ahead of its rooms. Levels with 3 and 2 rooms start
            // at 0 and 4 and give a total of 7.
            total += 1 + m_roomCounts[static_cast<i32>(level)];
        }
        m_flags.reset(new (std::nothrow) u8[static_cast<size_t>(total) + 1]);
    }
    // Still null when an index array could not be sized or the allocation failed.
    if (!m_flags)
    {
        // Without a table every room counts as searched: the search ends.
        m_roomCounts.Clear();
        // With no levels listed, FindFlag's range check fails before it can index the null table.
        m_rowStarts.Clear();
        return;
    }
    std::memset(m_flags.get(), 0, static_cast<size_t>(total) + 1);
}

u8* DravonSearchGroup::FindFlag(i32 level, i32 slot) const
{
    // The upper bound is inclusive because slot 0 is the level flag and rooms take slots 1 to the
    // count. With rows of 3 and 2 rooms, room 1 of level 1 is slot 2, byte 4 + 2 = 6.
    if (level >= 0 && level < m_roomCounts.Size() && slot >= 0 && slot <= m_roomCounts[level])
        return &m_flags[static_cast<size_t>(m_rowStarts[level] + slot)];
    if (!m_loggedOutside)
    {
        m_loggedOutside = true;
        // The slot is turned back into a room number, so a query for the level flag is logged as
        // room -1.
        GameConsole::PrintWarningMessage(0,
                                         "[WARNING] [DravonSearchGroup] search group %d: level %d room %d lies "
                                         "outside the scene's levels and rooms; counted as searched",
                                         m_id, level, slot - 1);
    }
    return nullptr;
}

bool DravonSearchGroup::IsLevelExhausted(i32 level) const
{
    const u8* flag = FindFlag(level, 0);
    return flag == nullptr || *flag != 0;
}

void DravonSearchGroup::MarkLevelExhausted(i32 level)
{
    if (u8* flag = FindFlag(level, 0))
        *flag = 1;
}

bool DravonSearchGroup::IsRoomSearched(i32 level, i32 room) const
{
    const u8* flag = FindFlag(level, room + 1);
    return flag == nullptr || *flag != 0;
}

void DravonSearchGroup::MarkRoomSearched(i32 level, i32 room)
{
    if (u8* flag = FindFlag(level, room + 1))
        *flag = 1;
}

void DravonSearchGroup::AddSearcher(DravonGameEntity* agent)
{
    m_searchers.Add(SafePointer<DravonGameEntity>(agent));
    if (!HasJoined(agent))
        m_joined.Add(SafePointer<DravonGameEntity>(agent));
}

void DravonSearchGroup::RemoveSearcher(const DravonGameEntity* agent)
{
    // From the end, since a removal moves the entries behind it.
    for (i32 i = m_searchers.Size() - 1; i >= 0; --i)
    {
        const DravonGameEntity* searcher = m_searchers[i].Get();
        if (searcher == agent || searcher == nullptr)
            m_searchers.RemoveAt(i);
    }
}

bool DravonSearchGroup::HasSearchers() const
{
    for (const SafePointer<DravonGameEntity>& searcher : m_searchers)
    {
        // The list's size is not enough: the slot of a destroyed character stays until the next
        // RemoveSearcher.
        if (searcher.Get() != nullptr)
            return true;
    }
    return false;
}

bool DravonSearchGroup::IsSearcher(const DravonGameEntity* agent) const
{
    // A destroyed searcher's slot also reads as null, so a null agent would otherwise match it.
    if (agent == nullptr)
        return false;
    for (const SafePointer<DravonGameEntity>& searcher : m_searchers)
    {
        if (searcher.Get() == agent)
            return true;
    }
    return false;
}

bool DravonSearchGroup::HasJoined(const DravonGameEntity* agent) const
{
    if (agent == nullptr)
        return false;
    for (const SafePointer<DravonGameEntity>& member : m_joined)
    {
        if (member.Get() == agent)
            return true;
    }
    return false;
}

DravonSearchGroupRegistry::~DravonSearchGroupRegistry()
{
    Clear();
}

DravonSearchGroup* DravonSearchGroupRegistry::Open(const Vector& origin, const DravonScene& scene)
{
    // Taken before the allocation, so a failed Open leaves a gap in the ids but never a reused
    // one.
    const i32 id = SearchGroupIds::s_nextId.fetch_add(1);
    DravonSearchGroup* group = new (std::nothrow) DravonSearchGroup(id, origin, scene);
    if (group == nullptr)
        return nullptr;
    // A negative index means the list did not take the pointer, so nothing else would free the
    // group.
    if (m_groups.Add(group) < 0)
    {
        delete group;
        return nullptr;
    }
    return group;
}

DravonSearchGroup* DravonSearchGroupRegistry::Find(i32 id) const
{
    for (DravonSearchGroup* group : m_groups)
    {
        if (group->GetId() == id)
            return group;
    }
    return nullptr;
}

DravonSearchGroup* DravonSearchGroupRegistry::Get(u32 index) const
{
    // The unsigned comparison comes before the cast, so the index is in range when it becomes
    // signed.
    return index < GetCount() ? m_groups[static_cast<i32>(index)] : nullptr;
}

void DravonSearchGroupRegistry::Remove(i32 id)
{
    for (i32 i = 0; i < m_groups.Size(); ++i)
    {
        if (m_groups[i]->GetId() != id)
            continue;
        // Pointers handed out by Open, Find or Get for this group dangle from here on. The swap
        // also changes the order: removing the first of A, B, C leaves C, B, so Get(0) then
        // returns C.
        delete m_groups[i];
        m_groups.RemoveAtSwappingLast(i);
        return;
    }
}

void DravonSearchGroupRegistry::Clear()
{
    for (DravonSearchGroup* group : m_groups)
        delete group;
    // The list holds plain pointers and the destructor calls Clear too; left in place, they would
    // be deleted twice.
    m_groups.Clear();
}
