/*
 * Builds an index over string paths and looks them up by whole path and by prefix. Collection lays
 * out the two arrays Build reads: a block of null-terminated paths and entries that pair a string
 * index with an offset into the block. One test queries a good collection; the other damages one
 * thing at a time and expects Build to refuse it and leave the index empty.
 */
#include "text/GameStringCollectionIndex.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A path block and its entries, sorted as the data build writes them.
struct Collection
{
    std::string paths;
    std::vector<GameStringPathEntry> entries;

    // The paths must be given in sorted order; nothing here sorts them.
    explicit Collection(const std::vector<std::string>& sortedPaths)
    {
        for (size_t i = 0; i < sortedPaths.size(); ++i)
        {
            // The offset is the block's length before the path is appended. String indices run
            // against path order, so a lookup that returned the entry's position would be caught:
            // of five paths, the first has index 4.
            entries.push_back({static_cast<i32>(sortedPaths.size() - 1 - i), static_cast<i32>(paths.size())});
            paths += sortedPaths[i];
            paths += '\0';
        }
    }

    // The string count is the caller's choice, so a test can claim fewer strings than the entries
    // refer to.
    bool Build(GameStringCollectionIndex& index, i32 stringCount) const
    {
        return index.Build(paths.data(), static_cast<i32>(paths.size()), entries.data(),
                           static_cast<i32>(entries.size()), stringCount);
    }
};

std::vector<std::string> Collect(const GameStringCollectionIndex& index, const char* prefix)
{
    DynarraySafe<NameString> out;
    index.CollectPathsWithPrefix(prefix, out);
    std::vector<std::string> paths;
    for (const NameString& name : out)
        paths.push_back(name.c_str());
    return paths;
}
} // namespace

TEST(GameStringCollectionIndex, FindsPathsAndPrefixes)
{
    // The last path sorts after the others only when bytes compare unsigned: as a signed char,
    // 0xC3 would come before the letters.
    const Collection collection(
        {"Diary/Day1", "Menu/Options/Sound", "Menu/Options/Title", "Menu/Quit", "Menu/\xC3\xA9"});
    GameStringCollectionIndex index;
    ASSERT_TRUE(collection.Build(index, 5));

    EXPECT_EQ(index.FindStringIndex("Diary/Day1"), 4);
    EXPECT_EQ(index.FindStringIndex("Menu/Options/Title"), 2);
    EXPECT_EQ(index.FindStringIndex("Menu/\xC3\xA9"), 0);
    // Two paths start with this text, but it is no whole path itself, so it is not found.
    EXPECT_EQ(index.FindStringIndex("Menu/Options"), -1);
    EXPECT_EQ(index.FindStringIndex("Zebra"), -1);
    EXPECT_EQ(index.FindStringIndex(""), -1);

    EXPECT_EQ(Collect(index, "Menu/Opt"),
              (std::vector<std::string>{"Menu/Options/Sound", "Menu/Options/Title"}));
    EXPECT_EQ(Collect(index, "Menu/").size(), 4u);
    EXPECT_EQ(Collect(index, "").size(), 5u);
    // The trailing slash makes the prefix longer than the path it resembles, so nothing matches.
    EXPECT_TRUE(Collect(index, "Menu/Options/Title/").empty());
    EXPECT_TRUE(Collect(index, "Nothing").empty());

    GameStringCollectionIndex empty;
    EXPECT_EQ(empty.FindStringIndex("Diary/Day1"), -1);
    EXPECT_TRUE(Collect(empty, "").empty());
}

TEST(GameStringCollectionIndex, RefusesEntriesOutsideTheirArrays)
{
    struct Case
    {
        const char* what;
        void (*damage)(Collection&);
        i32 stringCount;
    };
    // The paths "a", "b" and "c" fill 6 bytes at offsets 0, 2 and 4, with string indices 2, 1 and
    // 0. Offset 6 is thus the first one outside, and a count of 2 is too small for index 2.
    // Dropping the last byte takes the terminator of "c".
    const Case cases[] = {
        {"offset past the block",
         [](Collection& c) { c.entries[1].PathStartOffset = static_cast<i32>(c.paths.size()); }, 3},
        {"negative offset", [](Collection& c) { c.entries[0].PathStartOffset = -1; }, 3},
        {"unterminated last path", [](Collection& c) { c.paths.pop_back(); }, 3},
        {"string index past the descriptions", [](Collection&) {}, 2},
        {"negative string index", [](Collection& c) { c.entries[2].StringIndex = -5; }, 3},
        {"paths out of order", [](Collection& c) { std::swap(c.entries[0], c.entries[2]); }, 3},
    };
    for (const Case& c : cases)
    {
        Collection collection({"a", "b", "c"});
        c.damage(collection);
        GameStringCollectionIndex index;
        LogCapture log;
        EXPECT_FALSE(collection.Build(index, c.stringCount)) << c.what;
        EXPECT_TRUE(log.Contains("Master string collection refused")) << c.what;
        // A refused build must leave no entries behind, and lookups must then answer as on an
        // index never built.
        EXPECT_EQ(index.GetEntryCount(), 0) << c.what;
        EXPECT_EQ(index.FindStringIndex("a"), -1) << c.what;
    }
}
