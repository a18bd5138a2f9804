/*
 * Runs DravonInventoryContainer through adding, removing, slot loss, sorting, counting, listener
 * notification and copying, and checks the stacks that remain after each step. Most tests build a
 * container on the stack, put pieces into it, attach a recording listener and then compare piece
 * HPs, return values and the recorded change codes. Listener calls land in one file-wide list that
 * the fixture clears around each test, so a test that counts notifications clears it again after
 * its own setup. The tests about equipped pieces take the container from a RecordingInventoryOwner
 * and compare the order of the calls it receives. A parameterized suite changes the global item
 * definitions under an existing stack.
 */
#include "InventoryItemsFixture.h"
#include "RecordingInventoryOwner.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonInventoryContainer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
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
// Picks the handle overloads of the container; a bare string literal reaches the text overload of
// FindOrAddElement instead, so both lookups can be tested side by side.
NameString Item(const char* name)
{
    return NameString(name);
}

// Every call of the recording listeners, in order: the listening component
// and the change code.
std::vector<std::pair<DravonComponent*, i32>> g_inventoryOpsChanges;

// Has the callback signature that AddListener takes. It stores the raw component address for
// comparison and takes no reference, so a recorded pointer may outlive its component and should
// not be dereferenced.
void InventoryOpsRecordChange(DravonComponent& component, i32 changeCode)
{
    g_inventoryOpsChanges.emplace_back(&component, changeCode);
}

// Besides the fixture's items: "Bolt" wears (HP 2), "Knife" is a melee
// weapon one to a slot, "Nail" stacks by 5.
class InventoryOperations : public InventoryItems
{
protected:
    void SetUp() override
    {
        // The base fixture defines its items first, so the three below follow them in the
        // definition list. The test of the counts relies on this order: it expects "Wood" at index
        // 0 and "Nail" at index 5, which puts "Bolt" at 3 and "Knife" at 4.
        InventoryItems::SetUp();
        Define("Bolt", 10, DravonItemElementConfig::kSlotNone, 2.0f, 4.0f);
        Define("Knife", 1, DravonItemElementConfig::kSlotMeelee, 1.0f);
        Define("Nail", 5, DravonItemElementConfig::kSlotNone);
        g_inventoryOpsChanges.clear();
        m_listener = new DravonComponent();
    }
    void TearDown() override
    {
        // The fixture holds the reference that came with creating the listener. Containers are
        // locals of the test bodies, so they are gone before this release; the null check covers a
        // SetUp that stopped before the listener was made.
        if (m_listener != nullptr)
            m_listener->Release();
        g_inventoryOpsChanges.clear();
        InventoryItems::TearDown();
    }

    // Changes made before this call are not recorded, which is why most tests fill the container
    // first and listen afterwards.
    void Listen(DravonInventoryContainer& container) { container.AddListener(m_listener, &InventoryOpsRecordChange); }

    // A stack of `name` holding pieces at `hps`, those whose index is in
    // `equipped` marked equipped.
    static i32 Fill(DravonInventoryContainer& container, const char* name, const std::vector<float>& hps,
                    const std::vector<i32>& equipped = {})
    {
        // Finds the stack or appends an empty one, so filling the same name twice extends one
        // stack instead of making a second.
        const i32 index = container.FindOrAddElement(Item(name), true);
        EXPECT_GE(index, 0) << name;
        for (size_t i = 0; i < hps.size(); ++i)
        {
            // An index in `equipped` beyond the last piece simply matches nothing, so a caller may
            // pass {0} together with an empty list of HPs.
            bool marked = false;
            for (const i32 e : equipped)
                marked = marked || e == static_cast<i32>(i);
            // The piece goes straight into the stack, which allows HPs and equipped marks that
            // AddItems would not produce: that one makes unequipped pieces at the definition's
            // full HP.
            container.GetElements()[index].AddEntry(Piece(hps[i], marked));
        }
        return index;
    }

    DravonComponent* m_listener = nullptr;
};
} // namespace

TEST_F(InventoryOperations, FindingComparesHandlesOrTextsAndAnEmptyNameFindsNothing)
{
    DravonInventoryContainer container;
    Listen(container);
    // Even with adding allowed, an empty handle, a null text and an empty text give -1 and leave
    // the list as it was: "Nail" still becomes stack 0 below.
    EXPECT_EQ(container.FindOrAddElement(NameString(), true), -1);
    EXPECT_EQ(container.FindOrAddElement(static_cast<const char*>(nullptr), true), -1);
    EXPECT_EQ(container.FindOrAddElement("", true), -1);
    EXPECT_EQ(container.FindOrAddElement("Nail", false), -1);
    EXPECT_EQ(container.FindOrAddElement("Nail", true), 0);
    EXPECT_EQ(container.FindOrAddElement(Item("Wood"), true), 1);
    // The stack was added by text and is found by handle; the next line does the reverse with
    // "Wood". Both ways must reach the same stack, or one item would split over two.
    EXPECT_EQ(container.FindOrAddElement(Item("Nail"), false), 0);
    EXPECT_EQ(container.FindOrAddElement("Wood", false), 1);
    EXPECT_EQ(container.GetElements()[0].GetDefinition(), Definition("Nail"));
    EXPECT_EQ(container.GetElements()[0].GetCount(), 0);
    EXPECT_TRUE(g_inventoryOpsChanges.empty()) << "finding tells nobody";

    LogCapture log;
    EXPECT_EQ(container.FindOrAddElement("Moonstone", true), -1);
    EXPECT_EQ(container.FindOrAddElement(Item("Moonstone"), true), -1);
    // One message from each overload. An undefined name is refused although adding was requested,
    // so the list still holds just the two stacks made above.
    EXPECT_EQ(log.Count("Equipment element with name: Moonstone not found :<"), 2) << log.All();
    EXPECT_EQ(container.GetElements().Size(), 2);
}

TEST_F(InventoryOperations, AddingLeavesTheItemsStackForEveryCountAndNotifies)
{
    struct Case
    {
        // A negative count acts as 0: the stack is still created and the listener still told, but
        // no piece is added.
        i32 count;
        i32 pieces;
    } const cases[] = {{-3, 0}, {0, 0}, {2, 2}, {5, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        DravonInventoryContainer container;
        Fill(container, "Wood", {1.0f});
        Listen(container);
        g_inventoryOpsChanges.clear();
        EXPECT_EQ(container.AddItems(Item("Bolt"), c.count), 1);
        ASSERT_EQ(container.GetElements().Size(), 2);
        // A new piece starts at the definition's HP, 2 for "Bolt", and unequipped.
        EXPECT_EQ(PieceHPs(container.GetElements()[1]), std::vector<float>(c.pieces, 2.0f));
        EXPECT_EQ(container.GetElements()[1].GetEquippedCount(), 0);
        ASSERT_EQ(g_inventoryOpsChanges.size(), 1u);
        EXPECT_EQ(g_inventoryOpsChanges[0].second, kDravonInventoryChanged);
        // The one piece of wood takes a slot. Five bolts fit the stack size of 10 and so take just
        // one more, giving 2.
        EXPECT_EQ(container.GetUsedSlotCount(), 1 + (c.pieces > 0 ? 1 : 0)) << "an empty stack takes no slot";

        // A second add goes to the same stack.
        EXPECT_EQ(container.AddItems(Item("Bolt"), 1), 1);
        EXPECT_EQ(container.GetItemCount(Item("Bolt")), c.pieces + 1);
    }
}

TEST_F(InventoryOperations, ANewStackIsAppendedBesideAnExistingOne)
{
    DravonInventoryContainer container;
    container.AddItems(Item("Nail"), 2);
    Listen(container);
    // Unlike AddItems, this does not look for a stack of the same name; it returns the index of
    // the one it appended.
    EXPECT_EQ(container.AddNewElement(Item("Nail"), 3), 1);
    EXPECT_EQ(container.AddNewElement(Item("Nail"), -1), 2);
    ASSERT_EQ(container.GetElements().Size(), 3);
    EXPECT_EQ(container.GetElements()[1].GetCount(), 3);
    EXPECT_EQ(container.GetElements()[2].GetCount(), 0);
    // The stack made with a count of -1 holds nothing, yet it is reported like the other.
    EXPECT_EQ(g_inventoryOpsChanges.size(), 2u);
    EXPECT_EQ(container.GetItemCount(Item("Nail")), 2) << "the first stack of the name";
    // Sums over the stacks, 2 + 3 + 0, while GetItemCount above stops at the first stack of the
    // name. Code that needs the full stock of an item split over stacks cannot rely on
    // GetItemCount.
    EXPECT_EQ(container.GetTotalItemCount(), 5);
    // Slots are counted per stack: 2 nails and 3 nails take a slot each although 5 would fit into
    // one, and the empty stack takes none.
    EXPECT_EQ(container.GetUsedSlotCount(), 2);
}

TEST_F(InventoryOperations, AddingFromAStackCopiesPiecesOnlyWhenOneIsDamaged)
{
    struct Case
    {
        const char* what;
        std::vector<float> given;
        std::vector<float> arrived;
    } const cases[] = {
        {"undamaged: fresh pieces", {2.0f, 2.0f, 2.0f}, {2.0f, 2.0f, 2.0f}},
        {"above full HP counts as undamaged", {3.0f, 2.0f}, {2.0f, 2.0f}},
        {"one damaged: copies of all, in order", {2.0f, 0.5f, 2.0f}, {2.0f, 0.5f, 2.0f}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        DravonInventoryContainer source;
        // The first piece is marked equipped, so a source with equipped pieces is covered in the
        // cases that have pieces at all.
        const i32 given = Fill(source, "Bolt", c.given, {0});
        DravonInventoryContainer container;
        container.AddItems(Item("Wood"), 1);
        Listen(container);
        g_inventoryOpsChanges.clear();
        EXPECT_EQ(container.AddItemsFromElement(source.GetElements()[given]), 1) << c.what;
        // The case {3.0, 2.0} tells the two ways apart: nothing is below the full HP of 2, so two
        // fresh pieces arrive as {2.0, 2.0}; copying would have kept the 3.0. One piece at 0.5 is
        // enough to switch the whole stack to copying.
        EXPECT_EQ(PieceHPs(container.GetElements()[1]), c.arrived) << c.what;
        // One change for the whole stack however many pieces it has, and also for an empty one,
        // which still leaves an empty stack behind.
        EXPECT_EQ(g_inventoryOpsChanges.size(), 1u) << c.what;
        EXPECT_EQ(source.GetElements()[given].GetCount(), static_cast<i32>(c.given.size())) << "the given stack stays";
    }
    // Copies keep both flags of every piece.
    DravonInventoryContainer source;
    source.GetElements().Add(DravonInventoryElement(Definition("Bolt"), 0));
    // HP 0.5 is below the full 2, which forces the copying way; fresh pieces would not carry the
    // flags over.
    source.GetElements()[0].AddEntry(Piece(0.5f, true, true));
    DravonInventoryContainer container;
    ASSERT_EQ(container.AddItemsFromElement(source.GetElements()[0]), 0);
    EXPECT_TRUE(container.GetElements()[0].GetEntries()[0].m_isEquipped);
    EXPECT_TRUE(container.GetElements()[0].GetEntries()[0].m_equipped);
}

TEST_F(InventoryOperations, AnItemWithoutADefinitionIsNeverAdded)
{
    DravonInventoryContainer container;
    Listen(container);
    // A default-constructed stack has no definition, so there is no item to add from it.
    DravonInventoryElement unknown;
    LogCapture log;
    EXPECT_EQ(container.AddItems(Item("Moonstone"), 2), -1);
    EXPECT_EQ(container.AddNewElement(Item("Moonstone"), 2), -1);
    EXPECT_EQ(container.AddItemsFromElement(unknown), -1);
    EXPECT_EQ(container.AddNewElement(NameString(), 2), -1);
    // Just the two calls that name "Moonstone" are counted here; the stack without a definition
    // and the empty name are checked by their -1 alone.
    EXPECT_EQ(log.Count("Equipment element with name: Moonstone not found :<"), 2) << log.All();
    EXPECT_EQ(container.GetElements().Size(), 0);
    EXPECT_TRUE(g_inventoryOpsChanges.empty());
}

namespace InventoryContainerOperationsTest
{
// The changes of the item definitions a stack must live through.
enum class ListChange
{
    // Nail and bolt are defined in the opposite order and the other items are gone, so the bolt
    // moves from index 3 to 1 and its old index lies past the end of the list.
    ResetAndReadAgain,
    // The list keeps its storage and size, so a remembered index or pointer would still be
    // readable but would quietly give the knife.
    ReorderedInPlace,
    // Growing may move the entries to new storage, which would leave a remembered pointer dangling
    // even though the bolt's index is unchanged.
    Grown,
    ResetOnly,
};

struct DefinitionChange
{
    const char* what;
    ListChange change;
    bool boltStillDefined;
};

// GoogleTest finds this through the parameter type's namespace, so it has to stay beside
// DefinitionChange; without it a failing case would be shown as raw bytes.
void PrintTo(const DefinitionChange& c, std::ostream* out)
{
    *out << c.what;
}

const DefinitionChange kDefinitionChanges[] = {
    {"reset and read again, the bolt at another place", ListChange::ResetAndReadAgain, true},
    {"reordered in place, the bolt's place taken by the knife", ListChange::ReorderedInPlace, true},
    {"grown past its capacity", ListChange::Grown, true},
    {"reset and not read again", ListChange::ResetOnly, false},
};

class StackAcrossDefinitionChanges : public InventoryOperations,
                                     public ::testing::WithParamInterface<DefinitionChange>
{
protected:
    static void Apply(ListChange change)
    {
        DravonItemConfig& items = GetDravonItemConfig();
        switch (change)
        {
        case ListChange::ResetAndReadAgain:
            items.Reset();
            Define("Nail", 5, DravonItemElementConfig::kSlotNone);
            Define("Bolt", 10, DravonItemElementConfig::kSlotNone, 2.0f);
            break;
        case ListChange::ReorderedInPlace:
        {
            DynarraySafe<DravonItemElementConfig>& entries = items.GetEntries();
            // Both indices are looked up before the swap, because a lookup by name after the first
            // assignment would find the knife twice and the bolt nowhere.
            const i32 bolt = items.FindEntryIndex(Item("Bolt"));
            const i32 knife = items.FindEntryIndex(Item("Knife"));
            // Has to be a copy. A reference would see the knife after the next line, and both
            // places would end up as knives.
            const DravonItemElementConfig kept = entries[bolt];
            entries[bolt] = entries[knife];
            entries[knife] = kept;
            break;
        }
        case ListChange::Grown:
            for (i32 i = 0; i < 64; ++i)
                Define("Filler", 1, DravonItemElementConfig::kSlotNone);
            break;
        case ListChange::ResetOnly:
            items.Reset();
            break;
        }
    }
};
} // namespace InventoryContainerOperationsTest

using InventoryContainerOperationsTest::StackAcrossDefinitionChanges;

// The shelter's stock outlives every reading of the item definitions: a
// stack made before the list changed finds its item in the new list,
// wherever it now stands, or holds none while the item is undefined.
TEST_P(StackAcrossDefinitionChanges, FindsItsItemInTheNewList)
{
    const InventoryContainerOperationsTest::DefinitionChange& c = GetParam();
    DravonInventoryContainer container;
    // The stack is made under the old definitions, and its two pieces get the old HP of 2.
    ASSERT_EQ(container.AddItems(Item("Bolt"), 2), 0);
    Apply(c.change);
    // The new list's bolt starts at 3 HP, so a piece added through the old
    // definition would show.
    if (DravonItemElementConfig* bolt = GetDravonItemConfig().FindEntry(Item("Bolt")))
        bolt->m_hp = 3.0f;

    // The reference stays usable through the adds below because they put pieces into this existing
    // stack and do not append another to the list.
    const DravonInventoryElement& bolts = container.GetElements()[0];
    if (c.boltStillDefined)
    {
        EXPECT_EQ(bolts.GetDefinition(), Definition("Bolt"));
        EXPECT_FLOAT_EQ(bolts.GetMaxHP(), 3.0f);
        ASSERT_EQ(container.AddItems(Item("Bolt"), 1), 0);
        // The pieces already there keep their 2 HP; only the piece added after the change starts
        // at the new 3. Changing a definition does not rewrite stock.
        EXPECT_EQ(PieceHPs(bolts), (std::vector<float>{2.0f, 2.0f, 3.0f}));
        return;
    }
    EXPECT_EQ(bolts.GetDefinition(), nullptr);
    // Without a definition the stack reports a full HP of 1 instead of failing.
    EXPECT_FLOAT_EQ(bolts.GetMaxHP(), 1.0f);
    EXPECT_EQ(container.AddItems(Item("Bolt"), 1), -1);
    EXPECT_EQ(PieceHPs(bolts), (std::vector<float>{2.0f, 2.0f})) << "its pieces stay";
    // Defined again, the item takes new pieces again.
    Define("Bolt", 10, DravonItemElementConfig::kSlotNone, 4.0f);
    // The same stack picks the item up again with no call on the container, so the definition is
    // resolved when asked for, not just when the stack is made.
    EXPECT_EQ(bolts.GetDefinition(), Definition("Bolt"));
    ASSERT_EQ(container.AddItems(Item("Bolt"), 1), 0);
    EXPECT_EQ(PieceHPs(bolts), (std::vector<float>{2.0f, 2.0f, 4.0f}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StackAcrossDefinitionChanges,
                         ::testing::ValuesIn(InventoryContainerOperationsTest::kDefinitionChanges));

TEST_F(InventoryOperations, RemovingCountsPiecesFromTheFrontOrUnequippedOnesFromTheBack)
{
    // Pieces at HP 0.5, 1.0, 1.5 and 2.0; the second and the last equipped.
    struct Case
    {
        // -1 means every piece that qualifies, and a count above the stock is cut down to it: 9 of
        // 4 pieces removes 4.
        i32 count;
        // When false, equipped pieces count like the rest: a count of 2 takes 0.5 and the equipped
        // 1.0 from the front. When true, the walk starts at the back: a count of 1 passes over the
        // equipped 2.0 and takes 1.5.
        bool onlyNonEquipped;
        i32 removed;
        std::vector<float> left; // empty: the stack went
    } const cases[] = {
        {-1, false, 4, {}},
        {0, false, 0, {0.5f, 1.0f, 1.5f, 2.0f}},
        {2, false, 2, {1.5f, 2.0f}},
        {4, false, 4, {}},
        {9, false, 4, {}},
        {-1, true, 2, {1.0f, 2.0f}},
        {0, true, 0, {0.5f, 1.0f, 1.5f, 2.0f}},
        {1, true, 1, {0.5f, 1.0f, 2.0f}},
        {2, true, 2, {1.0f, 2.0f}},
        // More than there are unequipped: those there are go.
        {5, true, 2, {1.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << (c.onlyNonEquipped ? " unequipped only" : ""));
        DravonInventoryContainer container;
        // Wood before and nails after put the bolts at index 1, so a dropped bolt stack shows as
        // the nails moving from 2 to 1. Indices held across a removal may therefore point at
        // another stack.
        container.AddItems(Item("Wood"), 1);
        Fill(container, "Bolt", {0.5f, 1.0f, 1.5f, 2.0f}, {1, 3});
        container.AddItems(Item("Nail"), 1);
        Listen(container);
        g_inventoryOpsChanges.clear();
        EXPECT_EQ(container.RemoveItems(Item("Bolt"), c.count, c.onlyNonEquipped), c.removed);
        // One change for the whole removal, and none when no piece went.
        EXPECT_EQ(g_inventoryOpsChanges.size(), c.removed > 0 ? 1u : 0u);
        const i32 left = container.FindOrAddElement(Item("Bolt"), false);
        if (c.left.empty())
        {
            EXPECT_EQ(left, -1);
            ASSERT_EQ(container.GetElements().Size(), 2);
            EXPECT_EQ(container.GetElements()[1].GetName(), Item("Nail")) << "later stacks move down";
        }
        else
        {
            ASSERT_EQ(left, 1);
            EXPECT_EQ(PieceHPs(container.GetElements()[left]), c.left);
        }
    }
}

TEST_F(InventoryOperations, RemovingNothingStillDropsAnEmptyStackAndOtherNamesRemoveNothing)
{
    DravonInventoryContainer container;
    container.AddItems(Item("Wood"), 0);
    container.AddItems(Item("Nail"), 0);
    Listen(container);
    EXPECT_EQ(container.RemoveItems(Item("Wood"), 0, false), 0);
    // The nails are at index 0 by now because the empty wood stack was dropped by the call above.
    // Both ways of removing drop an empty stack although they return 0.
    EXPECT_EQ(container.RemoveItemsAt(0, 0, true), 0);
    EXPECT_EQ(container.GetElements().Size(), 0);
    EXPECT_TRUE(g_inventoryOpsChanges.empty());

    container.AddItems(Item("Nail"), 0);
    container.AddItems(Item("Wood"), 2);
    // Index 1 is a stack with pieces and index 2 is past the end; both are refused and nothing
    // moves, so the empty nails are still at 0 for the third call.
    EXPECT_FALSE(container.RemoveElementIfEmpty(1));
    EXPECT_FALSE(container.RemoveElementIfEmpty(2));
    EXPECT_TRUE(container.RemoveElementIfEmpty(0));
    ASSERT_EQ(container.GetElements().Size(), 1);

    // With one stack left, 1 is the first index past the end. Bad indices remove nothing and give
    // 0.
    for (const i32 index : {-1, 1, 7})
        EXPECT_EQ(container.RemoveItemsAt(index, 1, false), 0) << index;
    EXPECT_EQ(container.RemoveItems(Item("Coffee"), -1, false), 0);
    EXPECT_EQ(container.RemoveItems(NameString(), -1, false), 0);
    EXPECT_EQ(container.GetItemCount(Item("Wood")), 2);
}

TEST_F(InventoryOperations, TheOwnerPutsTheItemAwayBeforeAnyRemovalThatMayTakeEquippedPieces)
{
    struct Case
    {
        const char* item;
        i32 count;
        bool onlyNonEquipped;
        // The decision rests on the arguments, not on what is finally removed: a count of 0 still
        // makes the owner unequip and put the tool away, and only the last call is missing. With
        // unequipped pieces only, the owner is not involved, nor is it for a name that has no
        // stack.
        Calls calls;
    } const cases[] = {
        {"Bolt", 2, false, {"unequip:Bolt:0", "untool:Bolt", "carried?"}},
        {"Bolt", -1, false, {"unequip:Bolt:0", "untool:Bolt", "carried?"}},
        {"Bolt", 0, false, {"unequip:Bolt:0", "untool:Bolt"}},
        {"Bolt", 2, true, {}},
        {"Coffee", 2, false, {}},
        {"", 2, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.count << (c.onlyNonEquipped ? " unequipped" : ""));
        RecordingInventoryOwner owner;
        DravonInventoryContainer& container = owner.GetEquipmentContainer();
        // The container reaches its owner through this back pointer; without it there would be
        // nobody to put the item away.
        ASSERT_EQ(container.GetOwner(), &owner);
        Fill(container, "Bolt", {0.5f, 1.0f, 1.5f}, {0});
        container.RemoveItems(c.item[0] == '\0' ? NameString() : Item(c.item), c.count, c.onlyNonEquipped);
        EXPECT_EQ(owner.TakeCalls(), c.calls);
    }
}

TEST_F(InventoryOperations, RemovingAnEquippedItemUnequipsItAtTheRealOwner)
{
    RecordingInventoryOwner owner;
    // The calls now also take effect at the owner instead of only being recorded, so the equipped
    // state checked below is real.
    owner.m_real = true;
    DravonInventoryContainer& container = owner.GetEquipmentContainer();
    container.AddItems(Item("Knife"), 2);
    ASSERT_TRUE(owner.EquipItem(Item("Knife")));
    ASSERT_EQ(container.GetElements()[0].GetEquippedCount(), 1);
    // Discards what equipping recorded, so the first call seen below belongs to the removal.
    owner.TakeCalls();

    EXPECT_EQ(container.RemoveItems(Item("Knife"), 1, false), 1);
    EXPECT_FALSE(owner.IsEquipped(Item("Knife")));
    ASSERT_EQ(container.GetElements().Size(), 1);
    // Two knives, one equipped, one removed: the remaining knife must not be left marked, since
    // the owner no longer has it equipped.
    EXPECT_EQ(container.GetElements()[0].GetEquippedCount(), 0);
    const Calls calls = owner.TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "unequip:Knife:0");
}

TEST_F(InventoryOperations, RemovingByHPTakesTheFirstExactMatchAndKeepsTheStack)
{
    struct Case
    {
        const char* item;
        float hp;
        // Tells whether the container has a stack of that name, not whether a piece went: HP 1.4
        // gives true and all three pieces stay, while "Nail" has no stack and gives false.
        bool found;
        std::vector<float> left;
    } const cases[] = {
        {"Bolt", 1.5f, true, {0.5f, 1.5f}},
        {"Bolt", 0.5f, true, {1.5f, 1.5f}},
        {"Bolt", 1.4f, true, {0.5f, 1.5f, 1.5f}},
        {"Nail", 1.5f, false, {0.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.hp);
        DravonInventoryContainer container;
        Fill(container, "Bolt", {0.5f, 1.5f, 1.5f});
        Listen(container);
        EXPECT_EQ(container.RemoveItemWithHP(Item(c.item), c.hp), c.found);
        // HPs are compared exactly, and of two equal pieces only the first goes: removing 1.5 from
        // {0.5, 1.5, 1.5} leaves {0.5, 1.5}.
        EXPECT_EQ(PieceHPs(container.GetElements()[0]), c.left);
        // Unlike RemoveItems, this removal is silent and leaves an emptied stack in place, so a
        // caller has to see to both itself.
        EXPECT_TRUE(g_inventoryOpsChanges.empty());
    }
    DravonInventoryContainer container;
    Fill(container, "Bolt", {0.5f});
    EXPECT_TRUE(container.RemoveItemWithHP(Item("Bolt"), 0.5f));
    ASSERT_EQ(container.GetElements().Size(), 1) << "the emptied stack stays";
    EXPECT_EQ(container.GetElements()[0].GetCount(), 0);
}

TEST_F(InventoryOperations, LosingSlotsRemovesUnequippedPiecesFromTheLastStackUntilTheRestFit)
{
    // Four slots: 7 nails (2 slots), then 8 wood (2 slots); some wood may be
    // equipped.
    struct Case
    {
        const char* what;
        i32 woodPieces;
        i32 woodEquipped;
        i32 delta;
        // The slot count after the change, which stops at 0: 4 - 9 gives 0. It can end up below
        // the slots in use, as with 8 equipped wood filling 2 slots of a container that has 1.
        i32 slotCount;
        i32 nails;
        i32 wood;
    } const cases[] = {
        {"more slots", 8, 0, 2, 6, 7, 8},
        {"no change", 8, 0, 0, 4, 7, 8},
        {"one slot of wood goes", 8, 0, -1, 3, 7, 4},
        {"equipped wood stays", 8, 2, -1, 3, 7, 4},
        {"free slots are given up first", 4, 0, -1, 3, 7, 4},
        {"the wood goes, then a slot of nails", 8, 0, -3, 1, 5, 0},
        // 6 wood fill a slot and half of another: only the two in the
        // second slot go.
        {"a partial slot costs only its own pieces", 6, 0, -1, 3, 7, 4},
        {"equipped wood is never removed", 8, 8, -3, 1, 0, 8},
        // The wood frees one slot only (its equipped piece keeps one), so
        // the nails give up the other.
        {"a partly freed stack leaves the rest to the next", 6, 1, -2, 2, 5, 4},
        {"never below 0 slots", 8, 0, -9, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        DravonInventoryContainer container;
        // Nails stack by 5 and wood by 4, so 7 nails and 8 wood fill exactly these four slots.
        // Losing 3 leaves one: the wood frees two slots, and the nails drop from 7 to 5 to free
        // the third.
        container.m_slotCount = 4;
        container.AddItems(Item("Nail"), 7);
        container.AddItems(Item("Wood"), c.woodPieces);
        // Marks pieces on the stack directly; this container has had no owner set that could equip
        // them.
        for (i32 i = 0; i < c.woodEquipped; ++i)
            container.GetElements()[1].EquipOne();
        container.AddSlots(c.delta);
        EXPECT_EQ(container.m_slotCount, c.slotCount) << c.what;
        EXPECT_EQ(container.GetItemCount(Item("Nail")), c.nails) << c.what;
        EXPECT_EQ(container.GetItemCount(Item("Wood")), c.wood) << c.what;
        // Where all the wood went there may be no stack left to ask, so the equipped count is
        // checked only if one is found.
        const i32 wood = container.FindOrAddElement(Item("Wood"), false);
        if (wood >= 0)
            EXPECT_EQ(container.GetElements()[wood].GetEquippedCount(), c.woodEquipped) << c.what;
    }
}

TEST_F(InventoryOperations, AnUnlimitedContainerStaysUnlimitedWhateverSlotsComeAndGo)
{
    DravonInventoryContainer container;
    container.AddItems(Item("Nail"), 40);
    for (const i32 delta : {2, -2, -5})
    {
        container.AddSlots(delta);
        // -1 stands for no limit and must not enter the sum: -1 + 2 would turn into a limit of one
        // slot, while the 40 nails need eight.
        EXPECT_EQ(container.m_slotCount, -1) << delta;
    }
    EXPECT_EQ(container.GetItemCount(Item("Nail")), 40);
}

TEST_F(InventoryOperations, SortingByHPLeavesStacksThatNeverWear)
{
    DravonInventoryContainer container;
    Fill(container, "Wood", {0.75f, 0.25f, 0.5f});
    Fill(container, "Bolt", {1.5f, 0.5f, 2.0f, 1.0f});
    container.SortElementsByHP();
    // Wood has no wear, so its stack is skipped and keeps its order even though its pieces were
    // given different HPs here.
    EXPECT_EQ(PieceHPs(container.GetElements()[0]), (std::vector<float>{0.75f, 0.25f, 0.5f}));
    // Ascending, so the most worn piece comes first. A later RemoveItems that takes from the front
    // then uses up the worst pieces before the good ones.
    EXPECT_EQ(PieceHPs(container.GetElements()[1]), (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
}

TEST_F(InventoryOperations, CountsListEveryStackWithItsDefinitionIndex)
{
    DravonInventoryContainer container;
    container.AddItems(Item("Nail"), 3);
    container.AddItems(Item("Wood"), 0);
    container.AddNewElement(Item("Nail"), 2);
    DynarraySafe<DravonItemCountEntry> counts;
    // A placeholder that must survive: GetItemCounts appends and does not clear, so a caller
    // reusing a list has to empty it first.
    counts.Add(DravonItemCountEntry());
    container.GetItemCounts(counts);
    ASSERT_EQ(counts.Size(), 4) << "appended after what the list held";
    const struct
    {
        const char* name;
        i32 index;
        // One entry per stack, not per item: the two nail stacks are listed apart with the same
        // definition index, and the empty wood stack is listed with 0.
        u32 count;
    } expected[] = {{"Nail", 5, 3}, {"Wood", 0, 0}, {"Nail", 5, 2}};
    for (i32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(counts[i + 1].m_name, Item(expected[i].name)) << i;
        EXPECT_EQ(counts[i + 1].m_index, expected[i].index) << i;
        EXPECT_EQ(counts[i + 1].m_count, expected[i].count) << i;
    }
}

TEST_F(InventoryOperations, ListenersAreCalledLatestFirstAndADeadOneIsDroppedOnTheSpot)
{
    DravonInventoryContainer container;
    auto* first = new DravonComponent();
    auto* dead = new DravonComponent();
    auto* last = new DravonComponent();
    container.AddListener(first, &InventoryOpsRecordChange);
    container.AddListener(dead, &InventoryOpsRecordChange);
    container.AddListener(last, &InventoryOpsRecordChange);
    container.AddListener(last, &InventoryOpsRecordChange);
    container.AddListener(nullptr, &InventoryOpsRecordChange);
    container.AddListener(first, nullptr);
    // Four pairs remain: first, dead, last and last again. A component registered twice is called
    // twice for each change.
    EXPECT_EQ(container.GetListeners().Size(), 4) << "no duplicate check; nulls are not added";

    container.NotifyListeners(1);
    const std::vector<std::pair<DravonComponent*, i32>> all = {{last, 1}, {last, 1}, {dead, 1}, {first, 1}};
    EXPECT_EQ(g_inventoryOpsChanges, all);

    // The container keeps only a weak link, so this release destroys the component even though it
    // is still registered.
    dead->Release();
    g_inventoryOpsChanges.clear();
    container.AddItems(Item("Wood"), 1);
    const std::vector<std::pair<DravonComponent*, i32>> alive = {{last, 0}, {last, 0}, {first, 0}};
    EXPECT_EQ(g_inventoryOpsChanges, alive);
    // The notification itself removed the dead pair; no separate unregistering was needed, and the
    // order of the others is unchanged.
    EXPECT_EQ(container.GetListeners().Size(), 3);
    first->Release();
    last->Release();
}

namespace
{
// The callback is a plain function that gets only the component and the code, so the container to
// grow and the listener to add reach it through these two globals.
DravonInventoryContainer* g_inventoryOpsGrowing = nullptr;
DravonComponent* g_inventoryOpsLate = nullptr;

// Registers one more listener while being notified.
void InventoryOpsAddListenerWhileCalled(DravonComponent& component, i32 changeCode)
{
    InventoryOpsRecordChange(component, changeCode);
    // The global is cleared before AddListener runs, so the late listener is registered once and
    // the second notification adds nothing.
    if (g_inventoryOpsLate != nullptr)
        g_inventoryOpsGrowing->AddListener(std::exchange(g_inventoryOpsLate, nullptr), &InventoryOpsRecordChange);
}
} // namespace

TEST_F(InventoryOperations, AListenerAddedWhileNotifyingIsCalledFromTheNextChange)
{
    DravonInventoryContainer container;
    auto* late = new DravonComponent();
    container.AddListener(m_listener, &InventoryOpsAddListenerWhileCalled);
    g_inventoryOpsGrowing = &container;
    g_inventoryOpsLate = late;
    container.NotifyListeners(0);
    // The list grew during the pass, yet only the listener that was already there was called.
    EXPECT_EQ(g_inventoryOpsChanges.size(), 1u);
    g_inventoryOpsChanges.clear();
    container.NotifyListeners(0);
    // The late listener is the newest, so it is called first from now on.
    const std::vector<std::pair<DravonComponent*, i32>> both = {{late, 0}, {m_listener, 0}};
    EXPECT_EQ(g_inventoryOpsChanges, both);
    // The container is a local of this test, so the global must not keep its address.
    g_inventoryOpsGrowing = nullptr;
    late->Release();
}

TEST_F(InventoryOperations, ACopyCopiesEveryField)
{
    RecordingInventoryOwner owner;
    DravonInventoryContainer& original = owner.GetEquipmentContainer();
    Fill(original, "Bolt", {0.5f, 2.0f}, {1});
    // The two flags are set on different pieces, this one here and m_isEquipped on the second, so
    // a copy that mixed them up or dropped one would show.
    original.GetElements()[0].GetEntries()[0].m_equipped = true;
    original.AddItems(Item("Nail"), 3);
    original.GetEquippedIndices().Add(1);
    original.m_acceptedItemSlotsMask = 0x5;
    original.m_slotCount = 7;
    original.SetIsDwellerInventory(true);
    Listen(original);

    for (const bool assigned : {false, true})
    {
        SCOPED_TRACE(assigned ? "assigned" : "constructed");
        DravonInventoryContainer assignedCopy;
        // Gives the assignment old stock to replace. If it were merged instead, the copy would
        // have three stacks, not the two checked below.
        assignedCopy.AddItems(Item("Wood"), 1);
        if (assigned)
            assignedCopy = original;
        const DravonInventoryContainer constructedCopy(original);
        // Copies once more, so the checks below cover the copy constructor in both rounds and the
        // assignment in the second.
        DravonInventoryContainer copy(assigned ? assignedCopy : constructedCopy);
        ASSERT_EQ(copy.GetElements().Size(), 2);
        EXPECT_EQ(PieceHPs(copy.GetElements()[0]), (std::vector<float>{0.5f, 2.0f}));
        EXPECT_TRUE(copy.GetElements()[0].GetEntries()[0].m_equipped);
        EXPECT_TRUE(copy.GetElements()[0].GetEntries()[1].m_isEquipped);
        EXPECT_EQ(copy.GetElements()[0].GetDefinition(), Definition("Bolt"));
        ASSERT_EQ(copy.GetEquippedIndices().Size(), 1);
        EXPECT_EQ(copy.GetEquippedIndices()[0], 1);
        EXPECT_EQ(copy.m_acceptedItemSlotsMask, 0x5u);
        EXPECT_EQ(copy.m_slotCount, 7);
        EXPECT_EQ(copy.GetOwner(), &owner);
        EXPECT_TRUE(copy.IsDwellerInventory());

        // The copy's listeners are the original's; its pieces its own.
        g_inventoryOpsChanges.clear();
        // Takes unequipped pieces only, which keeps the shared owner out of it: the copy points at
        // the same owner as the original and could otherwise make it unequip things.
        copy.RemoveItems(Item("Nail"), 1, true);
        ASSERT_EQ(g_inventoryOpsChanges.size(), 1u);
        EXPECT_EQ(g_inventoryOpsChanges[0].first, m_listener);
        // The copy now has 2 nails and the original still 3, which also leaves the original ready
        // for the second round.
        EXPECT_EQ(original.GetItemCount(Item("Nail")), 3);
    }
}

TEST_F(InventoryOperations, AssigningReusesListenerLinksAndReleasesThePairsItDrops)
{
    auto* kept = new DravonComponent();
    auto* dropped = new DravonComponent();
    auto* fresh = new DravonComponent();
    DravonInventoryContainer target;
    target.AddListener(kept, &InventoryOpsRecordChange);
    target.AddListener(dropped, &InventoryOpsRecordChange);
    target.AddListener(dropped, &InventoryOpsRecordChange);
    DravonInventoryContainer source;
    source.AddListener(kept, &InventoryOpsRecordChange);
    source.AddListener(fresh, &InventoryOpsRecordChange);
    // The link blocks are remembered before the assignment because afterwards the target's pairs
    // point elsewhere. Both listeners of the source are added already, so its reference to the
    // kept link is part of the starting count.
    SafePointerLink* keptLink = target.GetListeners()[0].m_target.GetLinkBlock();
    SafePointerLink* droppedLink = target.GetListeners()[1].m_target.GetLinkBlock();
    const i32 keptReferences = keptLink->References;
    const i32 droppedReferences = droppedLink->References;

    target = source;

    const DynarraySafe<InventoryListener>& listeners = target.GetListeners();
    ASSERT_EQ(listeners.Size(), 2);
    EXPECT_EQ(listeners[0].m_target.GetLinkBlock(), keptLink);
    EXPECT_EQ(keptLink->References, keptReferences)
        << "a pointer already on the link keeps its one reference";
    EXPECT_EQ(listeners[1].m_target.GetLinkBlock(), source.GetListeners()[1].m_target.GetLinkBlock());
    // The target held {kept, dropped, dropped} and takes {kept, fresh}: the second pair changes
    // over to the fresh link and the third is cleared, which gives back one reference each.
    EXPECT_EQ(droppedLink->References, droppedReferences - 2) << "both dropped pairs released their links";
    // The pair at index 2 lies past Size, so reading it through Data below is valid only while
    // this capacity holds; hence the assertion that stops the test.
    ASSERT_GE(listeners.MaxSize, 3) << "the spare pair stays allocated";
    EXPECT_FALSE(listeners.Data[2].m_target.HoldsLink());
    EXPECT_EQ(listeners.Data[2].m_callback, nullptr);

    target.NotifyListeners(0);
    const std::vector<std::pair<DravonComponent*, i32>> heard = {{fresh, 0}, {kept, 0}};
    EXPECT_EQ(g_inventoryOpsChanges, heard);
    // The test gives up its own references last: a component released before the notification
    // would have been dropped from the list instead of called.
    for (DravonComponent* component : {kept, dropped, fresh})
        component->Release();
}
