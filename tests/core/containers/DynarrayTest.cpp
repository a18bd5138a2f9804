/*
 * Runs one set of array tests over three storage policies, then checks what is particular to the
 * constructed-slot and the pointer-owning variants. The typed tests compare contents through a
 * helper that copies the elements into a vector, and read `MaxSize` and `Data` directly to tell
 * exact growth from doubling and a kept buffer from a new one. The later tests count live
 * instances or look at vacated slots, because an element that is never destroyed or never reset
 * would not show in the contents.
 */
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Copies from begin() to end(), so spare capacity beyond `CurrentSize` does not take part in the
// comparisons.
template <typename Array> std::vector<typename Array::ValueType> Elements(const Array& array)
{
    return std::vector<typename Array::ValueType>(array.begin(), array.end());
}

// Counts live instances so tests can see which slots a policy constructs.
struct Tracked
{
    // Shared by all instances, so each test that reads it sets it to 0 first. Construction and
    // copying add one and destruction takes one away; assignment leaves it alone, since no
    // instance comes or goes.
    static inline int s_live = 0;
    int value = 0;
    Tracked() { ++s_live; }
    Tracked(int v) : value(v) { ++s_live; }
    Tracked(const Tracked& other) : value(other.value) { ++s_live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --s_live; }
    bool operator==(const Tracked& other) const { return value == other.value; }
};

// Holds no state. It gives the typed tests a fixture to hang on, and each test body runs once for
// each array type in `Policies`.
template <typename Array> class DynarrayPolicies : public ::testing::Test
{
};
using Policies = ::testing::Types<Dynarray<int>, DynarrayInPlace<int>, DynarraySafe<int>>;
TYPED_TEST_SUITE(DynarrayPolicies, Policies);
} // namespace

TYPED_TEST(DynarrayPolicies, AddDoublesCapacityFromTwo)
{
    TypeParam array;
    EXPECT_EQ(array.MaxSize, 0);
    EXPECT_EQ(array.Data, nullptr);
    // Capacity after each add: it changes at adds 1, 3, 5 and 9, when the array is full, going 0,
    // 2, 4, 8, 16.
    const int expectedCapacity[] = {2, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(array.Add(i * 10), i);
        EXPECT_EQ(array.MaxSize, expectedCapacity[i]) << "after add " << i + 1;
    }
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TYPED_TEST(DynarrayPolicies, GrowSetSizeAndSetCapacityAreExact)
{
    TypeParam array;
    // Grow returns the index of the first new element, which is the old size. A count of zero or
    // less adds nothing and returns the current size, as the calls with 0 and -4 show.
    EXPECT_EQ(array.Grow(3, true), 0);
    EXPECT_EQ(array.MaxSize, 3);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(array.Grow(0, true), 3);
    EXPECT_EQ(array.Grow(-4, true), 3);
    EXPECT_EQ(array.Grow(2, false), 3);
    EXPECT_EQ(array.MaxSize, 5);
    ASSERT_TRUE(array.SetSize(7));
    EXPECT_EQ(array.MaxSize, 7);
    // Shrinking lowers `CurrentSize` and leaves the 7 slots allocated.
    ASSERT_TRUE(array.SetSize(1));
    EXPECT_EQ(array.CurrentSize, 1);
    EXPECT_EQ(array.MaxSize, 7);
    ASSERT_TRUE(array.SetCapacity(11));
    EXPECT_EQ(array.MaxSize, 11);
    EXPECT_EQ(array[0], 0);
}

TYPED_TEST(DynarrayPolicies, AddOfOwnElementWhenFullStoresItsValueBeforeTheCall)
{
    TypeParam array;
    array.Add(7);
    array.Add(8);
    ASSERT_EQ(array.CurrentSize, array.MaxSize);
    // The argument refers into the buffer that this call has to replace, since 2 of 2 slots are
    // used. Its value must be taken before the old storage goes.
    array.Add(array[0]);
    // Index 2 is the 7 added just before. There are 4 slots by now, so this add takes its argument
    // without moving the buffer.
    array.Add(array[3 - 1]);
    EXPECT_EQ(Elements(array), (std::vector<int>{7, 8, 7, 7}));
}

TYPED_TEST(DynarrayPolicies, InsertAtMovesTheTailAndKeepsTheArgumentsValue)
{
    TypeParam array;
    for (int v : {1, 2, 3, 4})
        array.Add(v);
    ASSERT_EQ(array.CurrentSize, array.MaxSize);
    // An element inserted before its own position while the buffer moves.
    EXPECT_EQ(array.InsertAt(array[3], 1), 1);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 4, 2, 3, 4}));
    // An index equal to the size is valid and appends. The array holds 5 elements here, so 9 goes
    // in at index 5.
    EXPECT_EQ(array.InsertAt(9, 5), 5);
    EXPECT_EQ(array.InsertAt(0, 0), 0);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 1, 4, 2, 3, 4, 9}));
    // With 7 elements, 8 lies beyond the end; it and -1 are refused with a result of -1.
    EXPECT_EQ(array.InsertAt(5, 8), -1);
    EXPECT_EQ(array.InsertAt(5, -1), -1);
}

TYPED_TEST(DynarrayPolicies, RemoveAllKeepsOrder)
{
    struct Case
    {
        std::vector<int> before;
        int value;
        std::vector<int> after;
    };
    // No match, the sole element, matches at both edges and in a run, and an empty array. The
    // third case removes 4 of 7 and keeps 1, 2, 3 in order.
    const Case cases[] = {
        {{1, 2, 3}, 9, {1, 2, 3}},
        {{5}, 5, {}},
        {{5, 1, 5, 2, 5, 5, 3}, 5, {1, 2, 3}},
        {{}, 1, {}},
    };
    for (const Case& c : cases)
    {
        TypeParam array;
        for (int v : c.before)
            array.Add(v);
        const int capacity = array.MaxSize;
        EXPECT_EQ(array.RemoveAll(c.value), static_cast<int>(c.before.size() - c.after.size()));
        EXPECT_EQ(Elements(array), c.after);
        EXPECT_EQ(array.MaxSize, capacity);
    }
}

TYPED_TEST(DynarrayPolicies, RemoveAllWithOwnElementAsArgument)
{
    TypeParam array;
    for (int v : {4, 1, 4, 2})
        array.Add(v);
    // The argument sits in a slot that the compaction overwrites. Compared by reference, it would
    // turn into 1 once the 1 moves to the front, and the second 4 would stay.
    EXPECT_EQ(array.RemoveAll(array[0]), 2);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 2}));
}

TYPED_TEST(DynarrayPolicies, AssignCopiesAndMoveSteals)
{
    TypeParam source;
    for (int v : {3, 1, 2})
        source.Add(v);
    TypeParam copy;
    copy.Add(99);
    ASSERT_TRUE(copy.Assign(source));
    EXPECT_EQ(Elements(copy), Elements(source));
    // Assign sizes the copy to the 3 elements, although adding them one by one gave `source` 4
    // slots.
    EXPECT_EQ(copy.MaxSize, 3);
    TypeParam moved(std::move(copy));
    EXPECT_EQ(copy.Data, nullptr);
    EXPECT_EQ(Elements(moved), (std::vector<int>{3, 1, 2}));
}

// One exact growth, the destination's own elements first; appending an
// array to itself (whose storage moves with the growth) doubles it.
TYPED_TEST(DynarrayPolicies, AppendArrayGrowsOnceAndMayAppendItself)
{
    TypeParam array;
    array.Add(5);
    TypeParam source;
    for (int v : {1, 2, 0})
        source.Add(v);
    ASSERT_TRUE(array.AppendArray(source));
    EXPECT_EQ(Elements(array), (std::vector<int>{5, 1, 2, 0}));
    // Exactly 1 + 3 slots: appending makes room for the sum of both sizes.
    EXPECT_EQ(array.MaxSize, 4);
    EXPECT_EQ(Elements(source), (std::vector<int>{1, 2, 0}));

    ASSERT_TRUE(array.AppendArray(array));
    EXPECT_EQ(Elements(array), (std::vector<int>{5, 1, 2, 0, 5, 1, 2, 0}));
    EXPECT_EQ(array.MaxSize, 8);

    const TypeParam empty;
    const int* before = array.Data;
    ASSERT_TRUE(array.AppendArray(empty));
    // The same address shows that appending nothing does not reallocate.
    EXPECT_EQ(array.Data, before);
    EXPECT_EQ(array.CurrentSize, 8);
}

TEST(DynarraySafe, SlotsStayConstructedAndFreeDestroysMaxSizeSlots)
{
    Tracked::s_live = 0;
    {
        DynarraySafe<Tracked> array;
        array.Add(Tracked(1));
        array.Add(Tracked(2));
        array.Add(Tracked(3));
        EXPECT_EQ(array.MaxSize, 4);
        // The temporaries passed to Add are gone by now, so the count covers the array's slots
        // alone: three used and one spare.
        EXPECT_EQ(Tracked::s_live, 4); // every slot, used or not
        array.RemoveAll(Tracked(2));
        EXPECT_EQ(array.CurrentSize, 2);
        EXPECT_EQ(array.Data[2].value, 0); // vacated slot is back to empty
        EXPECT_EQ(Tracked::s_live, 4);
        array.SetCapacity(6);
        EXPECT_EQ(Tracked::s_live, 6);
    }
    // All six slots must be destroyed, not just the two in use; otherwise four would still be
    // counted.
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(DynarraySafe, NameStringsKeepTheirReferencesThroughGrowthAndRemoval)
{
    DynarraySafe<NameString> names;
    const NameString alpha("DynarrayAlpha");
    const NameString beta("DynarrayBeta");
    for (int i = 0; i < 5; ++i)
        names.Add(i % 2 ? beta : alpha);
    // Inserts a copy of the beta at index 1 in front, giving beta and alpha in turn, three of
    // each.
    names.InsertAt(names[1], 0);
    EXPECT_EQ(names.CurrentSize, 6);
    EXPECT_EQ(names[0], beta);
    EXPECT_EQ(names.RemoveAll(alpha), 3);
    for (const NameString& name : names)
        EXPECT_EQ(name, beta);
    EXPECT_TRUE(names.Data[3].IsEmpty());

    DynarraySafe<NameString> copy;
    copy.Add(alpha);
    copy.Assign(names);
    EXPECT_EQ(copy.CurrentSize, 3);
    EXPECT_EQ(copy[2], beta);
}

// The last element fills the hole; the vacated slot returns to empty, and
// an index outside the array changes nothing.
TEST(DynarraySafe, RemovingSwappingLastMovesTheLastIntoTheHole)
{
    DynarraySafe<NameString> names;
    for (const char* text : {"SwapA", "SwapB", "SwapC", "SwapD"})
        names.Add(NameString(text));
    names.RemoveAtSwappingLast(1);
    ASSERT_EQ(names.CurrentSize, 3);
    EXPECT_EQ(names[1], NameString("SwapD"));
    EXPECT_TRUE(names.Data[3].IsEmpty());
    // Index 2 is the last element itself, so nothing moves and the array just gets shorter.
    names.RemoveAtSwappingLast(2);
    ASSERT_EQ(names.CurrentSize, 2);
    EXPECT_EQ(names[1], NameString("SwapD"));
    // Just below and just past the valid range of 0 to 1.
    names.RemoveAtSwappingLast(-1);
    names.RemoveAtSwappingLast(2);
    EXPECT_EQ(names.CurrentSize, 2);
}

TEST(DynarrayOfPointers, FreeDeletesOwnedObjects)
{
    Tracked::s_live = 0;
    {
        DynarrayOfPointers<Tracked> owned;
        owned.Add(new Tracked(1));
        // A null entry is allowed and counts as no instance; the two objects are deleted when the
        // array goes.
        owned.Add(nullptr);
        owned.Add(new Tracked(2));
        EXPECT_EQ(Tracked::s_live, 2);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}
