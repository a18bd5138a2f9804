/*
 * Drives the small container helpers through short call sequences whose results depend on the
 * order of the calls. The index and block tests mix allocating with freeing, so the numbers and
 * addresses that come back show in which order freed entries are reused. The double-free test also
 * reads the console log, where the pool reports a free that it refused. The path and format tests
 * write into fixed buffers and check what remains when the text does not fit.
 */
#include "core/containers/FixedBlockPool.h"
#include "core/containers/FormatString.h"
#include "core/containers/IndexAllocator.h"
#include "core/containers/RandomState.h"
#include "core/containers/SharedCString.h"
#include "core/containers/TreePath.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>

TEST(IndexAllocator, ReusesFreedIndicesAndTrimsTheTop)
{
    IndexAllocator indices;
    for (int expected = 0; expected < 4; ++expected)
        EXPECT_EQ(indices.Allocate(), expected);
    indices.Free(1);
    indices.Free(2);
    // Freed indices come back last in, first out: 2, then 1. With none left, the next new index,
    // 4, is handed out.
    EXPECT_EQ(indices.Allocate(), 2);
    EXPECT_EQ(indices.Allocate(), 1);
    EXPECT_EQ(indices.Allocate(), 4);

    // Freeing the top index trims every free index below it.
    IndexAllocator trimmed;
    for (int i = 0; i < 4; ++i)
        trimmed.Allocate();
    trimmed.Free(1);
    trimmed.Free(2);
    EXPECT_EQ(trimmed.GetFreeCount(), 2);
    trimmed.Free(3);
    // Indices 1 to 3 are all free now, so the next index falls from 4 to 1 and the free entries go
    // with it. Index 0 is still held and ends the trim.
    EXPECT_EQ(trimmed.GetNextIndex(), 1);
    EXPECT_EQ(trimmed.GetFreeCount(), 0);
    EXPECT_EQ(trimmed.Allocate(), 1);
}

TEST(FixedBlockPool, HandsOutTheLastBlockFirstAndReusesFreedOnes)
{
    FixedBlockPool pool;
    ASSERT_TRUE(pool.Construct(0x8000, 3));
    char* first = static_cast<char*>(pool.Allocate());
    char* second = static_cast<char*>(pool.Allocate());
    char* third = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(first - second, 0x8000);
    EXPECT_EQ(second - third, 0x8000); // third is the base
    EXPECT_EQ(pool.Allocate(), nullptr);
    pool.Free(second);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    EXPECT_EQ(pool.Allocate(), second);

    // A block that is not the pool's is ignored.
    pool.Free(first + 1);
    // All three blocks are out at this point, so a count of 0 shows that the odd pointer was not
    // taken in.
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

TEST(FixedBlockPool, ASecondFreeIsIgnoredAndLoggedWhateverThePoolHolds)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    FixedBlockPool pool;
    ASSERT_TRUE(pool.Construct(64, 3));
    void* first = pool.Allocate();
    void* second = pool.Allocate();
    // With blocks still out, a double free would otherwise put `first` on the
    // free stack twice and hand it to two owners.
    pool.Free(first);
    pool.Free(first);
    EXPECT_EQ(pool.GetFreeCount(), 2u);
    // The three blocks are numbered 0 to 2 and the last goes out first, so `first` is block 2.
    EXPECT_TRUE(log.Contains("FixedBlockPool - ignoring block 2 freed twice"));
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    EXPECT_NE(a, b);
    // Two blocks were free. A third successful call here would mean that one of them was on the
    // free stack twice.
    EXPECT_EQ(pool.Allocate(), nullptr);
    // The rule holds with the free stack empty too.
    pool.Free(second);
    pool.Free(second);
    EXPECT_EQ(pool.GetFreeCount(), 1u);

    FixedBlockPool tooMany;
    EXPECT_FALSE(tooMany.Construct(16, FixedBlockPool::kMaxBlocks + 1));
    EXPECT_EQ(tooMany.Allocate(), nullptr);
}

TEST(SharedCString, SharesOneBlockAndFreesWithTheLastReference)
{
    EXPECT_TRUE(SharedCString("").IsEmpty());
    EXPECT_TRUE(SharedCString(nullptr).IsEmpty());

    SharedCString a("scenes/shelter");
    EXPECT_EQ(a.GetReferences(), 1);
    {
        SharedCString b(a);
        SharedCString c;
        c = b;
        EXPECT_EQ(a.GetText(), c.GetText());
        EXPECT_EQ(a.GetReferences(), 3);
        c = SharedCString("other");
        // Reassigning `c` gives up its reference, 3 to 2; `b` gives up another at the end of the
        // scope.
        EXPECT_EQ(a.GetReferences(), 2);
        EXPECT_STREQ(c.c_str(), "other");
    }
    EXPECT_EQ(a.GetReferences(), 1);
    EXPECT_STREQ(a.c_str(), "scenes/shelter");
}

namespace
{
struct FolderNode
{
    const char* name;
    const FolderNode* parent;
};

// `size` is what the builder is told, whatever the buffer really holds, so it must not exceed 260.
// With 7 there is room for six characters and the terminator.
std::string PathOf(const FolderNode* node, bool includeRoot, size_t size = 260)
{
    char buffer[260];
    BuildTreePath(
        node, buffer, size, includeRoot, [](const FolderNode* n) { return n->name; },
        [](const FolderNode* n) { return n->parent; });
    return buffer;
}
} // namespace

TEST(BuildTreePath, RootFlagDecidesWhetherTheRootNameLeads)
{
    const FolderNode root{"root", nullptr};
    const FolderNode a{"A", &root};
    const FolderNode b{"B", &a};
    EXPECT_EQ(PathOf(&root, false), "");
    EXPECT_EQ(PathOf(&root, true), "root/");
    EXPECT_EQ(PathOf(&b, true), "root/A/B/");
    EXPECT_EQ(PathOf(&b, false), "A/B/");
    EXPECT_EQ(PathOf(&b, true, 7), "root/A"); // cut short, still terminated
}

TEST(FormatString256, WritesUpTo255CharactersAndRejectsLonger)
{
    char buffer[kFormatString256Size];
    const std::string exact(255, 'x');
    EXPECT_EQ(FormatString256(buffer, "%s", exact.c_str()), 255);
    EXPECT_EQ(std::string(buffer), exact);
    // 256 characters leave no room for the terminator: the result is -1, and the buffer still
    // holds a terminated 255.
    EXPECT_EQ(FormatString256(buffer, "%s!", exact.c_str()), -1);
    EXPECT_EQ(std::string(buffer).size(), 255u);
    EXPECT_EQ(FormatString256(buffer, "%d-%s", 7, "up"), 4);
    EXPECT_STREQ(buffer, "7-up");
}

TEST(RandomState, SeedFillsEveryWordFromTheClock)
{
    RandomState a;
    a.Seed();
    RandomState b;
    b.Seed();
    int differing = 0;
    // Adds 1 for each word that differs. One of the five is enough to pass, so words that happen
    // to match do no harm.
    for (int i = 0; i < 5; ++i)
        differing += a.Words[i] != b.Words[i];
    EXPECT_GT(differing, 0);
}
