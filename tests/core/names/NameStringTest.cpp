#include "core/names/NameString.h"
#include "core/containers/Dynarray.h"
#include "core/names/NameStringPair.h"
#include "core/names/NameStringPool.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

TEST(NameString, SameTextSharesOneEntry)
{
    const NameString a("NameSharedEntry");
    const NameString b("NameSharedEntry");
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a, b);
    EXPECT_EQ(NameStringPool::GetReferences(a.GetText()), 2);
    EXPECT_EQ(a.GetLength(), 15u);

    NameString c(a);
    NameString d;
    d = c;
    EXPECT_EQ(NameStringPool::GetReferences(a.GetText()), 4);
    d.Set(d.GetText()); // its own text
    EXPECT_EQ(d, a);
    d.Set("NameSharedOther");
    EXPECT_EQ(NameStringPool::GetReferences(a.GetText()), 3);
}

TEST(NameString, CaseDifferingTextIsAnotherEntryButEqualsNoCase)
{
    const NameString lower("name_case_probe");
    const NameString upper("NAME_CASE_PROBE");
    EXPECT_NE(lower, upper);
    EXPECT_TRUE(lower.EqualsNoCase(upper));
    EXPECT_EQ(lower.CompareNoCase(upper), 0);
    EXPECT_FALSE(lower.EqualsNoCase(NameString()));
    EXPECT_TRUE(NameString().EqualsNoCase(NameString("")));
}

TEST(NameString, EmptyNameIsNullAndNeverPooled)
{
    const i32 entries = NameStringPool::Get().GetEntryCount();
    NameString empty("");
    NameString none(nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetText(), nullptr);
    EXPECT_TRUE(empty.Equals(nullptr));
    EXPECT_TRUE(empty.Equals(""));
    EXPECT_FALSE(empty.Equals("x"));
    EXPECT_EQ(NameStringPool::Get().GetEntryCount(), entries);
    EXPECT_TRUE(NameString::Concat(empty, none).IsEmpty());
    EXPECT_EQ(NameString::Concat(NameString("Left"), empty), NameString("Left"));
    EXPECT_EQ(NameString::Concat(NameString("Left"), NameString("Right")), NameString("LeftRight"));
}

TEST(NameString, CompareOrdersEmptyFirstThenUnsignedBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int order;
        int orderNoCase;
    };
    const Case cases[] = {
        {"", "a", -1, -1},    {"a", "", 1, 1},     {"abc", "abd", -1, -1},
        {"b", "ab", 1, 1},    {"\xC3", "z", 1, 1}, {"Zeta", "alpha", -1, 1},
        {"a_b", "a[b", 1, 1}, {"Ab", "_b", -1, 1}, {"same", "same", 0, 0},
    };
    for (const Case& c : cases)
    {
        const NameString a(c.a);
        const NameString b(c.b);
        EXPECT_EQ(a.Compare(b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(a.CompareNoCase(b), c.orderNoCase) << c.a << " vs " << c.b;
    }
}

TEST(NameStringPool, KeepsEntriesSortedByLengthThenBytes)
{
    NameStringPool pool;
    const char* texts[] = {"bb", "a", "ccc", "ab", "b", "aa"};
    for (const char* text : texts)
        pool.Intern(text, static_cast<u32>(std::strlen(text)));
    EXPECT_EQ(pool.GetEntryCount(), 6);
    EXPECT_EQ(pool.GetByteTotal(), (1 + 1 + 2 + 2 + 2 + 3) + 6 * 9);
    // Interning again finds the existing entry.
    const char* again = pool.Intern("ab", 2);
    EXPECT_EQ(NameStringPool::GetReferences(again), 2);
    EXPECT_EQ(pool.GetEntryCount(), 6);
    // A counted text need not be terminated.
    EXPECT_EQ(pool.Intern("abX", 2), again);
}

TEST(NameStringPool, FindsEveryTextAgainWhateverTheInsertionOrder)
{
    // A wrong order or search would intern some texts twice.
    NameStringPool pool;
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i)
        texts.push_back(std::string(1 + (i * 7) % 5, static_cast<char>('a' + (i * 13) % 26)) +
                        std::to_string(i % 37));
    std::vector<const char*> first;
    for (const std::string& text : texts)
        first.push_back(pool.Intern(text.data(), static_cast<u32>(text.size())));
    const i32 entries = pool.GetEntryCount();
    for (size_t i = texts.size(); i-- > 0;)
    {
        EXPECT_EQ(pool.Intern(texts[i].data(), static_cast<u32>(texts[i].size())), first[i]) << texts[i];
        EXPECT_STREQ(first[i], texts[i].c_str());
    }
    EXPECT_EQ(pool.GetEntryCount(), entries);
}

TEST(NameStringPool, UnreferencedEntriesStayUntilPurged)
{
    NameStringPool pool;
    const char* kept = pool.Intern("kept", 4);
    const char* dropped = pool.Intern("dropped", 7);
    pool.Release(dropped);
    EXPECT_EQ(NameStringPool::GetReferences(dropped), 0);
    EXPECT_EQ(pool.Intern("dropped", 7), dropped); // reused, not reallocated
    pool.Release(dropped);
    const i32 bytes = pool.GetByteTotal();
    EXPECT_EQ(pool.PurgeUnused(), 1);
    EXPECT_EQ(pool.GetEntryCount(), 1);
    EXPECT_EQ(pool.GetByteTotal(), bytes - (7 + 9));
    EXPECT_EQ(pool.Intern("kept", 4), kept);
}

TEST(NameStringPool, GlobalPurgeFreesNamesNoLongerHeld)
{
    const i32 before = NameStringPool::Get().GetEntryCount();
    {
        NameString transient("NamePurgeProbeTransient");
        EXPECT_EQ(NameStringPool::Get().GetEntryCount(), before + 1);
    }
    EXPECT_EQ(NameStringPool::Get().GetEntryCount(), before + 1);
    EXPECT_GE(NameStringPool::Get().PurgeUnused(), 1);
    EXPECT_LE(NameStringPool::Get().GetEntryCount(), before);
}

TEST(NameString, ConcurrentCopiesKeepTheReferenceCountExact)
{
    const NameString shared("NameConcurrentProbe");
    const i32 before = NameStringPool::GetReferences(shared.GetText());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&shared]
            {
                for (int i = 0; i < 5000; ++i)
                {
                    NameString copy(shared);
                    NameString interned("NameConcurrentProbe");
                    copy = interned;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(NameStringPool::GetReferences(shared.GetText()), before);
}

TEST(NameStringPair, GrowWithResetGivesEmptyPairsAndAssignCopies)
{
    DynarraySafe<NameStringPair> pairs;
    EXPECT_EQ(pairs.Grow(2, true), 0);
    EXPECT_EQ(pairs.MaxSize, 2);
    pairs[1].First.Set("PairKey");
    pairs[1].Second.Set("PairValue");
    EXPECT_EQ(pairs.Grow(1, true), 2);
    EXPECT_EQ(pairs.MaxSize, 3); // exact, no doubling
    EXPECT_TRUE(pairs[0].First.IsEmpty());
    EXPECT_TRUE(pairs[2].Second.IsEmpty());

    DynarraySafe<NameStringPair> copy;
    copy.Assign(pairs);
    EXPECT_EQ(copy[1], pairs[1]);
    pairs.Free();
    EXPECT_TRUE(copy[1].Second.Equals("PairValue"));
}
