/*
 * Holds a string tree flattened into a path block, entries and descriptions, and answers path
 * lookups through an index built over them. The arrays are filled either by deserialization,
 * framed by the two hooks, or by BuildFromTree. Both ways clear the index before the path block
 * goes away and end in Reindex, which also decides validity. Code that changes the arrays has to
 * keep that order.
 */
#include "localization/GameStringCollection.h"

#include "core/text/TextBuffer.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

static const RTTIRegistration<GameStringCollectionEntry> s_entryRegistration;
static const RTTIRegistration<GameStringCollection> s_collectionRegistration;

void GameStringCollectionEntry::RegisterRTTI(RTTIClassBuilder<GameStringCollectionEntry>& builder)
{
    builder.Add("StringIndex", &GameStringCollectionEntry::StringIndex);
    builder.Add("PathStartOffset", &GameStringCollectionEntry::PathStartOffset);
}

void GameStringCollection::RegisterRTTI(RTTIClassBuilder<GameStringCollection>& builder)
{
    // The index and the valid flag are not registered, since Reindex derives them from these three
    // arrays.
    builder.Add("Paths", &GameStringCollection::m_paths);
    builder.Add("Entries", &GameStringCollection::m_entries);
    builder.Add("Strings", &GameStringCollection::m_strings);
}

const GameStringDescription* GameStringCollection::FindDescription(const char* path) const
{
    // The result is a position in m_strings, not in m_entries, and negative when nothing matches.
    // The returned pointer lasts until the arrays are replaced.
    const i32 index = m_index.FindStringIndex(path);
    return index >= 0 ? &m_strings[index] : nullptr;
}

void GameStringCollection::CollectPathsWithPrefix(const char* text, DynarraySafe<NameString>& out) const
{
    m_index.CollectPathsWithPrefix(text, out);
}

void GameStringCollection::OnPreDeserialize(u32 mode)
{
    (void)mode;
    // The index points into the path block, which the read replaces.
    m_index.Clear();
}

void GameStringCollection::OnPostDeserialize(u32 mode)
{
    (void)mode;
    Reindex();
}

void GameStringCollection::Reindex()
{
    // The index takes plain pairs, so the reflected entries are copied first. If that copy cannot
    // be allocated, the collection ends up invalid with an empty index.
    Dynarray<GameStringPathEntry> entries;
    if (!entries.SetSize(m_entries.CurrentSize))
    {
        m_index.Clear();
        m_valid = false;
        return;
    }
    for (i32 i = 0; i < m_entries.CurrentSize; ++i)
        entries[i] = GameStringPathEntry{m_entries[i].StringIndex, m_entries[i].PathStartOffset};
    m_valid = m_index.Build(m_paths.Data, m_paths.CurrentSize, entries.Data, entries.CurrentSize,
                            m_strings.CurrentSize);
}

namespace
{
// Owns a copy of the path but borrows the description from the tree, which must stay unchanged
// until BuildFromTree has copied it.
struct FlatString
{
    std::string path;
    const GameStringDescription* description;
};

// Walks depth first, a group's own strings before its child groups. This order decides which
// string survives when a path is repeated.
void CollectStrings(const GameStringGroup& group, std::vector<FlatString>& out)
{
    for (const GameString* string : group.GetStrings())
    {
        if (string != nullptr)
            out.push_back(FlatString{string->GetPath(), &string->GetDescription()});
    }
    for (const GameStringGroup* child : group.GetGroups())
    {
        if (child != nullptr)
            CollectStrings(*child, out);
    }
}
} // namespace

bool GameStringCollection::BuildFromTree(const GameStringGroup& root)
{
    std::vector<FlatString> strings;
    CollectStrings(root, strings);
    // The sort must be stable so that equal paths keep their collection order. It also makes
    // duplicates neighbours, which std::unique needs to find them.
    std::stable_sort(strings.begin(), strings.end(),
                     [](const FlatString& a, const FlatString& b)
                     { return std::strcmp(a.path.c_str(), b.path.c_str()) < 0; });
    // A repeated path keeps its first string: lookups find one entry only.
    strings.erase(std::unique(strings.begin(), strings.end(),
                              [](const FlatString& a, const FlatString& b) { return a.path == b.path; }),
                  strings.end());

    // Cleared first because the index points into the path block that the next line frees.
    m_index.Clear();
    m_paths.Free();
    m_entries.Free();
    m_strings.Free();
    const i32 count = static_cast<i32>(strings.size());
    if (!m_entries.SetSize(count) || !m_strings.SetSize(count))
        return false;
    for (i32 i = 0; i < count; ++i)
    {
        m_entries[i].StringIndex = i;
        // The offset is taken before the text is appended. For "a/b" and "c" the offsets are 0 and
        // 4, as the terminator takes one place too.
        m_entries[i].PathStartOffset = m_paths.CurrentSize;
        AppendText(m_paths, strings[static_cast<size_t>(i)].path.c_str());
        m_paths.Add('\0');
        m_strings[i] = *strings[static_cast<size_t>(i)].description;
    }
    Reindex();
    return m_valid;
}
