// Moving items out of a grid: a second click on the selected cell moves one
// piece, a second right click up to the cell's count but never more than
// ten, to the first target with room; an equipped piece is taken off first
// and the owner's panel hears of it before the move; a cell finds its stack
// again by name, and moves nothing once the stack is gone.
#include "ItemsPresenterFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace itemspresentertransfertest
{
using namespace itemspresentertest;
using ItemsPresenterTransfer = ItemsPresenterTest;

// The sounds these tests name have no entry, so asking for one leaves a log line of this text and
// the sound's name. Counting such lines in a LogCapture tells which sound was asked for and how
// often.
constexpr const char* kMissingSound = "nonexistent sound entry ";

TEST_F(ItemsPresenterTransfer, ASecondClickMovesOnePieceAndASecondRightClickUpToTenToTheFirstTargetWithRoom)
{
    // firstTargetSlots limits the first target alone. toFirst and toSecond are the pieces each
    // target should hold afterwards, and the source must be left with 25 less both.
    struct Case
    {
        const char* what;
        u32 stackSize;
        i32 firstTargetSlots;
        u32 button;
        i32 toFirst;
        i32 toSecond;
    };
    // The first target's room is its slots times the stack size: 2 x 10 = 20 leaves the limit of
    // ten to decide, 1 x 4 = 4 cuts the move to four. The rest of the ten isn't passed on to the
    // second target, which gets pieces when the first has no room at all.
    const Case cases[] = {
        {"room for 20: ten", 10, 2, kRightButton, 10, 0},
        {"room for 4: four", 4, 1, kRightButton, 4, 0},
        {"a left click: one", 10, 2, kLeftButton, 1, 0},
        {"no room in the first: the second takes ten", 10, 0, kRightButton, 0, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Wood is defined anew in each pass with another stack size, so the definition of the pass
        // before has to go first.
        GetDravonItemConfig().GetEntries().Free();
        Define({"Wood", c.stackSize});
        DravonInventoryContainer source;
        source.AddItems(NameString("Wood"), 25);
        DravonInventoryContainer first;
        first.m_slotCount = c.firstTargetSlots;
        DravonInventoryContainer second;
        DravonUIItemsPresenter& grid = MakeGrid(&source);
        DravonUIItemsPresenter& firstGrid = MakeGrid(&first);
        // The slot count matters only with whole stacks off; otherwise the capacity is unlimited
        // and the cases with one slot or none would not hold.
        firstGrid.m_wholeStacks = false;
        DravonUIItemsPresenter& secondGrid = MakeGrid(&second);
        // Targets are tried in the order they are added, so swapping these two lines would change
        // which one receives the wood.
        grid.AddTransferTarget(&firstGrid);
        grid.AddTransferTarget(&secondGrid);
        grid.Refresh(false);
        // The source grid keeps whole stacks, so 25 pieces share one cell though a stack holds 10
        // or 4. The cell's count therefore never limits the move here.
        ASSERT_EQ(grid.GetTotalCells(), 1);
        UIElement* cell = Cells(grid)[0];

        Click(cell);
        EXPECT_EQ(source.GetItemCount(NameString("Wood")), 25) << "the first click selects";
        // Drops what the first click reported, so that the record compared below belongs to the
        // second click alone.
        m_listener.Take();
        LogCapture log;
        Click(cell, c.button);
        EXPECT_EQ(first.GetItemCount(NameString("Wood")), c.toFirst);
        EXPECT_EQ(second.GetItemCount(NameString("Wood")), c.toSecond);
        EXPECT_EQ(source.GetItemCount(NameString("Wood")), 25 - c.toFirst - c.toSecond);
        // The press still offers a drag, but there is no "selection" notice because the cell was
        // selected already.
        EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"drag", "changed"}));
        // The item's own take sound, as no transfer sound is set.
        EXPECT_EQ(log.Count(std::string(kMissingSound) + "PresenterTest_Take_Wood"), 1);
        EXPECT_TRUE(cell->IsSelectedFlag()) << "the cell stays selected";
    }
}

TEST_F(ItemsPresenterTransfer, OnlyTheReleaseOfASecondPressOnTheSelectedCellMoves)
{
    Define({"Wood", 10});
    Define({"Cloth", 10});
    DravonInventoryContainer source;
    source.AddItems(NameString("Wood"), 5);
    source.AddItems(NameString("Cloth"), 5);
    DravonInventoryContainer crate;
    DravonUIItemsPresenter& grid = MakeGrid(&source);
    DravonUIItemsPresenter& crateGrid = MakeGrid(&crate);
    grid.AddTransferTarget(&crateGrid);
    // A transfer sound set on the grid replaces the item's own take sound, hence the counts of one
    // and none below.
    grid.m_transferSound = NameString("PresenterTest_Transfer");
    grid.Refresh(false);
    UIElement* wood = CellOf(grid, "Wood");
    UIElement* cloth = CellOf(grid, "Cloth");

    // Wood twice (one moves), cloth once, wood again once: the last press
    // selects wood anew and moves nothing.
    LogCapture log;
    Click(wood);
    Click(wood);
    Click(cloth);
    Click(wood);
    EXPECT_EQ(crate.GetItemCount(NameString("Wood")), 1);
    EXPECT_EQ(crate.GetItemCount(NameString("Cloth")), 0);
    EXPECT_EQ(log.Count(std::string(kMissingSound) + "PresenterTest_Transfer"), 1);
    EXPECT_EQ(log.Count(std::string(kMissingSound) + "PresenterTest_Take_Wood"), 0);

    // Without click transfers the second click only selects again.
    grid.m_clickTransferEnabled = false;
    // Wood is still selected from the last click, so this press would move a second piece if the
    // flag were on.
    Click(wood);
    EXPECT_EQ(crate.GetItemCount(NameString("Wood")), 1);
    EXPECT_TRUE(wood->IsSelectedFlag());
}

TEST_F(ItemsPresenterTransfer, AnEquippedPieceIsTakenOffFirstAndTheListenerHearsBeforeTheMove)
{
    Define({"Rifle", 1, DravonItemElementConfig::kSlotGun});
    // The pack belongs to this entity, so the owner is kept in the fixture's member, which
    // outlives the grid's use of the container here.
    m_owner = std::make_unique<DravonItemEntity>();
    DravonInventoryContainer& pack = m_owner->GetEquipmentContainer();
    pack.SetIsDwellerInventory(true);
    pack.AddItems(NameString("Rifle"), 1);
    ASSERT_TRUE(m_owner->EquipItem(NameString("Rifle")));
    DravonInventoryContainer crate;
    DravonUIItemsPresenter& grid = MakeGrid(&pack);
    DravonUIItemsPresenter& crateGrid = MakeGrid(&crate);
    grid.Refresh(false);
    ASSERT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotGun), 0);
    UIElement* button = Cells(grid)[0]->FindElementByName("EQUIP_BUTTON");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsSelectedFlag());

    std::vector<std::string> seen;
    // Notes the state at the very moment of the notice; checks made after the move could not tell
    // which came first.
    m_listener.onUnequipped = [&]
    {
        seen.push_back("held " + std::to_string(pack.GetItemCount(NameString("Rifle"))) + ", worn " +
                       (m_owner->IsEquipped(NameString("Rifle")) ? "yes" : "no"));
    };
    grid.SetSelectedIndex(0);
    m_listener.Take();
    grid.MoveSelectedTo(&crateGrid, 1, false);
    // At the notice the rifle is both held and worn: the listener hears before the piece is taken
    // off as well as before it leaves the pack.
    EXPECT_EQ(seen, std::vector<std::string>{"held 1, worn yes"});
    EXPECT_EQ(m_listener.Take(),
              (std::vector<std::string>{"unequipped:Rifle", "equipped-selected:0", "changed", "changed"}));
    EXPECT_FALSE(m_owner->IsEquipped(NameString("Rifle")));
    // The button was looked up before the move and the test calls no Refresh since, so this reads
    // the mark on the same cell element.
    EXPECT_FALSE(button->IsSelectedFlag()) << "the mark went before the move";
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotGun), -1);
    EXPECT_EQ(pack.GetItemCount(NameString("Rifle")), 0);
    EXPECT_EQ(crate.GetItemCount(NameString("Rifle")), 1);
}

TEST_F(ItemsPresenterTransfer, ACellFindsItsStackByNameAndMovesNothingOnceItIsGone)
{
    Define({"Bread", 4});
    Define({"Wood", 4});
    DravonInventoryContainer source;
    source.AddItems(NameString("Bread"), 3);
    source.AddItems(NameString("Wood"), 3);
    DravonInventoryContainer crate;
    DravonUIItemsPresenter& grid = MakeGrid(&source);
    DravonUIItemsPresenter& crateGrid = MakeGrid(&crate);
    grid.AddTransferTarget(&crateGrid);
    grid.Refresh(false);
    grid.SetSelectedIndex(grid.GetCellIndex(CellOf(grid, "Wood")));
    // The index is the stack's place in the container when the grid was refreshed: bread 0, wood
    // 1.
    ASSERT_EQ(grid.GetSelectedInfo()->m_elementIndex, 1);

    // The bread's stack goes: wood's moves to the front of the list.
    source.RemoveItems(NameString("Bread"), 3, false);
    ASSERT_EQ(source.GetElements()[0].GetName(), NameString("Wood"));
    // The grid isn't refreshed, so the place it noted for wood is out of date. The name still
    // leads to the stack, now at 0, and two of its three pieces move.
    grid.MoveSelectedTo(&crateGrid, 2, false);
    EXPECT_EQ(crate.GetItemCount(NameString("Wood")), 2);
    EXPECT_EQ(source.GetItemCount(NameString("Wood")), 1);

    source.RemoveItems(NameString("Wood"), 1, false);
    // With bread in the list again, a cell going by position could take the wrong item; the crate
    // must stay without bread.
    source.AddItems(NameString("Bread"), 2);
    m_listener.Take();
    // Both ways of moving are tried on the vanished stack, and neither may move a piece or send a
    // notice.
    grid.MoveSelectedTo(&crateGrid, 1, false);
    grid.TransferSelected(true, false);
    EXPECT_EQ(crate.GetItemCount(NameString("Bread")), 0);
    EXPECT_EQ(crate.GetItemCount(NameString("Wood")), 2);
    EXPECT_TRUE(m_listener.Take().empty());
}

TEST_F(ItemsPresenterTransfer, CapacityFollowsTheTargetsLimitsAndItsRefusalOfHeritage)
{
    struct Case
    {
        const char* what;
        bool wholeStacks;
        i32 slotCount;
        bool refuseHeritage;
        bool heritageItem;
        i32 capacity;
    };
    // Two slots of 5 give 10. Refusal takes both flags, the grid's and the item's: the last three
    // rows set one, both, then the other, and only both give 0.
    const Case cases[] = {
        {"two free slots of 5", false, 2, false, false, 10},
        {"whole stacks ignore the slots", true, 2, false, false, kDravonUnlimitedCapacity},
        {"a heritage item where it is welcome", false, 2, false, true, 10},
        {"a heritage item refused", false, 2, true, true, 0},
        {"an ordinary item in a refusing grid", false, 2, true, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDravonItemConfig().GetEntries().Free();
        Define({"Locket", 5}).m_isHeritageItem = c.heritageItem;
        DravonInventoryContainer box;
        box.m_slotCount = c.slotCount;
        DravonUIItemsPresenter& grid = MakeGrid(&box);
        grid.m_wholeStacks = c.wholeStacks;
        grid.m_refuseHeritageItems = c.refuseHeritage;
        EXPECT_EQ(grid.GetFreeCapacityFor(Definition("Locket")), c.capacity);
    }
    // The last case left Locket an ordinary item, so it is defined again as heritage for the
    // checks below.
    GetDravonItemConfig().GetEntries().Free();
    Define({"Locket", 5}).m_isHeritageItem = true;
    // A grid without a container has no room, even with whole stacks on.
    EXPECT_EQ(MakeGrid(nullptr).GetFreeCapacityFor(Definition("Locket")), 0);

    // A click transfer passes a target that refuses the item.
    DravonInventoryContainer source;
    source.AddItems(NameString("Locket"), 1);
    DravonInventoryContainer refusing;
    DravonInventoryContainer taking;
    DravonUIItemsPresenter& grid = MakeGrid(&source);
    DravonUIItemsPresenter& refusingGrid = MakeGrid(&refusing);
    refusingGrid.m_refuseHeritageItems = true;
    DravonUIItemsPresenter& takingGrid = MakeGrid(&taking);
    // The refusing grid comes first and has no slot limit in its way, so the locket reaches the
    // second target only because the refusal counts as no room.
    grid.AddTransferTarget(&refusingGrid);
    grid.AddTransferTarget(&takingGrid);
    grid.Refresh(false);
    grid.SetSelectedIndex(0);
    grid.TransferSelected(false, false);
    EXPECT_EQ(refusing.GetItemCount(NameString("Locket")), 0);
    EXPECT_EQ(taking.GetItemCount(NameString("Locket")), 1);

    // Taking all: the slots of the whole source must fit.
    refusing.m_slotCount = 0;
    // A new grid over the same container: the refusal was set on the other grid, so here it is the
    // missing slots that turn the locket away.
    DravonUIItemsPresenter& full = MakeGrid(&refusing);
    full.m_wholeStacks = false;
    EXPECT_FALSE(full.CanTakeAllFrom(&taking));
    // The refusing container is still empty, so there is nothing that has to fit.
    EXPECT_TRUE(takingGrid.CanTakeAllFrom(&refusing));
    EXPECT_FALSE(MakeGrid(nullptr).CanTakeAllFrom(&taking));
}
} // namespace itemspresentertransfertest
