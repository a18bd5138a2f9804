/*
 * Checks how a set of file keys spreads them over its buckets and grows, and how an index that
 * groups such sets by kind decides whether two mods share a file. The set is inspected bucket by
 * bucket and compared with a plain list that the test keeps beside it. That list must gain a key
 * exactly when Insert returns true, or the final comparison fails.
 */
#include "game/content/ModFileKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ModFileKeysTest
{
std::vector<u32> BucketKeys(const ModFileKeySet& set, u32 bucket)
{
    Dynarray<u32> keys;
    set.GetBucketKeys(bucket, keys);
    return std::vector<u32>(keys.begin(), keys.end());
}

// Every key sits in the bucket of the rule, each chain ascending, and the
// buckets hold exactly the keys inserted.
void ExpectLaidOutByTheRule(const ModFileKeySet& set, std::vector<u32> inserted)
{
    std::vector<u32> found;
    for (u32 bucket = 0; bucket < set.GetBucketCount(); ++bucket)
    {
        const std::vector<u32> keys = BucketKeys(set, bucket);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "bucket " << bucket;
        for (u32 key : keys)
        {
            // For example, the key 100 ^ 0xDEADBEEF gives 100 again after the XOR: bucket 0 of
            // 100, but bucket 100 once there are 200.
            EXPECT_EQ((key ^ 0xDEADBEEFu) % set.GetBucketCount(), bucket) << key;
            found.push_back(key);
        }
    }
    // Walking the buckets does not follow the order of insertion, so both lists are sorted before
    // they are compared.
    std::sort(found.begin(), found.end());
    std::sort(inserted.begin(), inserted.end());
    EXPECT_EQ(found, inserted);
}
TEST(ModFileKeySet, KeysFollowTheBucketRuleInAscendingChainsAndTheTableGrowsPastThreeQuarters)
{
    ModFileKeySet set;
    EXPECT_EQ(set.GetBucketCount(), 100u);
    // Keys that all land in one bucket of 100 (XOR with the mask gives
    // multiples of 100), inserted out of order.
    std::vector<u32> inserted;
    for (u32 step : {5u, 1u, 3u, 0u, 4u, 2u})
        inserted.push_back((step * 100u) ^ 0xDEADBEEFu);
    for (u32 key : inserted)
        EXPECT_TRUE(set.Insert(key));
    EXPECT_FALSE(set.Insert(inserted[0])) << "a key is held once";
    const std::vector<u32> chain = BucketKeys(set, 0);
    ASSERT_EQ(chain.size(), inserted.size());
    EXPECT_TRUE(std::is_sorted(chain.begin(), chain.end()));

    // 75 keys fit in 100 buckets; the 76th rebuilds with 200, the 151st
    // with 400.
    u32 next = 1;
    // Runs on the set's size and not on a count of attempts, since Insert refuses a key already
    // held. Six keys are in, so 69 more are needed.
    while (set.GetSize() < 75)
    {
        if (set.Insert(next * 7919u))
            inserted.push_back(next * 7919u);
        ++next;
    }
    EXPECT_EQ(set.GetBucketCount(), 100u);
    ExpectLaidOutByTheRule(set, inserted);
    // Must be a new key, since it is the 76th and so the one that passes three quarters of 100.
    ASSERT_TRUE(set.Insert(0xFFFFFFFFu));
    inserted.push_back(0xFFFFFFFFu);
    EXPECT_EQ(set.GetBucketCount(), 200u);
    ExpectLaidOutByTheRule(set, inserted);
    // Three quarters of 200 is 150, so the 151st key triggers the next doubling. The counter runs
    // on from the first loop and repeats no multiple.
    while (set.GetSize() < 151)
    {
        if (set.Insert(next * 7919u))
            inserted.push_back(next * 7919u);
        ++next;
    }
    EXPECT_EQ(set.GetBucketCount(), 400u);
    ExpectLaidOutByTheRule(set, inserted);
    for (u32 key : inserted)
        EXPECT_TRUE(set.Contains(key)) << key;
    EXPECT_FALSE(set.Contains(3u));
}

TEST(ModFileIndex, ModsShareAFileOnlyInAKindBothIndexedAndCopiesStandAlone)
{
    ModFileIndex first;
    ModFileIndex second;
    // Key 10 is in kind 1 here and in kind 7 of the other index, key 30 in kinds 3 and 1, so no
    // kind has a key in common.
    first.GetOrAdd(1)->Insert(10);
    first.GetOrAdd(3)->Insert(30);
    second.GetOrAdd(1)->Insert(30);
    second.GetOrAdd(7)->Insert(10);
    EXPECT_FALSE(first.SharesFileWith(second)) << "the same keys in other kinds";
    // Asking again for a known kind returns the same set, so the count stays at 2.
    EXPECT_EQ(first.GetOrAdd(1), first.GetOrAdd(1));
    EXPECT_EQ(first.GetKindCount(), 2u);

    ModFileIndex copy(first);
    // Now kind 1 holds 30 in both the copy and the second index, which is enough to share a file.
    copy.GetOrAdd(1)->Insert(30);
    EXPECT_TRUE(copy.SharesFileWith(second));
    EXPECT_TRUE(second.SharesFileWith(copy));
    EXPECT_FALSE(first.SharesFileWith(second)) << "the copy's sets are its own";
    EXPECT_FALSE(ModFileIndex().SharesFileWith(first));
}
} // namespace ModFileKeysTest
