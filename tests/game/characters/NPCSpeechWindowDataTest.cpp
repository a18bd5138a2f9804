// What a quest asks for and takes: the demand sets of the quest window's
// data against the shelter's stock, or the scavenger's own pack while
// scavenging, with equipped pieces left out; and the three answers.
#include "NPCDialogueServicesSpy.h"

#include "game/characters/DravonNPCSpeechWindowData.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/InventoryItemsFixture.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace npcwindowdatatest
{
using Demand = std::pair<const char*, u32>;

// Appends the set of `items` to `demands`.
void AddSet(DynarraySafe<DravonVisitItemSetEntry>& demands, std::initializer_list<Demand> items)
{
    // Grow gives the index of the new set. A failed ASSERT leaves only this helper, so the calling
    // test would go on.
    const i32 set = demands.Grow(1, true);
    ASSERT_GE(set, 0);
    for (const auto& [name, count] : items)
        demands[set].m_items.Add(DravonSimpleItemListEntry(NameString(name), count));
}

// "Name×Count" of every entry, in order.
std::string Listed(const DynarraySafe<DravonSimpleItemListEntry>& items)
{
    // The order of the entries is kept and a space stands only between them: 3 wood and a rifle
    // give "Woodx3 Riflex1", and no entries give an empty string.
    std::string text;
    for (const DravonSimpleItemListEntry& item : items)
        text +=
            (text.empty() ? "" : " ") + std::string(item.m_name.c_str()) + "x" + std::to_string(item.m_count);
    return text;
}

// `count` pieces of `name` in `inventory`, the first `equipped` of them
// worn.
void Stock(DravonInventoryContainer& inventory, const char* name, i32 count, i32 equipped = 0)
{
    // All pieces of the name are expected in the one stack whose index comes back, and the worn
    // ones are part of `count`: Stock(..., "Coffee", 3, 1) leaves two free pieces.
    const i32 stack = inventory.AddItems(NameString(name), count);
    ASSERT_GE(stack, 0) << name;
    for (i32 i = 0; i < equipped; ++i)
        inventory.GetElements()[stack].EquipOne();
}

// Counts worn pieces too. Passing false makes the lookup add nothing, so a name without a stack
// gives 0 and the inventory stays as it was.
i32 Pieces(DravonInventoryContainer& inventory, const char* name)
{
    const i32 stack = inventory.FindOrAddElement(NameString(name), false);
    return stack < 0 ? 0 : inventory.GetElements()[stack].GetCount();
}

// The shelter's stock belongs to the global state and outlives a test, while the pack belongs to
// the Scavenger member and is new each time. Hence SetUp insists on an empty stock and TearDown
// clears it.
class NPCSpeechWindowData : public inventorytest::InventoryItems
{
protected:
    void SetUp() override
    {
        InventoryItems::SetUp();
        ASSERT_EQ(Shelter().GetElements().Size(), 0) << "the stock starts empty";
        Data.m_questUser = &Scavenger;
    }
    void TearDown() override
    {
        GetDravonGlobalState().Clear();
        InventoryItems::TearDown();
    }

    static DravonInventoryContainer& Shelter() { return GetDravonGlobalState().GetGlobalInventory(); }
    DravonInventoryContainer& Pack() { return Scavenger.GetEquipmentContainer(); }
    // The sets asked for: 3 wood and a rifle, or 2 coffee.
    void AskWoodAndRifleOrCoffee()
    {
        AddSet(Data.m_demands, {{"Wood", 3}, {"Rifle", 1}});
        AddSet(Data.m_demands, {{"Coffee", 2}});
    }
    // Shows the chosen set, or the first one when none can be paid; without demands the text is
    // empty.
    std::string ListDemands() const
    {
        DynarraySafe<DravonSimpleItemListEntry> items;
        Data.ListDemandedItems(items);
        return Listed(items);
    }

    NPCDialogueServicesSpy Spy;
    // Declared after Spy, which it refers to, so it is destroyed first and never outlasts it.
    ScopedNPCDialogueServicesSpy SpyInstalled{Spy};
    DravonItemEntity Scavenger;
    DravonNPCSpeechWindowData Data;
};

TEST_F(NPCSpeechWindowData, TheFirstSetTheStockCanPayIsChosenAndEquippedPiecesDoNotPay)
{
    AskWoodAndRifleOrCoffee();
    struct Case
    {
        const char* label;
        i32 wood, woodWorn, rifles, riflesWorn, coffee;
        // Index of the set in m_demands, or -1 when none can be paid.
        i32 chosen;
        const char* listed;
    };
    // Only count minus worn pays. With 4 wood of which 2 are worn, 2 are free and the set needs 3,
    // so it fails; with 5 wood and 2 worn, exactly 3 are free and the set is paid.
    const Case cases[] = {
        {"both payable: the first", 3, 0, 1, 0, 2, 0, "Woodx3 Riflex1"},
        {"only the second", 3, 0, 0, 0, 5, 1, "Coffeex2"},
        {"the rifle worn", 3, 0, 1, 1, 2, 1, "Coffeex2"},
        {"worn wood leaves two", 4, 2, 1, 0, 0, -1, "Woodx3 Riflex1"},
        {"spare wood beside the worn", 5, 2, 2, 1, 0, 0, "Woodx3 Riflex1"},
        {"neither: the first is listed", 2, 0, 1, 0, 1, -1, "Woodx3 Riflex1"},
        {"nothing in stock", 0, 0, 0, 0, 0, -1, "Woodx3 Riflex1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each row needs its own stock; leftovers from the row before would pay for sets that
        // should fail.
        GetDravonGlobalState().Clear();
        // A zero count makes no stack at all, so these rows also cover names the inventory does
        // not know.
        if (c.wood > 0)
            Stock(Shelter(), "Wood", c.wood, c.woodWorn);
        if (c.rifles > 0)
            Stock(Shelter(), "Rifle", c.rifles, c.riflesWorn);
        if (c.coffee > 0)
            Stock(Shelter(), "Coffee", c.coffee);
        EXPECT_EQ(Data.ChooseDemandSet(), c.chosen);
        EXPECT_EQ(Data.CanAccept(), c.chosen >= 0);
        EXPECT_EQ(ListDemands(), c.listed);
    }
    // The last row stocks nothing after the clear, so a rifle stack found here could only come
    // from the questions asked about the demands.
    EXPECT_EQ(Shelter().FindOrAddElement(NameString("Rifle"), false), -1) << "asking made no stack";
}

TEST_F(NPCSpeechWindowData, NoDemandsOrAnEmptySetAskForNothing)
{
    // Here -1 goes with a CanAccept that is true: the index alone does not tell "nothing is asked"
    // from "nothing can be paid".
    EXPECT_EQ(Data.ChooseDemandSet(), -1);
    EXPECT_TRUE(Data.CanAccept());
    EXPECT_EQ(ListDemands(), "");

    // The stock is empty, so the rifle set fails and the choice moves on to the empty set at index
    // 1.
    AddSet(Data.m_demands, {{"Rifle", 1}});
    AddSet(Data.m_demands, {});
    EXPECT_EQ(Data.ChooseDemandSet(), 1) << "a set without items is always paid";
    EXPECT_TRUE(Data.CanAccept());
    EXPECT_EQ(ListDemands(), "");
}

TEST_F(NPCSpeechWindowData, WhileScavengingTheScavengersOwnPackPays)
{
    AskWoodAndRifleOrCoffee();
    // The shelter can pay only the first set and the pack only the second, so the chosen index
    // shows which inventory was looked at.
    Stock(Shelter(), "Wood", 9);
    Stock(Shelter(), "Rifle", 1);
    Stock(Pack(), "Coffee", 2);
    EXPECT_EQ(Data.GetDemandInventory(), &Shelter());
    EXPECT_EQ(Data.ChooseDemandSet(), 0);

    Spy.m_scavenge = true;
    EXPECT_EQ(Data.GetDemandInventory(), &Pack());
    EXPECT_EQ(Data.ChooseDemandSet(), 1);
    Data.Accept();
    EXPECT_EQ(Pieces(Pack(), "Coffee"), 0);
    EXPECT_EQ(Pieces(Shelter(), "Wood"), 9);

    // Without a scavenger there is no pack: nothing can be paid.
    Data.m_questUser = nullptr;
    EXPECT_EQ(Data.GetDemandInventory(), nullptr);
    EXPECT_EQ(Data.ChooseDemandSet(), -1);
    EXPECT_FALSE(Data.CanAccept());
    EXPECT_EQ(ListDemands(), "Woodx3 Riflex1");
    // Accept records the yes even though no set could be paid; whether accepting is possible is a
    // separate question to CanAccept.
    Data.Accept();
    EXPECT_EQ(Data.m_questAnswer, DravonNPCSpeechWindowData::kAnswerYes);
}

TEST_F(NPCSpeechWindowData, AcceptingTakesTheChosenSetLeavingWornPiecesAndTheOtherAnswersTakeNothing)
{
    AskWoodAndRifleOrCoffee();
    // Wood falls one short of the 3 asked for, and of the 3 coffee 2 are free, so only the second
    // set can be paid, and just once.
    Stock(Shelter(), "Wood", 2);
    Stock(Shelter(), "Rifle", 1);
    Stock(Shelter(), "Coffee", 3, 1);

    Data.Postpone();
    EXPECT_EQ(Data.m_questAnswer, DravonNPCSpeechWindowData::kAnswerPostpone);
    Data.Decline();
    EXPECT_EQ(Data.m_questAnswer, DravonNPCSpeechWindowData::kAnswerDecline);
    // The total counts worn pieces as well: 2 + 1 + 3 = 6.
    EXPECT_EQ(Shelter().GetTotalItemCount(), 6);

    Data.Accept();
    EXPECT_EQ(Data.m_questAnswer, DravonNPCSpeechWindowData::kAnswerYes);
    EXPECT_EQ(Pieces(Shelter(), "Wood"), 2) << "the first set was not paid";
    EXPECT_EQ(Pieces(Shelter(), "Rifle"), 1);
    // Has to stop the test on failure, because the next statement uses the result of the lookup as
    // an index, and that is -1 for a missing stack.
    ASSERT_EQ(Pieces(Shelter(), "Coffee"), 1);
    const DravonInventoryElement& coffee =
        Shelter().GetElements()[Shelter().FindOrAddElement(NameString("Coffee"), false)];
    EXPECT_EQ(coffee.GetEquippedCount(), 1) << "the worn piece stays";

    // Accepting again: the stock pays no set now, and nothing goes.
    Data.m_questAnswer = DravonNPCSpeechWindowData::kAnswerNone;
    // The only coffee left is worn, so 0 of 2 are free and the total stays at 2 + 1 + 1 = 4. The
    // answer was reset before, so the yes below comes from this call.
    Data.Accept();
    EXPECT_EQ(Data.m_questAnswer, DravonNPCSpeechWindowData::kAnswerYes);
    EXPECT_EQ(Shelter().GetTotalItemCount(), 4);
}
} // namespace npcwindowdatatest
