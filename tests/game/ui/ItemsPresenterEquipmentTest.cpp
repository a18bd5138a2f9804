// Equipping from a grid: the marks follow what the container's owner wears,
// the equip buttons put items on and take them off through the owner, and a
// grid never takes off what the owner wears from elsewhere.
#include "ItemsPresenterFixture.h"

#include <gtest/gtest.h>

namespace itemspresenterequipmenttest
{
using namespace itemspresentertest;

// Gives each test an owner whose own equipment container holds two items with a slot and one
// without. The base TearDown drops the grids before it drops m_owner, so no grid outlives the
// container shown from Pack().
class ItemsPresenterEquipment : public ItemsPresenterTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it empties the item table that the definitions below go into.
        ItemsPresenterTest::SetUp();
        Define({"Rifle", 1, DravonItemElementConfig::kSlotGun});
        Define({"Helmet", 1, DravonItemElementConfig::kSlotHead});
        Define({"Bread", 4});
        m_owner = std::make_unique<DravonItemEntity>();
        // Without this flag the cells hide their equip buttons, even for items with a slot.
        Pack().SetIsDwellerInventory(true);
        for (const char* name : {"Rifle", "Helmet", "Bread"})
            Pack().AddItems(NameString(name), 1);
    }
    DravonInventoryContainer& Pack() { return m_owner->GetEquipmentContainer(); }
    // Asks the owner and not the grid, so a mark that changed without the owner is noticed.
    bool Wears(const char* name) const { return m_owner->IsEquipped(NameString(name)); }
    // Passes a null cell on as null, so one ASSERT_NE on the part covers a missing cell too.
    static UIElement* Part(UIElement* cell, const char* name)
    {
        return cell != nullptr ? cell->FindElementByName(name) : nullptr;
    }
};

TEST_F(ItemsPresenterEquipment, TheOwnersEquipmentMarksItsCellsAndNamesTheSlotOfTheSelection)
{
    SetEnglish("UI/InventoryScreen/EquipmentSlots/Gun", u"In hand");
    // Put on before the grid exists, so the marks can only come from the owner's state at Refresh.
    ASSERT_TRUE(m_owner->EquipItem(NameString("Rifle")));
    DravonUIItemsPresenter& grid = MakeGrid(&Pack());
    grid.Refresh(false);
    UIElement* rifle = CellOf(grid, "Rifle");
    UIElement* helmet = CellOf(grid, "Helmet");
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotGun), grid.GetCellIndex(rifle));
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotHead), -1);
    // Bread has kSlotNone, yet asking for that slot finds no cell.
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotNone), -1);
    struct Expected
    {
        UIElement* cell;
        bool marked;
        std::u16string slotName;
    };
    // The label in the cell reads "Gun", while the property for the selected item gives the
    // English string "In hand" set above.
    for (const Expected& e : {Expected{rifle, true, u"Gun"}, Expected{helmet, false, u""}})
    {
        SCOPED_TRACE(e.marked ? "the rifle" : "the helmet");
        ASSERT_NE(Part(e.cell, "EQUIP_BUTTON"), nullptr);
        EXPECT_EQ(Part(e.cell, "EQUIP_BUTTON")->IsSelectedFlag(), e.marked);
        EXPECT_EQ(Part(e.cell, "EQUIPPED_MARK")->IsVisibleFlag(), e.marked);
        EXPECT_EQ(ShownText(Part(e.cell, "BODY_SLOT_NAME")), e.slotName);
    }
    EXPECT_TRUE(Wears("Rifle"));

    // Throws away what building the grid reported, so the lists below hold the clicks' calls
    // alone.
    m_listener.Take();
    Click(rifle);
    EXPECT_EQ(ShownSlot(), u"In hand");
    // The order counts: the listener hears of the equipped state first, then of the selection, and
    // of the possible drag last. All three come from one click.
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"equipped-selected:1", "selection", "drag"}));
    Click(helmet);
    EXPECT_EQ(ShownSlot(), u"");
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"equipped-selected:0", "selection", "drag"}));
}

TEST_F(ItemsPresenterEquipment, TheEquipButtonPutsTheItemOnAndTakesItOffThroughTheOwner)
{
    DravonUIItemsPresenter& grid = MakeGrid(&Pack());
    grid.Refresh(false);
    UIElement* helmet = CellOf(grid, "Helmet");
    // Selects another cell first, so that the move of the selection to the helmet can be seen.
    Click(CellOf(grid, "Bread"));
    m_listener.Take();

    // The button's press is its own: the cell under it starts no drag and
    // is not selected by it; equipping then selects it.
    Click(Part(helmet, "EQUIP_BUTTON"));
    EXPECT_TRUE(Wears("Helmet"));
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotHead), grid.GetCellIndex(helmet));
    EXPECT_EQ(grid.GetSelectedCell(), helmet);
    EXPECT_TRUE(helmet->IsSelectedFlag());
    EXPECT_FALSE(CellOf(grid, "Bread")->IsSelectedFlag());
    EXPECT_TRUE(Part(helmet, "EQUIPPED_MARK")->IsVisibleFlag());
    // No "drag" and no "selection" in the list: the press did not reach the cell, and equipping
    // moves the selection without that call.
    EXPECT_EQ(m_listener.Take(), (std::vector<std::string>{"equipped-selected:1", "changed"}));

    Click(Part(helmet, "EQUIP_BUTTON"));
    EXPECT_FALSE(Wears("Helmet"));
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotHead), -1);
    EXPECT_FALSE(Part(helmet, "EQUIPPED_MARK")->IsVisibleFlag());
    // Taking off names the item before the other two calls; putting on has no such call.
    EXPECT_EQ(m_listener.Take(),
              (std::vector<std::string>{"unequipped:Helmet", "equipped-selected:0", "changed"}));

    // From code: a toggle, and nothing for an item without a slot.
    grid.ToggleCellEquipped(helmet);
    EXPECT_TRUE(Wears("Helmet"));
    grid.ToggleCellEquipped(helmet);
    EXPECT_FALSE(Wears("Helmet"));
    m_listener.Take();
    // Asking to equip an item without a slot is ignored silently: nothing is worn and the listener
    // hears nothing.
    grid.SetCellEquipped(CellOf(grid, "Bread"), true);
    EXPECT_FALSE(Wears("Bread"));
    EXPECT_TRUE(m_listener.Take().empty());
}

TEST_F(ItemsPresenterEquipment, AGridNeverTakesOffWhatTheOwnerWearsFromElsewhere)
{
    ASSERT_TRUE(m_owner->EquipItem(NameString("Rifle")));
    // The owner's cart: another container of the same owner, without the
    // rifle the owner wears.
    DravonInventoryContainer cart;
    // Same owner as the pack but another container, so the owner wears a rifle that this grid has
    // no cell for.
    cart.SetOwner(m_owner.get());
    cart.SetIsDwellerInventory(true);
    cart.AddItems(NameString("Bread"), 2);
    DravonUIItemsPresenter& grid = MakeGrid(&cart);
    grid.Refresh(false);
    // No cell here holds the rifle, so the slot counts as empty for this grid while the owner
    // still wears it.
    EXPECT_EQ(grid.GetEquippedCellIndex(DravonItemElementConfig::kSlotGun), -1);
    EXPECT_TRUE(Wears("Rifle"));
    // Runs the marks once more by themselves: updating them must only read the owner, or the slot
    // without a cell here would take the rifle off.
    grid.UpdateEquipmentMarks();
    EXPECT_TRUE(Wears("Rifle"));
}
} // namespace itemspresenterequipmenttest
