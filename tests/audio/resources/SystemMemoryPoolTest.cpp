/*
 * Allocation and freeing in the sound memory pool are checked by comparing its complete layout, in
 * address order and in free-list order, with hand-written spans. The table-driven cases replay
 * short scripts of allocate and free steps, each on a new pool. The single tests cover refused
 * requests, data addresses, double frees, the dump and what holders are told on release. A small
 * pool subclass supplies chunks with a name and a release counter for the last two.
 */
#include "audio/resources/SoundMemoryPool.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

// Failures show chunks as "used 16+32".
static void PrintTo(const SystemMemoryPool::ChunkSpan& span, std::ostream* out)
{
    *out << (span.used ? "used " : "free ") << span.start << "+" << span.length;
}

namespace
{
using Span = SystemMemoryPool::ChunkSpan;

// Both flags are set because the chunks compared here come straight from Allocate and were not
// passed to FinishLoading.
Span Used(u32 start, u32 length)
{
    return {start, length, true, true};
}

Span Free(u32 start, u32 length)
{
    return {start, length, false, false};
}

// One step of a scenario: allocate `size` bytes as chunk `name` (with an
// explicit alignment when not -1), or free chunk `name`.
struct Step
{
    char op; // 'a' allocate, 'f' free
    char name;
    u32 size = 0;
    i32 alignment = -1;
};

struct PoolCase
{
    const char* title;
    u32 poolSize;
    std::vector<Step> steps;
    std::vector<Span> chunks;   // address order afterwards
    std::vector<Span> freeList; // free-list order afterwards
};

class PoolRules : public ::testing::TestWithParam<PoolCase>
{
};

TEST_P(PoolRules, LeaveTheChunksAndTheFreeListAsExpected)
{
    const PoolCase& c = GetParam();
    SoundMemoryPool pool;
    ASSERT_TRUE(pool.Init(c.poolSize, 16, 0));
    std::map<char, SystemMemoryChunk*> chunks;
    for (const Step& step : c.steps)
    {
        if (step.op == 'a')
        {
            chunks[step.name] = pool.Allocate(step.size, step.alignment);
            ASSERT_NE(chunks[step.name], nullptr) << c.title << ": " << step.name;
        }
        else
        {
            // A name that was not allocated before yields null from operator[], and Free accepts
            // null, so a mistyped step shows up only as a difference in the spans below.
            pool.Free(chunks[step.name]);
        }
    }
    EXPECT_EQ(pool.Describe(), c.chunks) << c.title;
    EXPECT_EQ(pool.DescribeFreeList(), c.freeList) << c.title;
}

// A pool of 208 bytes cut into free chunks of 64, 48 and 48 bytes between
// used 16-byte separators.
std::vector<Step> ThreeHoles()
{
    // The sizes add up to 208, so no free tail is left: x is at 0, y at 80 and z at 144, with
    // separators at 64, 128 and 192. The separators stay allocated to stop the holes from merging.
    return {{'a', 'x', 64}, {'a', '1', 16}, {'a', 'y', 48}, {'a', '2', 16}, {'a', 'z', 48},
            {'a', '3', 16}, {'f', 'x'},     {'f', 'y'},     {'f', 'z'}};
}

std::vector<Step> Plus(std::vector<Step> steps, const std::vector<Step>& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// With the three holes, a request for 32 leaves a surplus of 32 at 0 and of 16 at both 80 and 144,
// so the hole at 80 is taken and 16 bytes stay free at 112. A request for 20 bytes takes 32 with
// alignment 32, and also with alignment 8, since the pool's 16 then applies. The tests are named
// by index because titles with spaces are not valid test names, so inserting a case renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    SystemMemoryPool, PoolRules,
    ::testing::Values(
        PoolCase{"one byte takes one aligned unit",
                 64,
                 {{'a', 'a', 1}},
                 {Used(0, 16), Free(16, 48)},
                 {Free(16, 48)}},
        PoolCase{"an explicit alignment rounds the size, never below the pool's",
                 128,
                 {{'a', 'a', 20, 32}, {'a', 'b', 20, 8}},
                 {Used(0, 32), Used(32, 32), Free(64, 64)},
                 {Free(64, 64)}},
        PoolCase{"freeing the middle, then the first, merges both",
                 64,
                 {{'a', 'a', 16}, {'a', 'b', 16}, {'a', 'c', 16}, {'f', 'b'}, {'f', 'a'}},
                 {Free(0, 32), Used(32, 16), Free(48, 16)},
                 {Free(0, 32), Free(48, 16)}},
        PoolCase{"then freeing the third leaves one free chunk",
                 64,
                 {{'a', 'a', 16}, {'a', 'b', 16}, {'a', 'c', 16}, {'f', 'b'}, {'f', 'a'}, {'f', 'c'}},
                 {Free(0, 64)},
                 {Free(0, 64)}},
        PoolCase{"a chunk whose next neighbour is free is absorbed by it",
                 64,
                 {{'a', 'a', 16}, {'a', 'b', 16}, {'f', 'b'}},
                 {Used(0, 16), Free(16, 48)},
                 {Free(16, 48)}},
        PoolCase{"best fit takes the first of equal surpluses",
                 208,
                 Plus(ThreeHoles(), {{'a', 'n', 32}}),
                 {Free(0, 64), Used(64, 16), Used(80, 32), Free(112, 16), Used(128, 16), Free(144, 48),
                  Used(192, 16)},
                 {Free(0, 64), Free(112, 16), Free(144, 48)}},
        PoolCase{"an exact fit is taken even after a larger chunk",
                 208,
                 Plus(ThreeHoles(), {{'a', 'n', 48}}),
                 {Free(0, 64), Used(64, 16), Used(80, 48), Used(128, 16), Free(144, 48), Used(192, 16)},
                 {Free(0, 64), Free(144, 48)}},
        PoolCase{"a lone freed chunk joins the free list in address order",
                 80,
                 {{'a', 'a', 16},
                  {'a', 'b', 16},
                  {'a', 'c', 16},
                  {'a', 'd', 16},
                  {'a', 'e', 16},
                  {'f', 'd'},
                  {'f', 'b'}},
                 {Used(0, 16), Free(16, 16), Used(32, 16), Free(48, 16), Used(64, 16)},
                 {Free(16, 16), Free(48, 16)}},
        PoolCase{"an exact fit leaves the free list whole around it",
                 80,
                 {{'a', 'a', 16},
                  {'a', 'b', 16},
                  {'a', 'c', 16},
                  {'a', 'd', 16},
                  {'a', 'e', 16},
                  {'f', 'd'},
                  {'f', 'b'},
                  {'a', 'n', 16}},
                 {Used(0, 16), Used(16, 16), Used(32, 16), Free(48, 16), Used(64, 16)},
                 {Free(48, 16)}}),
    [](const ::testing::TestParamInfo<PoolCase>& param) { return "Case" + std::to_string(param.index); });

TEST(SystemMemoryPool, RefusesWhatDoesNotFitAndCountsLoadingUntilFinished)
{
    SoundMemoryPool pool;
    SystemMemoryChunk* none = pool.Allocate(16);
    EXPECT_EQ(none, nullptr) << "before Init";
    ASSERT_TRUE(pool.Init(64, 16, 7));
    EXPECT_EQ(pool.GetFlags(), 7u);
    EXPECT_EQ(pool.Allocate(0), nullptr);
    EXPECT_EQ(pool.Allocate(65), nullptr);
    // The request is 4294967296, one more than a u32 can hold.
    EXPECT_EQ(pool.Allocate(0xFFFFFFFFull + 1), nullptr);
    // The full size is still available, so the refusals above took nothing from the pool.
    SystemMemoryChunk* whole = pool.Allocate(64);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->IsLoading());
    EXPECT_EQ(pool.Allocate(1), nullptr) << "full";
    pool.FinishLoading(whole);
    EXPECT_FALSE(whole->IsLoading());
    pool.Free(whole);
    EXPECT_EQ(pool.Describe(), std::vector<Span>{Free(0, 64)});
}

TEST(SystemMemoryPool, ChunkDataIsAlignedAndDistinct)
{
    SoundMemoryPool pool;
    ASSERT_TRUE(pool.Init(1024, 16, 0));
    SystemMemoryChunk* a = pool.Allocate(5);
    SystemMemoryChunk* b = pool.Allocate(100);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.GetChunkData(a)) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.GetChunkData(b)) % 16, 0u);
    // The 5 bytes were rounded up to 16 and b follows directly, so no bookkeeping lies between the
    // two data blocks.
    EXPECT_EQ(pool.GetChunkData(b) - pool.GetChunkData(a), 16);
}

TEST(SystemMemoryPool, RefusesAZeroSizeOrAlignmentAndADoubleFree)
{
    LogCapture log;
    SoundMemoryPool pool;
    EXPECT_FALSE(pool.Init(0, 16, 0));
    EXPECT_FALSE(pool.Init(64, 0, 0));
    EXPECT_FALSE(pool.IsInitialised());
    ASSERT_TRUE(pool.Init(64, 16, 0));
    SystemMemoryChunk* a = pool.Allocate(16);
    SystemMemoryChunk* b = pool.Allocate(16);
    SystemMemoryChunk* c = pool.Allocate(16);
    pool.Free(b); // stays a record of its own: both neighbours are used
    // This call can still use b, because its record was not merged into a neighbour. It must only
    // log and leave the layout unchanged.
    pool.Free(b);
    EXPECT_TRUE(log.Contains("is already free"));
    EXPECT_EQ(pool.Describe(), (std::vector<Span>{Used(0, 16), Free(16, 16), Used(32, 16), Free(48, 16)}));
    pool.Free(nullptr);
    // Freeing a joins it with b to 0+32; freeing c then closes the gap between that and the free
    // tail at 48, which gives one span of 64.
    pool.Free(a);
    pool.Free(c);
    EXPECT_EQ(pool.Describe(), std::vector<Span>{Free(0, 64)});
}

class NamedChunkPool final : public SystemMemoryPool
{
public:
    class Chunk final : public SystemMemoryChunk
    {
    public:
        const char* GetOwnerName() const override { return name; }
        void OnPoolReleased() override
        {
            // The counter is optional and belongs to the test, so it must still exist when the
            // pool is released.
            if (released != nullptr)
                ++*released;
        }
        const char* name = nullptr;
        int* released = nullptr;
    };

protected:
    // Allocate hands these objects out as base pointers, which is what makes the static_cast to
    // Chunk in the tests valid.
    SystemMemoryChunk* CreateChunk() override { return new Chunk(); }
};

TEST(SystemMemoryPool, DumpListsOnlyUsedChunksAndTheHighWatermark)
{
    NamedChunkPool pool;
    ASSERT_TRUE(pool.Init(256, 16, 0));
    auto* first = static_cast<NamedChunkPool::Chunk*>(pool.Allocate(16));
    auto* gap = pool.Allocate(32);
    auto* second = static_cast<NamedChunkPool::Chunk*>(pool.Allocate(40));
    first->name = "ui/click.ogg";
    pool.FinishLoading(first);
    pool.Free(gap);
    // The chunks lie at 0+16, 16+32 and 48+48, as 40 rounds up to 48. With the gap freed only 64
    // bytes are in use, yet the watermark is 96, the end of the last used chunk. It is no lasting
    // peak either: once both chunks are freed below, the dump reports 0.
    EXPECT_EQ(pool.GetHighWatermark(), 96u);

    LogCapture log;
    pool.Dump();
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        EXPECT_EQ(line.channel, 2) << line.text;
        EXPECT_EQ(line.severity, 1) << line.text;
        lines.push_back(line.text);
    }
    // The numbering counts used chunks, so the second one is 000001 although a free span lies
    // before it. Its empty brackets come from a null owner name, which the dump has to accept.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Dump of memory pool of size 256 and alignment 16",
                         "Chunk: 000000    start: 00000000, length: 00000016, loading: 0 [ui/click.ogg]",
                         "Chunk: 000001    start: 00000048, length: 00000048, loading: 1 []",
                         "High watermark: 96",
                     }));

    pool.Free(first);
    pool.Free(second);
    log.Clear();
    pool.Dump();
    EXPECT_TRUE(log.Contains("High watermark: 0"));
    EXPECT_FALSE(log.Contains("Chunk:"));
}

TEST(SystemMemoryPool, ReleaseTellsTheHoldersOfChunksStillInUse)
{
    LogCapture log;
    NamedChunkPool pool;
    ASSERT_TRUE(pool.Init(64, 16, 0));
    int told = 0;
    auto* held = static_cast<NamedChunkPool::Chunk*>(pool.Allocate(16));
    auto* returned = static_cast<NamedChunkPool::Chunk*>(pool.Allocate(16));
    held->released = &told;
    // A chunk given back before Release is neither counted in the log nor told.
    pool.Free(returned);
    pool.Release();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains("1 chunks were still in use"));
    EXPECT_FALSE(pool.IsInitialised());
    EXPECT_EQ(pool.Allocate(16), nullptr);
    // A new Init brings the pool back.
    ASSERT_TRUE(pool.Init(32, 16, 0));
    EXPECT_NE(pool.Allocate(32), nullptr);
}
} // namespace
