/*
 * Returns ids to an allocator in chosen orders and checks which ids come out next. A returned id
 * goes on a stack unless it is the one just below the next new id; that one lowers the range
 * instead, and stacked ids the range then touches are dropped from the top. Each test starts from
 * a fresh allocator.
 */
#include "scene/manager/EntityIdAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Hands out ids 0..7, then returns `returned` in order and allocates
// `allocations` times.
struct ReuseCase
{
    const char* Name;
    std::vector<u32> Returned;
    u32 NextNewAfterReturns;
    i32 StackAfterReturns;
    std::vector<u32> Allocated;
};

TEST(EntityIdAllocatorTest, ReturnedIdsComeBackNewestFirstAndTheRangeShrinks)
{
    // In the last row 6 and 3 are stacked and 7 lowers the range to 7. Popping 3 uncovers 6, which
    // lowers it to 6, so 6 and 7 then come out as new ids.
    const ReuseCase cases[] = {
        {"a middle id is pushed", {5}, 8, 1, {5, 8}},
        {"the newest id lowers the range, leaving the stack", {5, 7}, 7, 1, {5, 7, 8}},
        {"returns just below the range collapse it", {6, 7}, 6, 0, {6, 7}},
        {"the stack is newest first", {2, 4}, 8, 2, {4, 2, 8}},
        {"popping drops ids just below the range", {6, 3, 7}, 7, 2, {3, 6, 7}},
    };
    for (const ReuseCase& c : cases)
    {
        EntityIdAllocator allocator;
        for (u32 i = 0; i < 8; ++i)
            ASSERT_EQ(allocator.Allocate(), i);
        for (u32 id : c.Returned)
            allocator.Return(id);
        EXPECT_EQ(allocator.GetNextNewId(), c.NextNewAfterReturns) << c.Name;
        EXPECT_EQ(allocator.GetReturnedCount(), c.StackAfterReturns) << c.Name;
        std::vector<u32> allocated;
        for (size_t i = 0; i < c.Allocated.size(); ++i)
            allocated.push_back(allocator.Allocate());
        EXPECT_EQ(allocated, c.Allocated) << c.Name;
    }
}

TEST(EntityIdAllocatorTest, OnlyTheTopOfTheStackIsDroppedIntoTheRange)
{
    EntityIdAllocator allocator;
    for (u32 i = 0; i < 4; ++i)
        allocator.Allocate();
    for (u32 id : {1u, 0u, 2u, 3u})
        allocator.Return(id);
    // 3 lowers the range past 2; 0 on top is not just below it, so 1 and 0 stay.
    EXPECT_EQ(allocator.GetNextNewId(), 2u);
    EXPECT_EQ(allocator.GetReturnedCount(), 2);
    EXPECT_EQ(allocator.Allocate(), 0u);
    EXPECT_EQ(allocator.GetReturnedCount(), 0) << "1 lay just below the range and was dropped";
    // This 1 comes from the range, which fell from 2 to 1 when 0 was popped.
    EXPECT_EQ(allocator.Allocate(), 1u);
    EXPECT_EQ(allocator.Allocate(), 2u);
}
} // namespace
