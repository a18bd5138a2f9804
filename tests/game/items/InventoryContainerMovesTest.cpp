/*
 * Checks the methods that move pieces between two inventory containers: by item name, from an
 * index within one stack, stepping over pieces in use, and by a list of wanted names with slot and
 * value budgets. Many cases give the pieces distinct HPs and compare both sides afterwards as HP
 * lists, which also shows the order of arrival. RecordingInventoryOwner logs what an owner is
 * asked to do, and listener components count change notices in a global map. The methods do not
 * agree on what a count of 0 means, so the tables spell it out for them.
 */
#include "InventoryItemsFixture.h"
#include "RecordingInventoryOwner.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonInventoryContainer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using inventorytest::InventoryItems;
using inventorytest::Piece;
using inventorytest::PieceHPs;
using inventorytest::RecordingInventoryOwner;
using Calls = std::vector<std::string>;

namespace
{
NameString MovedItem(const char* name)
{
    return NameString(name);
}

// A container's stacks as {name, piece HPs}, in stack order.
using Contents = std::vector<std::pair<std::string, std::vector<float>>>;

Contents ContentsOf(const DravonInventoryContainer& container)
{
    Contents contents;
    for (const DravonInventoryElement& stack : container.GetElements())
        contents.emplace_back(stack.GetName().c_str(), PieceHPs(stack));
    return contents;
}

// How often each listening component heard a change.
std::map<DravonComponent*, i32> g_inventoryMovesHeard;

// The listener is a free function with no access to the fixture, so the counts go into a global
// map keyed by the component's address. A component heard for the first time starts at zero.
void InventoryMovesCountChange(DravonComponent& component, i32)
{
    ++g_inventoryMovesHeard[&component];
}

// Besides the fixture's items: "Bolt" wears (HP 2) and is worth 4,
// "Nail" stacks by 5, "Knife" is a melee weapon, "Coat" clothing, "Saw" a
// tool of no slot.
class InventoryMoves : public InventoryItems
{
protected:
    void SetUp() override
    {
        InventoryItems::SetUp();
        Define("Bolt", 10, DravonItemElementConfig::kSlotNone, 2.0f, 4.0f);
        Define("Nail", 5, DravonItemElementConfig::kSlotNone, -1.0f, 1.0f);
        Define("Knife", 1, DravonItemElementConfig::kSlotMeelee, 1.0f);
        Define("Coat", 1, DravonItemElementConfig::kSlotTorso, 1.0f);
        Define("Saw", 1, DravonItemElementConfig::kSlotNone, 1.0f);
        g_inventoryMovesHeard.clear();
    }
    void TearDown() override
    {
        // The test bodies keep their containers as locals, so these are gone by now and cannot
        // call a component released here.
        for (DravonComponent* component : m_listeners)
            component->Release();
        g_inventoryMovesHeard.clear();
        InventoryItems::TearDown();
    }

    // A listener on `container`.
    DravonComponent* Listen(DravonInventoryContainer& container)
    {
        auto* component = new DravonComponent();
        // The component is kept until TearDown, not until the end of a case, so its address is not
        // reused as a map key while a test runs through its table.
        m_listeners.push_back(component);
        container.AddListener(component, &InventoryMovesCountChange);
        return component;
    }

    // Adds one piece per HP to the stack called `name`, making the stack if needed, and returns
    // its index. `equipped` lists positions in `hps`: {1, 3} marks the second and the fourth piece
    // as in use.
    static i32 Fill(DravonInventoryContainer& container, const char* name, const std::vector<float>& hps,
                    const std::vector<i32>& equipped = {})
    {
        const i32 index = container.FindOrAddElement(MovedItem(name), true);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns one.
        EXPECT_GE(index, 0) << name;
        for (size_t i = 0; i < hps.size(); ++i)
        {
            bool marked = false;
            for (const i32 e : equipped)
                marked = marked || e == static_cast<i32>(i);
            container.GetElements()[index].AddEntry(Piece(hps[i], marked));
        }
        return index;
    }

    std::vector<DravonComponent*> m_listeners;
};
} // namespace

TEST_F(InventoryMoves, MovingItemsHandsOverTheFirstPiecesOfOneStackOrOfEach)
{
    // The source: Wood at HP 0.1, 0.2, 0.3, then Nail at 0.6, 0.7. Pieces
    // of a stack move from the last of those taken to the first, stacks
    // from the last to the first.
    struct Case
    {
        const char* what;
        const char* name;
        // With an empty name the count applies to each stack, and 0 and -1 both mean whole stacks.
        // With a name, 0 moves nothing and -1 moves the stack. A count past the end is cut to what
        // is there: 9 of 2 Nails moves 2.
        i32 count;
        // Count 2 on every item starts at the last stack: Nail hands over 0.7 then 0.6, then Wood
        // hands over 0.2 and 0.1 and keeps 0.3. An emptied stack is gone from the source, so Nail
        // is missing from `left`.
        Contents moved;
        Contents left;
    } const cases[] = {
        {"every item, count 0: all", "", 0, {{"Nail", {0.7f, 0.6f}}, {"Wood", {0.3f, 0.2f, 0.1f}}}, {}},
        {"every item, count -1: all", "", -1, {{"Nail", {0.7f, 0.6f}}, {"Wood", {0.3f, 0.2f, 0.1f}}}, {}},
        {"every item, count 2: two of each", "", 2, {{"Nail", {0.7f, 0.6f}}, {"Wood", {0.2f, 0.1f}}},
         {{"Wood", {0.3f}}}},
        {"every item, count 1", "", 1, {{"Nail", {0.6f}}, {"Wood", {0.1f}}}, {{"Wood", {0.2f, 0.3f}}, {"Nail", {0.7f}}}},
        {"a name, count 0: nothing", "Wood", 0, {}, {{"Wood", {0.1f, 0.2f, 0.3f}}, {"Nail", {0.6f, 0.7f}}}},
        {"a name, count -1: all of it", "Wood", -1, {{"Wood", {0.3f, 0.2f, 0.1f}}}, {{"Nail", {0.6f, 0.7f}}}},
        {"a name, count 2", "Wood", 2, {{"Wood", {0.2f, 0.1f}}}, {{"Wood", {0.3f}}, {"Nail", {0.6f, 0.7f}}}},
        {"a name, past the stack", "Nail", 9, {{"Nail", {0.7f, 0.6f}}}, {{"Wood", {0.1f, 0.2f, 0.3f}}}},
        {"a name not held", "Coffee", -1, {}, {{"Wood", {0.1f, 0.2f, 0.3f}}, {"Nail", {0.6f, 0.7f}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInventoryContainer source;
        Fill(source, "Wood", {0.1f, 0.2f, 0.3f});
        Fill(source, "Nail", {0.6f, 0.7f});
        DravonInventoryContainer destination;
        // Listeners are attached after filling, so they hear the move and not the set-up.
        DravonComponent* sourceHears = Listen(source);
        DravonComponent* destinationHears = Listen(destination);
        destination.MoveItemsFrom(source, c.name[0] == '\0' ? NameString() : MovedItem(c.name), c.count);
        EXPECT_EQ(ContentsOf(destination), c.moved);
        EXPECT_EQ(ContentsOf(source), c.left);
        i32 pieces = 0;
        for (const auto& stack : c.moved)
            pieces += static_cast<i32>(stack.second.size());
        // Heard once even when nothing moved, as with a name not held; the destination then hears
        // just the closing notice. Five moved pieces make six notices there.
        EXPECT_EQ(g_inventoryMovesHeard[sourceHears], 1);
        EXPECT_EQ(g_inventoryMovesHeard[destinationHears], pieces + 1) << "once per piece, once at the end";
        g_inventoryMovesHeard.clear();
    }
    DravonInventoryContainer alone;
    Fill(alone, "Wood", {0.1f});
    // A container moved into itself keeps its content, even with arguments that otherwise mean
    // everything.
    alone.MoveItemsFrom(alone, NameString(), 0);
    EXPECT_EQ(ContentsOf(alone), (Contents{{"Wood", {0.1f}}}));
}

TEST_F(InventoryMoves, EquippedPiecesArePutAwayByTheSourcesOwnerBeforeTheyArrive)
{
    RecordingInventoryOwner owner;
    // Sets up the different ways of putting a piece away: the Saw counts as a tool, the Knife is
    // in hand, and the Coat and the Wood are neither.
    owner.m_tools = {"Saw"};
    owner.HoldInHand("Knife");
    DravonInventoryContainer& source = owner.GetEquipmentContainer();
    Fill(source, "Wood", {0.1f, 0.2f}, {0});
    Fill(source, "Knife", {0.5f}, {0});
    Fill(source, "Saw", {0.5f}, {0});
    Fill(source, "Coat", {0.5f, 1.0f}, {1});
    RecordingInventoryOwner receiver;
    DravonInventoryContainer& destination = receiver.GetEquipmentContainer();

    destination.MoveItemsFrom(source, NameString(), 0);
    // Stacks go from last to first: Coat, Saw, Knife, Wood. The Knife in hand causes a carry call
    // with no tool question. The others are asked about as tools; the Saw gets untool, while the
    // Coat and the Wood get unequip. The unequipped second pieces of Coat and Wood cause no calls.
    const Calls calls = {"carried?",    "tool?:Coat", "unequip:Coat:0", "tool?:Saw", "untool:Saw",
                         "carry::2",    "tool?:Wood", "unequip:Wood:0"};
    // TakeCalls also empties the record, which is why the owner's list can be expected empty after
    // the move back.
    EXPECT_EQ(owner.TakeCalls(), calls) << "carried items asked once, then each equipped piece in move order";
    EXPECT_TRUE(receiver.TakeCalls().empty()) << "the receiving owner is not involved";
    EXPECT_EQ(source.GetElements().Size(), 0);
    EXPECT_EQ(destination.GetTotalItemCount(), 6);
    for (const DravonInventoryElement& stack : destination.GetElements())
        EXPECT_EQ(stack.GetEquippedCount(), 0) << stack.GetName().c_str() << " arrives unequipped";

    // With nothing equipped, the source's owner is only asked what it
    // carries.
    source.MoveItemsFrom(destination, NameString(), 0);
    EXPECT_EQ(receiver.TakeCalls(), Calls{"carried?"});
    EXPECT_TRUE(owner.TakeCalls().empty());
    EXPECT_EQ(source.GetTotalItemCount(), 6);
}

TEST_F(InventoryMoves, MovingEntriesTakesPiecesFromAnIndexOnAndPutsEquippedOnesAway)
{
    // Pieces a=0.1 .. e=0.5 of one Bolt stack; b equipped.
    struct Case
    {
        i32 first;
        // A count of -1 runs to the stack's end, and a count past the end is cut there. Zero, a
        // start past the last piece or a negative start moves nothing, though the owner is still
        // asked what it carries. Pieces keep their order here, unlike in MoveItemsFrom: first 1,
        // count 2 brings 0.2, then 0.3.
        i32 count;
        std::vector<float> moved;
        std::vector<float> left; // empty: the stack went
        Calls calls;
    } const cases[] = {
        {1, 2, {0.2f, 0.3f}, {0.1f, 0.4f, 0.5f}, {"carried?", "tool?:Bolt", "unequip:Bolt:0"}},
        {3, -1, {0.4f, 0.5f}, {0.1f, 0.2f, 0.3f}, {"carried?"}},
        {0, 9, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {}, {"carried?", "tool?:Bolt", "unequip:Bolt:0"}},
        {0, 0, {}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {"carried?"}},
        {5, 1, {}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {"carried?"}},
        {-1, 2, {}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {"carried?"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.count);
        RecordingInventoryOwner owner;
        DravonInventoryContainer& source = owner.GetEquipmentContainer();
        source.AddItems(MovedItem("Wood"), 1);
        const i32 bolts = Fill(source, "Bolt", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {1});
        DravonInventoryContainer destination;
        destination.MoveEntriesFrom(source, source.GetElements()[bolts], c.first, c.count);
        EXPECT_EQ(owner.TakeCalls(), c.calls);
        // With false, a missing stack is not added and the index is negative, which is read as an
        // empty list below.
        const i32 moved = destination.FindOrAddElement(MovedItem("Bolt"), false);
        EXPECT_EQ(moved < 0 ? std::vector<float>{} : PieceHPs(destination.GetElements()[moved]), c.moved);
        const i32 left = source.FindOrAddElement(MovedItem("Bolt"), false);
        EXPECT_EQ(left < 0 ? std::vector<float>{} : PieceHPs(source.GetElements()[left]), c.left);
    }
    // A stack of another container moves nothing.
    DravonInventoryContainer source;
    Fill(source, "Bolt", {0.1f});
    DravonInventoryContainer other;
    Fill(other, "Bolt", {0.9f});
    DravonInventoryContainer destination;
    // Both containers hold a stack named Bolt, so matching by name would move the 0.1 piece. The
    // given stack itself has to belong to the source.
    destination.MoveEntriesFrom(source, other.GetElements()[0], 0, -1);
    EXPECT_EQ(destination.GetTotalItemCount(), 0);
    EXPECT_EQ(source.GetTotalItemCount(), 1);
}

TEST_F(InventoryMoves, NonEquippedEntriesStepOverEquippedOnesWithoutAskingTheOwner)
{
    // Pieces 0.1 .. 0.5; the second and the fourth equipped.
    struct Case
    {
        i32 first;
        // Counts pieces moved, not pieces passed: first 1, count 1 steps over the equipped 0.2 and
        // brings 0.3. Zero moves nothing and -1 runs to the end.
        i32 count;
        std::vector<float> moved;
        std::vector<float> left;
    } const cases[] = {
        {0, 2, {0.1f, 0.3f}, {0.2f, 0.4f, 0.5f}},
        {2, -1, {0.3f, 0.5f}, {0.1f, 0.2f, 0.4f}},
        {1, 1, {0.3f}, {0.1f, 0.2f, 0.4f, 0.5f}},
        {0, 0, {}, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {0, 9, {0.1f, 0.3f, 0.5f}, {0.2f, 0.4f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.count);
        RecordingInventoryOwner owner;
        DravonInventoryContainer& source = owner.GetEquipmentContainer();
        const i32 bolts = Fill(source, "Bolt", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {1, 3});
        DravonInventoryContainer destination;
        destination.MoveNonEquippedEntriesFrom(source, source.GetElements()[bolts], c.first, c.count);
        EXPECT_TRUE(owner.TakeCalls().empty());
        const i32 moved = destination.FindOrAddElement(MovedItem("Bolt"), false);
        EXPECT_EQ(moved < 0 ? std::vector<float>{} : PieceHPs(destination.GetElements()[moved]), c.moved);
        // The equipped pieces stay behind in each case, so the stack still exists and index 0 can
        // be read without a lookup.
        EXPECT_EQ(PieceHPs(source.GetElements()[0]), c.left);
    }
}

TEST_F(InventoryMoves, NonEquippedItemsMoveFromTheLastPieceWithOneRunningCount)
{
    // Wood 0.1, 0.2; Bolt 0.5, 0.6 (equipped), 0.7.
    struct Case
    {
        const char* name;
        // One count is shared by the stacks, where MoveItemsFrom applies it to each. With 3 and no
        // name, Bolt gives 0.7 and 0.5, stepping over the equipped 0.6, and Wood gives 0.2 as the
        // third. Zero with a name moves what is not equipped, where MoveItemsFrom would move
        // nothing.
        i32 count;
        Contents moved;
        Contents left;
    } const cases[] = {
        {"Bolt", 0, {{"Bolt", {0.7f, 0.5f}}}, {{"Wood", {0.1f, 0.2f}}, {"Bolt", {0.6f}}}},
        {"Bolt", 1, {{"Bolt", {0.7f}}}, {{"Wood", {0.1f, 0.2f}}, {"Bolt", {0.5f, 0.6f}}}},
        {"", 3, {{"Bolt", {0.7f, 0.5f}}, {"Wood", {0.2f}}}, {{"Wood", {0.1f}}, {"Bolt", {0.6f}}}},
        {"", -1, {{"Bolt", {0.7f, 0.5f}}, {"Wood", {0.2f, 0.1f}}}, {{"Bolt", {0.6f}}}},
        {"Coffee", 0, {}, {{"Wood", {0.1f, 0.2f}}, {"Bolt", {0.5f, 0.6f, 0.7f}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.count);
        RecordingInventoryOwner owner;
        DravonInventoryContainer& source = owner.GetEquipmentContainer();
        Fill(source, "Wood", {0.1f, 0.2f});
        Fill(source, "Bolt", {0.5f, 0.6f, 0.7f}, {1});
        DravonInventoryContainer destination;
        DravonComponent* sourceHears = Listen(source);
        destination.MoveNonEquippedItemsFrom(source, c.name[0] == '\0' ? NameString() : MovedItem(c.name), c.count);
        EXPECT_TRUE(owner.TakeCalls().empty());
        EXPECT_EQ(ContentsOf(destination), c.moved);
        EXPECT_EQ(ContentsOf(source), c.left);
        EXPECT_EQ(g_inventoryMovesHeard[sourceHears], 1);
        g_inventoryMovesHeard.clear();
    }
}

TEST_F(InventoryMoves, TakingWithABudgetMovesOnePieceAtATimeUntilABudgetIsSpent)
{
    // The source: 6 Bolts (worth 4, 10 to a slot), 8 Nails (worth 1, 5 to a
    // slot), 3 Wood.
    struct Case
    {
        const char* what;
        std::vector<const char*> names;
        std::vector<const char*> excluded;
        i32 slotCount;
        // Counts newly taken slots. With a budget of 2, the first five Nails share one slot; the
        // sixth opens the second, which spends the budget and ends the taking after that piece has
        // moved.
        i32 slotBudget;
        // Lowered by the worth of a moved piece and checked after the move, so the piece that
        // overdraws it still arrives: three Bolts of 4 on a budget of 10. When one budget is given
        // and the other is negative, the taking ends after the first piece.
        float valueBudget;
        i32 bolts;
        i32 nails;
        i32 wood;
    } const cases[] = {
        // 10 falls to 6, 2 and then below 0.
        {"the value budget ends it", {"Bolt"}, {}, -1, 5, 10.0f, 3, 0, 0},
        {"no slot budget: one piece", {"Bolt", "Nail"}, {}, -1, -1, 10.0f, 1, 0, 0},
        {"no value budget: one piece", {"Nail"}, {}, -1, 5, -1.0f, 0, 1, 0},
        {"the second slot taken ends it", {"Nail", "Wood"}, {}, -1, 2, 100.0f, 0, 6, 0},
        // The first nail takes the third slot.
        {"a name runs out, the next follows", {"Bolt", "Wood", "Nail"}, {}, -1, 3, 100.0f, 6, 1, 3},
        {"excluded and unlisted names stay", {"Wood", "Bolt", "Coffee", ""}, {"Wood"}, -1, 9, 100.0f, 6, 0, 0},
        // One slot: five nails fit, no more, and then no wood.
        {"no more than the capacity", {"Nail", "Wood"}, {}, 1, 5, 100.0f, 0, 5, 0},
        {"a full container takes nothing", {"Nail", "Bolt"}, {}, 0, 5, 100.0f, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInventoryContainer source;
        source.AddItems(MovedItem("Bolt"), 6);
        source.AddItems(MovedItem("Nail"), 8);
        source.AddItems(MovedItem("Wood"), 3);
        DravonInventoryContainer container;
        container.m_slotCount = c.slotCount;
        DynarraySafe<DravonItemCountEntry> names;
        for (const char* name : c.names)
        {
            DravonItemCountEntry entry;
            entry.m_name = name[0] == '\0' ? NameString() : MovedItem(name);
            // More than the source holds of anything, so this number cannot be what ends a case.
            entry.m_count = 99;
            names.Add(entry);
        }
        DynarraySafe<NameString> excluded;
        for (const char* name : c.excluded)
            excluded.Add(MovedItem(name));
        container.TakeItemsFrom(names, source, excluded, c.slotBudget, c.valueBudget);
        EXPECT_EQ(container.GetItemCount(MovedItem("Bolt")), c.bolts);
        EXPECT_EQ(container.GetItemCount(MovedItem("Nail")), c.nails);
        EXPECT_EQ(container.GetItemCount(MovedItem("Wood")), c.wood);
        EXPECT_EQ(source.GetTotalItemCount() + container.GetTotalItemCount(), 17) << "nothing lost";
    }
}

TEST_F(InventoryMoves, TakingWithoutABudgetMovesWhatEachItemsCapacityAllows)
{
    struct Case
    {
        const char* what;
        i32 slotCount;
        std::vector<std::pair<const char*, i32>> held;
        // Pieces in the container afterwards, those held before included. In two slots with 3
        // Nails held there is room for 2 + 5 = 7 of the 8 offered, which makes 10 and leaves one
        // behind.
        i32 nails;
        i32 wood;
    } const cases[] = {
        {"unlimited: everything", -1, {}, 8, 3},
        // Two slots: a partial nail stack tops up to 5, one more slot of 5;
        // nothing is left for the wood.
        {"two slots", 2, {{"Nail", 3}}, 10, 0},
        {"three slots", 3, {}, 8, 3},
        {"full: nothing", 1, {{"Nail", 5}}, 5, 0},
        // Over full, the capacity is negative: that is no licence to take
        // every piece.
        {"over full: nothing", 1, {{"Coffee", 8}}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInventoryContainer source;
        source.AddItems(MovedItem("Nail"), 8);
        source.AddItems(MovedItem("Wood"), 3);
        DravonInventoryContainer container;
        for (const auto& [name, count] : c.held)
            container.AddItems(MovedItem(name), count);
        container.m_slotCount = c.slotCount;
        DynarraySafe<DravonItemCountEntry> names;
        // The order matters: Nail is served first and in the two-slot case uses up the room before
        // Wood is reached.
        for (const char* name : {"Nail", "Wood"})
        {
            DravonItemCountEntry entry;
            entry.m_name = MovedItem(name);
            names.Add(entry);
        }
        // Both budgets negative means no budget at all, in contrast to a single negative one,
        // which stops after one piece.
        container.TakeItemsFrom(names, source, DynarraySafe<NameString>(), -1, -1.0f);
        EXPECT_EQ(container.GetItemCount(MovedItem("Nail")), c.nails);
        EXPECT_EQ(container.GetItemCount(MovedItem("Wood")), c.wood);
    }
}
