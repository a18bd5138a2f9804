/*
 * Finds the string index that belongs to a path, or lists the paths that share a prefix, by binary
 * search over a sorted table. Build checks the whole table before storing any of it, and the
 * searches rely on those checks for order and for terminated paths. The entries are copied but the
 * path block is only pointed to, so it must stay in place until Clear or the next Build.
 */
#include "text/GameStringCollectionIndex.h"

#include "text/TextLog.h"

#include <cstring>

namespace
{
bool Refuse(const char* reason, i32 entry)
{
    GameConsole::PrintWarningMessage(kChannelStrings, "Master string collection refused: entry %d %s", entry,
                                     reason);
    return false;
}

// A negative length compares whole strings; otherwise a path that merely begins with `text` counts
// as equal.
int ComparePrefix(const char* path, const char* text, i32 length)
{
    return length < 0 ? std::strcmp(path, text) : std::strncmp(path, text, static_cast<size_t>(length));
}
} // namespace

bool GameStringCollectionIndex::Build(const char* paths, i32 pathsSize, const GameStringPathEntry* entries,
                                      i32 entryCount, i32 stringCount)
{
    Clear();
    // An empty table is a valid one: the build succeeds and lookups find nothing.
    if (entryCount <= 0 || paths == nullptr || pathsSize <= 0)
        return true;
    if (entries == nullptr)
        return false;
    for (i32 i = 0; i < entryCount; ++i)
    {
        const GameStringPathEntry& entry = entries[i];
        if (entry.PathStartOffset < 0 || entry.PathStartOffset >= pathsSize)
            return Refuse("starts outside the path block", i);
        // Requires a terminator inside the block, so later string comparisons cannot read beyond
        // it.
        const void* end = std::memchr(paths + entry.PathStartOffset, 0,
                                      static_cast<size_t>(pathsSize - entry.PathStartOffset));
        if (end == nullptr)
            return Refuse("has a path that runs past the path block", i);
        if (entry.StringIndex < 0 || entry.StringIndex >= stringCount)
            return Refuse("names a description that does not exist", i);
        // The previous entry passed its own checks one step earlier, so comparing it is allowed.
        // Equality is refused too, which keeps paths unique.
        if (i > 0 && std::strcmp(paths + entries[i - 1].PathStartOffset, paths + entry.PathStartOffset) >= 0)
            return Refuse("is out of path order", i);
    }
    // The path fields are set after this succeeds, so a failed build still looks empty to the
    // searches, which test m_pathsSize.
    if (!m_entries.SetSize(entryCount))
        return false;
    std::memcpy(m_entries.Data, entries, sizeof(GameStringPathEntry) * static_cast<size_t>(entryCount));
    m_paths = paths;
    m_pathsSize = pathsSize;
    return true;
}

void GameStringCollectionIndex::Clear()
{
    m_entries.Free();
    m_paths = nullptr;
    m_pathsSize = 0;
}

// Answers the first entry not below `text`, or with `orEqual` the first one above it; the entry
// count when there is none. For "a/1", "a/2", "b" and the prefix "a/", the results are 0 and 2, so
// entries 0 and 1 match.
i32 GameStringCollectionIndex::LowerBound(const char* text, i32 length, bool orEqual) const
{
    i32 low = 0;
    i32 high = m_entries.CurrentSize;
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = ComparePrefix(GetPath(middle), text, length);
        if (order < 0 || (orEqual && order == 0))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

i32 GameStringCollectionIndex::FindStringIndex(const char* path) const
{
    if (path == nullptr || m_pathsSize == 0)
        return -1;
    const i32 entry = LowerBound(path, -1, false);
    if (entry < m_entries.CurrentSize && std::strcmp(GetPath(entry), path) == 0)
        return m_entries[entry].StringIndex;
    return -1;
}

// Appends to `out` without emptying it. Sorting puts paths with a common prefix next to each
// other, so two searches bound the run. An empty prefix compares equal to any path and lists the
// whole table.
void GameStringCollectionIndex::CollectPathsWithPrefix(const char* text, DynarraySafe<NameString>& out) const
{
    if (text == nullptr || m_pathsSize == 0)
        return;
    const i32 length = static_cast<i32>(std::strlen(text));
    const i32 first = LowerBound(text, length, false);
    if (first >= m_entries.CurrentSize || ComparePrefix(GetPath(first), text, length) != 0)
        return;
    const i32 end = LowerBound(text, length, true);
    NameString name;
    for (i32 entry = first; entry < end; ++entry)
    {
        name.Set(GetPath(entry));
        out.Add(name);
    }
}
