#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// One string of the master string collection: where its full path starts in
// the collection's path block, and which description it has.
struct GameStringPathEntry
{
    i32 StringIndex = 0;
    i32 PathStartOffset = 0;
};

// The lookups of the master string collection (the compact, read-only form
// of the string tree that final builds read): every string's full path,
// zero-terminated and back to back in one block, and the entries sorted by
// path (bytes unsigned). The collection itself is a reflected object of the
// localisation library; it hands its arrays here after reading them.
//
// Build checks every entry against the block and the description count
// before anything is looked up, so a damaged file is refused whole rather
// than read outside its arrays. Main thread only.
class GameStringCollectionIndex
{
public:
    // Adopts the collection's arrays: `paths` is referenced, not copied, and
    // must stay unchanged until Clear or the next Build; the entries are
    // copied. False (logged), leaving the index empty, when an entry's offset
    // lies outside the block, its path is not terminated inside it, its
    // string index is outside 0..stringCount - 1, or the paths are not in
    // strictly ascending order.
    bool Build(const char* paths, i32 pathsSize, const GameStringPathEntry* entries, i32 entryCount,
               i32 stringCount);
    void Clear();

    // The string index of the entry whose path equals `path`; -1 when none
    // does or the block is empty.
    i32 FindStringIndex(const char* path) const;
    // Appends, as names in entry order, every path that begins with `text`
    // (a plain prefix: Menu/Opt finds Menu/Options/Title).
    void CollectPathsWithPrefix(const char* text, DynarraySafe<NameString>& out) const;

    i32 GetEntryCount() const { return m_entries.CurrentSize; }
    const char* GetPath(i32 entry) const { return m_paths + m_entries[entry].PathStartOffset; }

private:
    // First entry whose first `length` bytes (the whole path when `length`
    // is negative) are not less than `text`'s; `orEqual` moves past equal ones.
    i32 LowerBound(const char* text, i32 length, bool orEqual) const;

    const char* m_paths = nullptr;
    i32 m_pathsSize = 0;
    Dynarray<GameStringPathEntry> m_entries;
};
