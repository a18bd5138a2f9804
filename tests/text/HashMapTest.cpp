/*
 * Tests a hash map that keeps its entries in one array and links them by index into a sorted chain
 * per bucket. Because growth and removal must keep array and chains in step, the tests check entry
 * positions and lookups and also walk all chains with ChainsAreWhole. The text maps store bare
 * pointers, so a KeyStore declared before the map owns the characters. The remaining tests cover
 * the hashes, bucket reservation and other key types.
 */
#include "text/HashMap.h"
#include "text/HashMapKeys.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
using TextMap = HashMap<HashMapEntry<const char*, int>, NarrowTextKeys>;

// Every entry sits on exactly one chain, the chain of its own bucket, and
// every chain is strictly ascending.
template <typename Map>::testing::AssertionResult ChainsAreWhole(const Map& map)
{
    using Keys = NarrowTextKeys;
    // One visit counter per entry. A second visit ends the walk, so a chain that loops back on
    // itself fails instead of running forever.
    std::vector<int> seen(static_cast<size_t>(map.GetCount()), 0);
    for (u32 bucket = 0; bucket < map.GetBucketCount(); ++bucket)
    {
        const char* previous = nullptr;
        for (i32 i = map.GetBucketHead(bucket); i != -1; i = map[i].Next)
        {
            // The range tests come first, so the counter is never touched with a bad index.
            if (i < 0 || i >= map.GetCount() || ++seen[static_cast<size_t>(i)] > 1)
                return ::testing::AssertionFailure() << "entry " << i << " linked twice or out of range";
            if (Keys::Hash(map[i].Key) % map.GetBucketCount() != bucket)
                return ::testing::AssertionFailure() << "entry " << i << " on a foreign chain";
            // Equal neighbours fail as well, which catches a key stored twice on a chain.
            if (previous != nullptr && Keys::Compare(previous, map[i].Key) >= 0)
                return ::testing::AssertionFailure() << "chain of bucket " << bucket << " out of order";
            previous = map[i].Key;
        }
    }
    // Finds entries that sit in the array but that no chain reaches, which the walk above cannot
    // notice.
    for (size_t i = 0; i < seen.size(); ++i)
    {
        if (seen[i] != 1)
            return ::testing::AssertionFailure() << "entry " << i << " on no chain";
    }
    return ::testing::AssertionSuccess();
}

// Keys live here so the map's pointers stay valid.
struct KeyStore
{
    // A deque does not move its elements when it grows at the end. In a vector, short strings that
    // hold their characters inside the object would move and leave the map's pointers dangling.
    std::deque<std::string> texts;
    const char* Make(const std::string& text)
    {
        texts.push_back(text);
        return texts.back().c_str();
    }
};
} // namespace

TEST(HashMap, KeyHashesAreTheFixedMixes)
{
    // The expected hashes are literal values, so any change to the mixing shows here. A null text
    // and an empty one hash differently.
    EXPECT_EQ(HashString(nullptr), 0u);
    EXPECT_EQ(HashString(""), 0xFEEDFACEu);
    EXPECT_EQ(HashString("a"), 0xBEADF544u);
    EXPECT_EQ(HashString("Menu/Options/Title"), 0x1849C045u);
    // Bytes above 0x7F enter as negative values.
    EXPECT_EQ(HashString("\xC3\xA9"), 0xE6569099u);
    EXPECT_EQ(LanguageIDKeys::Hash(LanguageTable::Get(LanguageTable::kEnglish).GUID), 0xB16F6397u);

    EXPECT_LT(NarrowTextKeys::Compare(nullptr, ""), 0);
    // As signed chars the order would flip: 0xE9 is -23, below the 97 of "a".
    EXPECT_LT(NarrowTextKeys::Compare("a", "\xE9"), 0) << "bytes compare unsigned";
    const NameString a("alpha");
    const NameString same("alpha");
    // Two names made separately from the same text must agree in hash and compare as equal.
    EXPECT_EQ(NameStringKeys::Hash(a), NameStringKeys::Hash(same));
    EXPECT_EQ(NameStringKeys::Compare(a, same), 0);
}

TEST(HashMap, GrowsOnThe76thInsertAndKeepsEveryKey)
{
    KeyStore keys;
    TextMap map;
    EXPECT_EQ(map.GetBucketCount(), 100u);
    EXPECT_EQ(map.GetGrowThreshold(), 75u);
    // Three quarters of 100 buckets is 75, so these inserts just fit; the next one doubles the
    // buckets to 200 and the threshold to 150.
    for (int i = 0; i < 75; ++i)
        ASSERT_TRUE(map.Insert({keys.Make("key" + std::to_string(i)), i}));
    EXPECT_EQ(map.GetBucketCount(), 100u);
    ASSERT_TRUE(map.Insert({keys.Make("key75"), 75}));
    EXPECT_EQ(map.GetBucketCount(), 200u);
    EXPECT_EQ(map.GetGrowThreshold(), 150u);
    for (int i = 0; i < 76; ++i)
    {
        const i32 index = map.Find(("key" + std::to_string(i)).c_str());
        ASSERT_GE(index, 0) << i;
        EXPECT_EQ(map[index].Value, i);
        EXPECT_EQ(index, i) << "the entry array keeps insertion order";
    }
    EXPECT_TRUE(ChainsAreWhole(map));
}

TEST(HashMap, RefusesAPresentKeyAndLeavesTheMapAsItWas)
{
    KeyStore keys;
    TextMap map;
    ASSERT_TRUE(map.Insert({keys.Make("x"), 1}));
    // Make returns a new address for the same text, so the refusal must come from comparing
    // characters, not pointers.
    EXPECT_FALSE(map.Insert({keys.Make("x"), 2}));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map[map.Find("x")].Value, 1);
    EXPECT_EQ(map.Find("y"), -1);
    EXPECT_FALSE(map.Remove("y"));
}

TEST(HashMap, RemovalMovesTheLastEntryAndKeepsEveryKey)
{
    KeyStore keys;
    TextMap map;
    std::map<std::string, int> reference;
    // The fixed seed gives the same sequence of steps on every run.
    std::mt19937 random(7);
    // Few buckets and many keys: long chains, so moves hit heads, middles and ends.
    for (int step = 0; step < 4000; ++step)
    {
        const std::string key = "k" + std::to_string(random() % 600);
        // About two steps in three insert, so the map settles near 400 of the 600 possible keys
        // and passes the first growth thresholds on the way.
        if (random() % 3 != 0)
        {
            // Like Insert, emplace leaves the old value in place when the key is present, so both
            // maps keep the value of the first insert.
            const bool fresh = reference.emplace(key, step).second;
            ASSERT_EQ(map.Insert({keys.Make(key), step}), fresh) << key;
        }
        else
        {
            TextMap::EntryType removed;
            const bool present = reference.erase(key) > 0;
            ASSERT_EQ(map.Remove(key.c_str(), &removed), present) << key;
            if (present)
            {
                // The removed key can still be read because the KeyStore keeps its text, even
                // though the entry has left the map.
                EXPECT_EQ(std::string(removed.Key), key);
            }
        }
        if (step % 97 == 0)
        {
            ASSERT_TRUE(ChainsAreWhole(map)) << "step " << step;
        }
    }
    // With equal counts, finding every reference key below also proves that the map holds no extra
    // ones.
    ASSERT_EQ(map.GetCount(), static_cast<i32>(reference.size()));
    for (const auto& [key, value] : reference)
    {
        const i32 index = map.Find(key.c_str());
        ASSERT_GE(index, 0) << key;
        EXPECT_EQ(map[index].Value, value);
    }
    EXPECT_TRUE(ChainsAreWhole(map));
}

TEST(HashMap, RemovingTheLastEntryNeedsNoMove)
{
    KeyStore keys;
    TextMap map;
    for (const char* key : {"a", "b", "c"})
        ASSERT_TRUE(map.Insert({keys.Make(key), 0}));
    // "c" sits at the end of the array, so "a" and "b" keep their places 0 and 1.
    ASSERT_TRUE(map.Remove("c"));
    EXPECT_STREQ(map[0].Key, "a");
    EXPECT_STREQ(map[1].Key, "b");
    ASSERT_TRUE(map.Remove("a"));
    EXPECT_STREQ(map[0].Key, "b") << "the last entry fills the hole";
    // "b" moved from index 1 to 0, so the link that led to it must have been rewritten too.
    EXPECT_EQ(map.Find("b"), 0);
    EXPECT_TRUE(ChainsAreWhole(map));
}

TEST(HashMap, ReserveSizesBucketsInPowersOfFour)
{
    struct Case
    {
        u32 count;
        u32 buckets;
    };
    // The buckets start at 100 and are multiplied by 4 until three quarters of them cover the
    // count. For 301, 400 buckets hold only 300, so it takes 1600; 4800 is exactly three quarters
    // of 6400.
    const Case cases[] = {{0, 100}, {1, 100}, {75, 100}, {76, 400}, {300, 400}, {301, 1600}, {4800, 6400}};
    for (const Case& c : cases)
    {
        TextMap map;
        ASSERT_TRUE(map.Reserve(c.count));
        EXPECT_EQ(map.GetBucketCount(), c.buckets) << c.count;
    }

    KeyStore keys;
    TextMap map;
    ASSERT_TRUE(map.Reserve(300));
    // 300 entries meet the threshold of 400 buckets exactly, so even the last insert causes no
    // growth.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(map.Insert({keys.Make(std::to_string(i)), i}));
    EXPECT_EQ(map.GetBucketCount(), 400u) << "a reserved map never regrows while filling";
}

TEST(HashMap, LanguageAndNameKeysFindTheirEntries)
{
    HashMap<HashMapEntry<LanguageID, int>, LanguageIDKeys> languages;
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
        ASSERT_TRUE(languages.Insert({LanguageTable::Get(i).GUID, static_cast<int>(i)}));
    for (u32 i = 0; i < LanguageTable::kLanguageCount; ++i)
        EXPECT_EQ(languages[languages.Find(LanguageTable::Get(i).GUID)].Value, static_cast<int>(i));
    EXPECT_EQ(languages.Find(LanguageID{}), -1);

    HashMap<HashMapEntry<NameString, int>, NameStringKeys> names;
    // 200 names pass the growth at the 76th insert, so entries with class-type keys are relinked
    // too.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(names.Insert({NameString(("n" + std::to_string(i)).c_str()), i}));
    // "n0" is the first entry, so the last one, "n199", moves into its place; the loop below looks
    // that one up as well.
    ASSERT_TRUE(names.Remove(NameString("n0")));
    EXPECT_EQ(names.Find(NameString("n0")), -1);
    for (int i = 1; i < 200; ++i)
        EXPECT_EQ(names[names.Find(NameString(("n" + std::to_string(i)).c_str()))].Value, i);
}
