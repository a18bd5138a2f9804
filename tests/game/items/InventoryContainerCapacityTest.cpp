/*
 * Checks how much a container can still take: how many pieces of one item fit (GetFreeCapacityFor)
 * and whether another container's whole content would fit (CanTakeAllFrom). The two table tests
 * fill a fresh container for a row, then set its slot count and accepted-slot mask, and compare
 * one answer. The items defined in SetUp differ in stack size and slot kind, so that slot
 * arithmetic and mask refusal can be told apart.
 */
#include "InventoryItemsFixture.h"
#include "game/items/DravonInventoryContainer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using inventorytest::InventoryItems;

namespace
{
// A slot kind is used as a bit index in the accepted-slot mask, so ~kBagBit accepts the other
// kinds and refuses bags.
constexpr u32 kBagBit = 1u << DravonItemElementConfig::kSlotBag;

// "Nail" stacks by 5 and fits no slot kind, "Pack" is a bag one to a slot,
// "Plank" stacks by 3.
class InventoryCapacity : public InventoryItems
{
protected:
    void SetUp() override
    {
        InventoryItems::SetUp();
        Define("Nail", 5, DravonItemElementConfig::kSlotNone);
        Define("Pack", 1, DravonItemElementConfig::kSlotBag);
        Define("Plank", 3, DravonItemElementConfig::kSlotNone);
    }

};
} // namespace

TEST_F(InventoryCapacity, FreeCapacityFollowsTheMaskTheSlotsAndThePartialStack)
{
    // A slotCount of -1 means no limit. The capacity is in pieces, not slots: free slots times the
    // item's stack size, plus the room in its partial stack. With 11 Nails against one slot, three
    // slots are used, so -2 * 5 + 4 gives -6. With Nail stacks of 3 and 5 in three slots, the last
    // stack is full and one slot is free, which gives 5; counting the first stack's room would
    // give 7.
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, i32>> held;
        i32 slotCount;
        u32 mask;
        const char* item;
        bool ignoreLimits;
        i32 capacity;
    } const cases[] = {
        {"a new container has no limit", {}, -1, 0xFFFFFFFFu, "Nail", false, kDravonUnlimitedCapacity},
        {"ignoring limits, no limit", {{"Nail", 7}}, 2, 0xFFFFFFFFu, "Nail", true, kDravonUnlimitedCapacity},
        {"a refused bag fits nowhere", {}, -1, ~kBagBit, "Pack", false, 0},
        {"a refused bag, even ignoring limits", {}, 5, ~kBagBit, "Pack", true, 0},
        {"the partial stack's room only", {{"Nail", 7}}, 2, 0xFFFFFFFFu, "Nail", false, 3},
        {"another item has no room", {{"Nail", 7}}, 2, 0xFFFFFFFFu, "Plank", false, 0},
        {"free slots at the item's stack size", {{"Nail", 5}}, 3, 0xFFFFFFFFu, "Plank", false, 6},
        {"a full stack leaves no partial room", {{"Nail", 10}}, 3, 0xFFFFFFFFu, "Nail", false, 5},
        {"the last stack of the name counts", {{"Nail", 3}, {"Nail", 5}}, 3, 0xFFFFFFFFu, "Nail", false, 5},
        {"an empty stack takes no slot", {{"Nail", 0}}, 1, 0xFFFFFFFFu, "Nail", false, 5},
        {"over the slot count: negative", {{"Nail", 11}}, 1, 0xFFFFFFFFu, "Nail", false, -6},
        {"no slots at all", {}, 0, 0xFFFFFFFFu, "Nail", false, 0},
    };
    for (const Case& c : cases)
    {
        DravonInventoryContainer container;
        for (const auto& [name, count] : c.held)
            ASSERT_GE(container.AddNewElement(NameString(name), count), 0) << c.what;
        // The limits are set after filling, so a row can hold more than they allow, such as 11
        // Nails against one slot.
        container.m_slotCount = c.slotCount;
        container.m_acceptedItemSlotsMask = c.mask;
        EXPECT_EQ(container.GetFreeCapacityFor(NameString(c.item), c.ignoreLimits), c.capacity) << c.what;
    }
}

TEST_F(InventoryCapacity, AnUnknownOrEmptyNameHasNoCapacity)
{
    const DravonInventoryContainer container;
    LogCapture log;
    EXPECT_EQ(container.GetFreeCapacityFor(NameString("Moonstone"), true), 0);
    // Counted before the empty-name query, so this says nothing about whether an empty name is
    // logged.
    EXPECT_EQ(log.Count("Equipment element with name: Moonstone not found :<"), 1) << log.All();
    EXPECT_EQ(container.GetFreeCapacityFor(NameString(), true), 0);
}

TEST_F(InventoryCapacity, TakingAllReusesPartialSlotsAndHonoursTheMask)
{
    // Offered stacks are judged together. With 3 Nails held and two slots there is room for 2 + 5
    // = 7, so offers of 2 and 6 fail as a pair although either would fit alone. Being over the
    // slot count fails even an offer of no pieces: 7 Planks use three slots where two exist.
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, i32>> held;
        i32 slotCount;
        u32 mask;
        std::vector<std::pair<const char*, i32>> offered;
        bool ignoreLimits;
        bool takes;
    } const cases[] = {
        {"a new container takes anything", {}, -1, 0xFFFFFFFFu, {{"Nail", 40}, {"Pack", 3}}, false, true},
        {"a refused bag is refused", {}, -1, ~kBagBit, {{"Nail", 1}, {"Pack", 1}}, false, false},
        {"a refused bag, even ignoring limits", {}, 9, ~kBagBit, {{"Pack", 1}}, true, false},
        {"exactly the free slots", {{"Plank", 1}}, 3, 0xFFFFFFFFu, {{"Nail", 10}}, false, true},
        {"one piece too many", {{"Plank", 1}}, 3, 0xFFFFFFFFu, {{"Nail", 11}}, false, false},
        {"ignoring limits, any amount", {{"Plank", 1}}, 3, 0xFFFFFFFFu, {{"Nail", 11}}, true, true},
        {"the partial slot is topped up", {{"Nail", 3}}, 1, 0xFFFFFFFFu, {{"Nail", 2}}, false, true},
        {"and no further", {{"Nail", 3}}, 1, 0xFFFFFFFFu, {{"Nail", 3}}, false, false},
        {"the partial slot plus a new one", {{"Nail", 3}}, 2, 0xFFFFFFFFu, {{"Nail", 7}}, false, true},
        {"two offered stacks share one partial slot", {{"Nail", 3}}, 2, 0xFFFFFFFFu,
         {{"Nail", 2}, {"Nail", 6}}, false, false},
        {"two offered stacks that fit together", {{"Nail", 3}}, 2, 0xFFFFFFFFu, {{"Nail", 2}, {"Nail", 5}}, false,
         true},
        {"an empty offered stack needs nothing", {}, 0, 0xFFFFFFFFu, {{"Nail", 0}}, false, true},
        {"over the slot count already", {{"Plank", 7}}, 2, 0xFFFFFFFFu, {{"Nail", 0}}, false, false},
    };
    for (const Case& c : cases)
    {
        DravonInventoryContainer container;
        for (const auto& [name, count] : c.held)
            ASSERT_GE(container.AddNewElement(NameString(name), count), 0) << c.what;
        container.m_slotCount = c.slotCount;
        container.m_acceptedItemSlotsMask = c.mask;
        DravonInventoryContainer source;
        for (const auto& [name, count] : c.offered)
            ASSERT_GE(source.AddNewElement(NameString(name), count), 0) << c.what;
        EXPECT_EQ(container.CanTakeAllFrom(source, c.ignoreLimits), c.takes) << c.what;
    }
}
