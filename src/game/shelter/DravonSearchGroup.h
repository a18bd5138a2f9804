#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"

#include <memory>

class DravonGameEntity;
class DravonScene;

// One joint room-by-room search: the characters looking for a lost enemy
// at the same time share it, so that a room one of them has looked into is
// skipped by the others.
//
// The searched table has one row per level of the scene the group was
// opened in and one flag per room of that level, plus the level's own
// "exhausted" flag. It is sized from the scene at creation; a level or room
// outside it (the scene's floors were rebuilt since) counts as searched and
// exhausted, so a search never walks into rooms it cannot mark, and the
// group logs that once.
//
// Members are weak: a character destroyed during the search drops out of
// both lists by itself.
class DravonSearchGroup
{
public:
    DravonSearchGroup(i32 id, const Vector& origin, const DravonScene& scene);

    // Unique for the program's run, so that a character's stale group id
    // from an earlier search (or scene) never names a new group; never 0,
    // the id of a search state that was never written.
    i32 GetId() const { return m_id; }
    // Where the character that opened the group stood, raised by 0.5.
    const Vector& GetOrigin() const { return m_origin; }

    u32 GetLevelCount() const { return m_roomCounts.Size(); }
    bool IsLevelExhausted(i32 level) const;
    void MarkLevelExhausted(i32 level);
    // Room `room` of `level` has been looked into or ruled out.
    bool IsRoomSearched(i32 level, i32 room) const;
    void MarkRoomSearched(i32 level, i32 room);

    // Appends `agent` to the searchers (once per search it starts, so it
    // may be there more than once) and to the joined list when it is not
    // there yet.
    void AddSearcher(DravonGameEntity* agent);
    // Removes every occurrence of `agent` from the searchers, and every
    // searcher that is gone.
    void RemoveSearcher(const DravonGameEntity* agent);
    // Whether a live character still searches in the group.
    bool HasSearchers() const;
    bool IsSearcher(const DravonGameEntity* agent) const;
    // Whether `agent` ever started a search in this group (the list never
    // shrinks while the group exists).
    bool HasJoined(const DravonGameEntity* agent) const;

private:
    // The table's byte for (level, 0 = the level flag | 1 + room); null
    // outside the table, which is logged once per group.
    u8* FindFlag(i32 level, i32 slot) const;

    i32 m_id = 0;
    Vector m_origin;
    // Rooms per level, and where each level's row starts in m_flags.
    DynarraySafe<i32> m_roomCounts;
    DynarraySafe<i32> m_rowStarts;
    std::unique_ptr<u8[]> m_flags;
    mutable bool m_loggedOutside = false;
    DynarraySafe<SafePointer<DravonGameEntity>> m_searchers;
    DynarraySafe<SafePointer<DravonGameEntity>> m_joined;
};

// The running scene's search groups (DravonScene::GetSearchGroups). The
// scene owns it, so a scene switch ends every search of the old scene.
class DravonSearchGroupRegistry
{
public:
    DravonSearchGroupRegistry() = default;
    DravonSearchGroupRegistry(const DravonSearchGroupRegistry&) = delete;
    DravonSearchGroupRegistry& operator=(const DravonSearchGroupRegistry&) = delete;
    ~DravonSearchGroupRegistry();

    // Opens a group with a fresh id, all rooms unsearched, appended last;
    // null when out of memory.
    DravonSearchGroup* Open(const Vector& origin, const DravonScene& scene);
    DravonSearchGroup* Find(i32 id) const;
    u32 GetCount() const { return static_cast<u32>(m_groups.Size()); }
    // Group `index` in registry order (the first is the one a new searcher
    // joins); null outside.
    DravonSearchGroup* Get(u32 index) const;
    // Frees the group with that id; the last group takes its place.
    void Remove(i32 id);
    void Clear();

private:
    DynarraySafe<DravonSearchGroup*> m_groups;
};
