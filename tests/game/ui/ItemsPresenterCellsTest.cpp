// The cells a grid makes of its container: stacks of StackSize or whole
// stacks, a cell of its own with a durability bar for every worn piece, the
// grayed cell of equipped pieces that may not be traded, the free and
// disabled slots of an ungrouped grid, the rows, the titled blocks in group
// order, and each cell's icon tile and count.
#include "ItemsPresenterFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace itemspresentercellstest
{
using namespace itemspresentertest;
using ItemsPresenterCells = ItemsPresenterTest;

// A cell as the test reads it back: its recipe, count, count text and
// durability bar (-1: hidden).
struct ShownCell
{
    std::string recipe;
    i32 count;
    std::u16string countText;
    // Width of the fill over width of its frame, so a whole piece would read 38 / 40 = 0.95 and
    // not 1.
    float bar;
};

// Pairs cells and infos by index: both lists walk the groups in the same order, so this needs one
// info for each button cell. The count comes from the info and the text from the render side, so a
// cell that counts right but prints wrong still fails.
std::vector<ShownCell> Shown(const DravonUIItemsPresenter& grid)
{
    std::vector<ShownCell> shown;
    const std::vector<UIElement*> cells = ItemsPresenterTest::Cells(grid);
    const std::vector<const DravonUIItemElementInfo*> infos = ItemsPresenterTest::Infos(grid);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        UIElement* cell = cells[i];
        ShownCell entry{cell != nullptr ? cell->GetName().c_str() : "<none>", infos[i]->m_count, u"", -1.0f};
        if (cell != nullptr)
        {
            // A missing COUNT reads as "<no text>" and not as an empty string, so it can't pass
            // for a cell that rightly shows no number.
            entry.countText = ItemsPresenterTest::ShownText(cell->FindElementByName("COUNT"));
            UIElement* bar = cell->FindElementByName("HP_BAR");
            // A hidden bar keeps the -1 set above. Both widths are read on the render thread after
            // a flush, so they include what the grid has posted.
            if (bar != nullptr && bar->IsVisibleFlag())
                entry.bar = ItemsPresenterTest::RenderSize(bar->FindElementByName("BAR")).x /
                            ItemsPresenterTest::RenderSize(bar).x;
        }
        shown.push_back(entry);
    }
    return shown;
}

// Each case builds one stack of coats and compares every cell it gives. A count of 1 or 0 goes
// with an empty text, and worn pieces come before the whole ones.
TEST_F(ItemsPresenterCells, StacksWornPiecesAndUntradeablePiecesAsCells)
{
    struct Case
    {
        const char* what;
        u32 stackSize;
        float fullHP;
        std::vector<float> pieces;
        // How often EquipOne is called on the stack once its pieces are in.
        i32 equipped;
        // When set, StackSize no longer splits the whole pieces: 25 with a StackSize of 10 is one
        // cell of 25 instead of 10, 10 and 5.
        bool wholeStacks;
        bool hideEquippedUntradeable;
        std::vector<ShownCell> cells;
    };
    // The bar's fill is 38 of the frame's 40 units when whole.
    const float kFill = 38.0f / 40.0f;
    const std::vector<float> k25(25, -1.0f);
    // A bar is the piece's HP over the definition's, times the fill: 12 of 40 gives 0.3 * 0.95 =
    // 0.285. Pieces of -1 HP under a definition of -1 count as whole and get no bar.
    const Case cases[] = {
        {"25 in stacks of 10",
         10,
         -1.0f,
         k25,
         0,
         false,
         false,
         {{"SLOT_BUTTON", 10, u"10", -1}, {"SLOT_BUTTON", 10, u"10", -1}, {"SLOT_BUTTON", 5, u"5", -1}}},
        {"25 as a whole stack", 10, -1.0f, k25, 0, true, false, {{"SLOT_BUTTON", 25, u"25", -1}}},
        {"StackSize 0 counts as 1",
         0,
         -1.0f,
         {-1, -1},
         0,
         false,
         false,
         {{"SLOT_BUTTON", 1, u"", -1}, {"SLOT_BUTTON", 1, u"", -1}}},
        {"two worn and three whole pieces",
         10,
         40.0f,
         {40, 12, 40, 30, 40},
         0,
         true,
         false,
         {{"SLOT_BUTTON", 1, u"", 0.3f * kFill},
          {"SLOT_BUTTON", 1, u"", 0.75f * kFill},
          {"SLOT_BUTTON", 3, u"3", -1}}},
        // More worn pieces than whole ones: still a cell for each.
        {"three worn of four",
         10,
         40.0f,
         {10, 40, 20, 30},
         0,
         false,
         false,
         {{"SLOT_BUTTON", 1, u"", 0.25f * kFill},
          {"SLOT_BUTTON", 1, u"", 0.5f * kFill},
          {"SLOT_BUTTON", 1, u"", 0.75f * kFill},
          {"SLOT_BUTTON", 1, u"", -1}}},
        {"an empty stack", 10, -1.0f, {}, 0, true, false, {{"SLOT_BUTTON_GRAYED", 0, u"", -1}}},
        {"equipped pieces hidden from trade",
         10,
         -1.0f,
         {-1, -1, -1, -1},
         1,
         true,
         true,
         {{"SLOT_BUTTON_GRAYED", 0, u"", -1}, {"SLOT_BUTTON", 3, u"3", -1}}},
        {"every piece equipped", 10, -1.0f, {-1, -1}, 2, true, true, {{"SLOT_BUTTON_GRAYED", 0, u"", -1}}},
        // The worn piece in use is as untradeable as a whole one.
        {"a worn piece equipped and hidden from trade",
         10,
         40.0f,
         {12, 40, 40},
         1,
         true,
         true,
         {{"SLOT_BUTTON_GRAYED", 0, u"", -1}, {"SLOT_BUTTON", 2, u"2", -1}}},
        {"equipped pieces in a grid that trades them",
         10,
         -1.0f,
         {-1, -1},
         1,
         true,
         false,
         {{"SLOT_BUTTON", 2, u"2", -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every case defines "Coat" anew with its own stack size and HP, so the last case's
        // definition goes first and the table holds just one.
        GetDravonItemConfig().GetEntries().Free();
        DravonItemElementConfig& coat =
            Define({"Coat", c.stackSize, DravonItemElementConfig::kSlotTorso, c.fullHP});
        // Written through the reference into the table's own entry, which holds only until the
        // next Define. It is set in all cases, so m_hideEquippedUntradeable alone decides whether
        // an equipped coat is grayed.
        coat.m_disableTradeWhenEquiped = true;
        DravonInventoryContainer container;
        // Makes the stack even when the list of pieces is empty; that is how "an empty stack" gets
        // a stack with nothing in it.
        AddPieces(container, "Coat", c.pieces);
        // Element 0 is the coat stack, the only one in this container. With pieces 12, 40, 40 and
        // one equipped, the expected cells are the grayed one and two whole pieces, so the worn
        // piece is the one in use.
        for (i32 i = 0; i < c.equipped; ++i)
            container.GetElements()[0].EquipOne();
        DravonUIItemsPresenter& grid = MakeGrid(&container);
        // The options must be set before Refresh, which builds the cells from them.
        grid.m_wholeStacks = c.wholeStacks;
        grid.m_hideEquippedUntradeable = c.hideEquippedUntradeable;
        grid.Refresh(false);
        const std::vector<ShownCell> shown = Shown(grid);
        // Stops here on a different size, since the loop below indexes both lists by the same i.
        ASSERT_EQ(shown.size(), c.cells.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ(shown[i].recipe, c.cells[i].recipe) << i;
            EXPECT_EQ(shown[i].count, c.cells[i].count) << i;
            EXPECT_EQ(shown[i].countText, c.cells[i].countText) << i;
            // The tolerance takes up float rounding only: a visible bar is never negative, so it
            // can't match the -1 of a hidden one.
            EXPECT_NEAR(shown[i].bar, c.cells[i].bar, 1e-4f) << i;
        }
        // Grayed cells count too: "equipped pieces hidden from trade" gives 2.
        EXPECT_EQ(grid.GetTotalCells(), static_cast<i32>(c.cells.size()));
    }
}

TEST_F(ItemsPresenterCells, AnUngroupedGridFillsFreeSlotsThenDisabledOnesUpToTheLimit)
{
    Define({"Wood", 10});
    Define({"Cloth", 10});
    struct Case
    {
        const char* what;
        // Slots of the container; -1 is unlimited and gives neither free nor disabled cells.
        i32 slotCount;
        i32 cellLimit;
        // Pieces of wood, in stacks of 10: 15 make two cells and 25 make three.
        i32 wood;
        i32 items;
        // Slots left after the item cells, not below 0: 8 - 2 = 6, and 1 slot under 3 stacks
        // leaves none.
        i32 empty;
        // Cells from the larger of slots and items up to the limit: 30 - 8 = 22, and 4 - 3 = 1
        // when three stacks overfill one slot. A limit of 5 under 8 slots adds none and cuts none.
        i32 off;
    };
    const Case cases[] = {
        {"empty container", 8, 30, 0, 0, 8, 22},
        {"two item cells", 8, 30, 15, 2, 6, 22},
        {"no limit", 8, -1, 15, 2, 6, 0},
        {"limit below the slots", 8, 5, 0, 0, 8, 0},
        {"an unlimited container has neither", -1, 30, 15, 2, 0, 0},
        // More stacks than slots: the disabled slots still end at the limit.
        {"over its slots", 1, 4, 25, 3, 0, 1},
        // A slot count from a damaged save shows a bounded number of cells.
        {"a slot count past all reason", 2000000000, 30, 15, 2, DravonUIItemsPresenter::kMaxSlotCells, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInventoryContainer container;
        container.m_slotCount = c.slotCount;
        // An empty case gets no stack at all, because a stack without pieces would show as a
        // grayed cell.
        if (c.wood > 0)
            container.AddItems(NameString("Wood"), c.wood);
        DravonUIItemsPresenter& grid = MakeGrid(&container);
        grid.m_grouped = false;
        grid.m_wholeStacks = false;
        grid.m_cellLimit = c.cellLimit;
        grid.Refresh(false);
        // Even an empty container gives one block here, and the checks below index it.
        ASSERT_EQ(grid.GetGroups().size(), 1u);
        const std::vector<std::string> names = SlotNames(grid);
        std::vector<std::string> expected(static_cast<size_t>(c.items), "SLOT_BUTTON");
        expected.insert(expected.end(), static_cast<size_t>(c.empty), "SLOT_EMPTY");
        expected.insert(expected.end(), static_cast<size_t>(c.off), "SLOT_OFF");
        EXPECT_EQ(names, expected);
        // Only item cells count; the free and disabled slots are left out.
        EXPECT_EQ(grid.GetTotalCells(), c.items);
        // The block has no title, and rows of seven cells (448 / 64).
        UIElement* block = grid.GetGroups()[0]->m_block.Get();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->FindChild(NameString("TITLE")), nullptr);
        EXPECT_EQ(grid.GetGroups()[0]->m_columns, 7);
        size_t rows = 0;
        // Without a title each child of the block has to be a row, so the walk checks them all.
        for (UIElement* row = block->GetFirstChild(); row != nullptr; row = row->GetNextSibling())
        {
            EXPECT_EQ(row->GetName(), NameString("ITEMS_ROW"));
            i32 inRow = 0;
            for (UIElement* cell = row->GetFirstChild(); cell != nullptr; cell = cell->GetNextSibling())
                ++inRow;
            EXPECT_LE(inRow, 7);
            ++rows;
        }
        // Adding 6 before dividing by 7 rounds up: 30 cells give 36 / 7 = 5 rows, 8 give 2 and 4
        // give 1.
        EXPECT_EQ(rows, (names.size() + 6) / 7);
    }
}

TEST_F(ItemsPresenterCells, GroupedBlocksComeInCategoryOrderUnderTheirTitles)
{
    SetCategories({"Weapons", "Food", "Medicine"}, {});
    Define({"Rifle", 1, DravonItemElementConfig::kSlotGun, -1.0f, "Weapons"});
    Define({"Bread", 4, 0, -1.0f, "Food"});
    Define({"Rope", 4, 0, -1.0f, ""});
    Define({"Hat", 4, DravonItemElementConfig::kSlotHead, -1.0f, "Clothes"});
    DravonInventoryContainer container;
    // Added in the reverse of the expected order, so the container's own order can't pass for the
    // category order.
    for (const char* name : {"Hat", "Rope", "Bread", "Rifle"})
        container.AddItems(NameString(name), 2);
    DravonUIItemsPresenter& grid = MakeGrid(&container);
    // Splits the two rifles, at a stack size of 1, into two cells; the other items stay at one
    // cell each, five in all.
    grid.m_wholeStacks = false;
    grid.Refresh(false);

    // Medicine has nothing: no block for it.
    std::vector<std::string> titles;
    for (const auto& block : grid.GetGroups())
    {
        UIElement* title = block->m_block->FindChild(NameString("TITLE"));
        ASSERT_NE(title, nullptr);
        // Checked before the static_cast below, which does not test the type itself. The key is
        // compared, so the test needs no translated titles.
        ASSERT_TRUE(title->IsUITextBase());
        titles.push_back(static_cast<UITextBase*>(title)->GetTextKey().c_str());
        EXPECT_EQ(block->m_block->GetFirstChild(), title) << "the title heads its block";
    }
    const std::vector<std::string> expected = {"Items/Groups/Weapons", "Items/Groups/Food",
                                               "Items/Groups/Other", "Items/Groups/Clothes"};
    EXPECT_EQ(titles, expected);
    std::vector<std::string> items;
    for (const DravonUIItemElementInfo* info : Infos(grid))
        items.push_back(info->m_itemName.c_str());
    EXPECT_EQ(items, (std::vector<std::string>{"Rifle", "Rifle", "Bread", "Rope", "Hat"}));
    // The blocks lie in the root in that order.
    UIElement* root = grid.GetRoot();
    i32 blocks = 0;
    // Walks children and groups side by side; the count afterwards shows that no block is missing
    // from the root.
    for (UIElement* child = root->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling(), ++blocks)
        EXPECT_EQ(child, grid.GetGroups()[static_cast<size_t>(blocks)]->m_block.Get());
    EXPECT_EQ(blocks, 4);

    // A refresh after the container changed rebuilds the blocks.
    container.RemoveItems(NameString("Rope"), 2, false);
    // With both ropes gone "Other" is empty and loses its block: three blocks and 5 - 1 = 4 cells
    // remain.
    grid.Refresh(true);
    EXPECT_EQ(grid.GetGroups().size(), 3u);
    EXPECT_EQ(grid.GetTotalCells(), 4);
}

TEST_F(ItemsPresenterCells, TheIconIsTheItemsTileOfTheAtlasAndOnlyEquipableItemsShowTheButton)
{
    DravonItemElementConfig& rifle = Define({"Rifle", 1, DravonItemElementConfig::kSlotGun});
    // Set before "Bread" is defined, because the reference lasts only until the next Define.
    rifle.m_iconIndex = 10;
    Define({"Bread", 4});
    DravonInventoryContainer container;
    container.AddItems(NameString("Rifle"), 1);
    container.AddItems(NameString("Bread"), 1);
    // The same container with its flag flipped; each pass makes a new grid, so its cells are built
    // under the current flag.
    for (const bool dwellers : {true, false})
    {
        SCOPED_TRACE(dwellers ? "a dweller's inventory" : "a crate");
        container.SetIsDwellerInventory(dwellers);
        DravonUIItemsPresenter& grid = MakeGrid(&container);
        grid.Refresh(false);
        UIElement* rifleCell = CellOf(grid, "Rifle");
        UIElement* breadCell = CellOf(grid, "Bread");
        ASSERT_NE(rifleCell, nullptr);
        ASSERT_NE(breadCell, nullptr);
        auto* icon = dynamic_cast<UIPicture*>(rifleCell->FindElementByName("ICON"));
        // Null for a missing ICON as well as for one that is no picture.
        ASSERT_NE(icon, nullptr);
        // Tile 10 of eight columns: column 2, row 1.
        RenderTaskStream::FlushTasks(true);
        Vector scale;
        Vector offset;
        // The mapping is render side state, so it is read on that thread, after the flush has run
        // the posted tasks.
        uitest::RunOnRenderThread(
            [&]
            {
                scale = icon->PictureRenderState().mappingScale;
                offset = icon->PictureRenderState().mappingOffset;
            });
        // One tile of an atlas of 8 by 8 is 1 / 8 of each side; column 2 starts at 2 / 8 = 0.25
        // and row 1 at 1 / 8 = 0.125.
        EXPECT_FLOAT_EQ(scale.x, 0.125f);
        EXPECT_FLOAT_EQ(scale.y, 0.125f);
        EXPECT_FLOAT_EQ(offset.x, 0.25f);
        EXPECT_FLOAT_EQ(offset.y, 0.125f);
        // Item cells take the gamepad's focus and keep their info.
        EXPECT_NE(rifleCell->GetFlags() & DravonUIItemsPresenter::kItemCellFlag, 0u);
        // The user value is the address of the cell's info. Index 0 is the bread although the
        // rifle went in first: neither has a category, so the name decides.
        EXPECT_EQ(breadCell->GetUserValue(), reinterpret_cast<u64>(Infos(grid)[0]));
        UIElement* rifleHolder = rifleCell->FindElementByName("EQUIP_HOLDER");
        UIElement* breadHolder = breadCell->FindElementByName("EQUIP_HOLDER");
        ASSERT_NE(rifleHolder, nullptr);
        ASSERT_NE(breadHolder, nullptr);
        EXPECT_EQ(rifleHolder->IsVisibleFlag(), dwellers);
        // Bread has no slot to go in, so its button stays hidden even in a dweller's inventory.
        EXPECT_FALSE(breadHolder->IsVisibleFlag());
    }
}

TEST_F(ItemsPresenterCells, TheGridsCellPresetGoesOnEveryNewCell)
{
    Define({"Wood", 2});
    DravonInventoryContainer container;
    container.AddItems(NameString("Wood"), 3);
    struct Case
    {
        const char* preset;
        bool marked;
        Vector color;
    };
    const Case cases[] = {
        {"", false, Vector()},
        {"ADD", true, Vector(120.0f, 180.0f, 120.0f, 255.0f)},
        {"REMOVE", true, Vector(200.0f, 96.0f, 88.0f, 255.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.preset);
        DravonUIItemsPresenter& grid = MakeGrid(&container);
        // Three pieces in stacks of 2 make two cells, so a preset put on the first cell alone
        // would fail.
        grid.m_wholeStacks = false;
        grid.m_cellPreset = NameString(c.preset);
        grid.Refresh(false);
        ASSERT_EQ(Cells(grid).size(), 2u);
        for (UIElement* cell : Cells(grid))
        {
            UIElement* mark = cell->FindElementByName("TRANSFER_MARK");
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->IsVisibleFlag(), c.marked);
            if (!c.marked)
                continue;
            // The recipe's sRGB bytes, in linear light on the render side.
            const Vector shown = RenderColor(mark);
            // For example 120 / 255 = 0.471, and to the power 2.2 about 0.19. Alpha is not
            // compared.
            EXPECT_NEAR(shown.x, std::pow(c.color.x / 255.0f, 2.2f), 1e-3f);
            EXPECT_NEAR(shown.y, std::pow(c.color.y / 255.0f, 2.2f), 1e-3f);
            EXPECT_NEAR(shown.z, std::pow(c.color.z / 255.0f, 2.2f), 1e-3f);
        }
    }
}

TEST_F(ItemsPresenterCells, WithoutAContainerOrRecipeNothingIsBuilt)
{
    Define({"Wood", 4});
    DravonUIItemsPresenter& none = MakeGrid(nullptr);
    none.Refresh(false);
    EXPECT_TRUE(none.GetGroups().empty());
    // The same -1 that stands for an unlimited container.
    EXPECT_EQ(none.GetTotalSlotCount(), -1);
    EXPECT_EQ(none.GetRoot()->GetFirstChild(), nullptr);

    DravonInventoryContainer container;
    container.AddItems(NameString("Wood"), 3);
    DravonUIItemsPresenter& missing = MakeGrid(&container);
    missing.m_groupRecipe = NameString("UI/NoSuchItemsRecipe");
    missing.Refresh(false);
    // The container does hold wood here, so only the unknown recipe name keeps the grid empty.
    EXPECT_TRUE(missing.GetGroups().empty());
    EXPECT_EQ(missing.GetTotalCells(), 0);
}
} // namespace itemspresentercellstest
