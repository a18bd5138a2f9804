// The inventory panel's three modes on the sample recipe: which layout each
// opening shows, which buttons stand and act, the grids made, the texts and
// hints the opening writes, the open sound, and the slot count the main
// container gets.
#include "InventoryPanelFixture.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "input/InputKeys.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

namespace inventorypanel
{
namespace
{
// Opens the panel in modes 0, 1 and 2 and compares the recipe's elements with tables of expected
// flags, pad targets, text keys and slot counts. The tests put the global state in place first,
// such as the scavenge flag, timeline or day, because an opening takes its choices from it. Where
// one test opens the panel several times, it closes it from outside in between. The two local
// helpers answer with "<no text>" or null when something is not found, so a mismatch shows up in
// the expectation itself.
std::string KeyOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase()
               ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
               : "<no text>";
}

// The first button with the action wins. Null means either that no button has the action or that
// its element is gone, so an expected null does not tell these two apart.
UIElement* NavigationTarget(const DravonUIPanelController& panel, u32 action)
{
    for (const DravonUIPanelNavigationButton& button : panel.GetNavigationButtons())
    {
        if (button.Action == action)
            return button.Element.Get();
    }
    return nullptr;
}
} // namespace

TEST_F(InventoryPanelTest, EachModeShowsItsLayoutButtonsAndGrids)
{
    struct Case
    {
        const char* what;
        i32 mode;
        bool withCupboard;
        bool withCharacter;
        bool scavenging;
        // The layout: what the recipe's preset shows.
        bool searched, shelterInfo, portrait, takeButtons, packingButtons, allStays;
        // The buttons the panel sets itself.
        bool exitShown, exitEnabled, takeAllShown, equipShown, equipEnabled;
        // Recipe names of the elements that actions 23 and 24 should lead to. A null padX means
        // that action 24 must have no target at all.
        const char* padY;
        const char* padX;
    };
    // Each flag is the element's own: in the second row TAKE_BUTTONS is off while BUTTON_TAKE_ALL
    // is on. The equip button is visible in modes 0 and 1, but enabled only in the mode 0 rows.
    // The shelter information appears only for the stores opened without a cupboard.
    const Case cases[] = {
        {"searching out scavenging", 0, true, true, true, true, false, true, true, false, false, true, true,
         true, true, true, "BUTTON_EQUIP", "BUTTON_TAKE_ALL"},
        {"the backpack out scavenging", 0, false, true, true, false, false, true, false, false, false, true,
         true, true, true, true, "BUTTON_EQUIP", "BUTTON_TAKE_ALL"},
        {"searching at home", 1, true, true, false, true, false, false, true, false, false, true, true, true,
         true, false, "BUTTON_EQUIP", "BUTTON_TAKE_ALL"},
        {"the stores from the HUD", 1, false, false, false, false, true, false, false, false, false, true,
         true, true, true, false, "BUTTON_EQUIP", "BUTTON_TAKE_ALL"},
        {"packing for the night", 2, true, true, false, true, false, true, true, true, true, false, false,
         false, false, false, "STEAL_BUTTON", nullptr},
    };
    // Declared outside the loop because the openings receive a pointer to it. It is left unfilled,
    // since its presence is what selects the layout.
    DravonInventoryContainer cupboard;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);
        // Mode 1 shows the shelter's stores as the main container; the other modes show the
        // character's own equipment.
        DravonUIPanelInventoryParams params =
            Params(c.mode, c.mode == 1 ? &Stock() : &m_ada->GetEquipmentContainer(),
                   c.withCupboard ? &cupboard : nullptr);
        // Packing takes from the stores, so they replace the cupboard that the last row's
        // withCupboard flag put in.
        if (c.mode == 2)
            params.m_sourceContainer = &Stock();
        // A null receiver is how an opening without a character is expressed, as for the stores
        // from the HUD.
        if (!c.withCharacter)
            params.m_receiver = nullptr;
        Open(params);
        // The lookups below only make sense on an open inventory, so a failed opening ends the
        // test here.
        ASSERT_EQ(Screen().GetActivePanelName(), N("Inventory"));

        for (const auto& [name, shown] :
             {std::pair{"SEARCHED_ITEMS", c.searched}, std::pair{"SHELTER_INFO", c.shelterInfo},
              std::pair{"CharacterPortrait", c.portrait}, std::pair{"TAKE_BUTTONS", c.takeButtons},
              std::pair{"END_DAY_BUTTONS", c.packingButtons}, std::pair{"All Stays", c.allStays}})
        {
            UIElement* element = Find(name);
            // Ends the test before a renamed or missing element is dereferenced on the next line.
            ASSERT_NE(element, nullptr) << name;
            EXPECT_EQ(element->IsVisibleFlag(), shown) << name;
        }
        // The panel object survives the close, so this reference is still good when the grids are
        // checked at the end of the round.
        DravonUIPanelInventory& panel = Inventory();
        EXPECT_EQ(Find("BUTTON_EXIT")->IsVisibleFlag(), c.exitShown);
        EXPECT_EQ(Find("BUTTON_EXIT")->IsEnabledFlag(), c.exitEnabled);
        EXPECT_EQ(Find("BUTTON_TAKE_ALL")->IsVisibleFlag(), c.takeAllShown);
        EXPECT_EQ(Find("BUTTON_EQUIP")->IsVisibleFlag(), c.equipShown);
        EXPECT_EQ(Find("BUTTON_EQUIP")->IsEnabledFlag(), c.equipEnabled) << "at the opening";
        EXPECT_FALSE(Find("BUTTON_USE")->IsEnabledFlag()) << "nothing enables it";
        if (c.mode == 1)
            EXPECT_FALSE(Find("BUTTON_DROP_ONE")->IsEnabledFlag());
        EXPECT_EQ(NavigationTarget(panel, 23), Find(c.padY));
        // While packing, the pad's X has no target in this list, although it still sets out
        // through BUTTON_GOSCAVENGE, as the heritage tests check.
        EXPECT_EQ(NavigationTarget(panel, 24), c.padX != nullptr ? Find(c.padX) : nullptr);
        EXPECT_NE(panel.GetGrid(DravonUIPanelInventory::kMainGrid), nullptr);
        // The second grid depends on a second container: the cupboard, or the stores while
        // packing.
        EXPECT_EQ(panel.GetGrid(DravonUIPanelInventory::kSearchedGrid) != nullptr,
                  c.withCupboard || c.mode == 2);
        EXPECT_EQ(panel.GetGrid(2), nullptr) << "the hands and worn grids are never made";
        EXPECT_EQ(panel.GetMode(), c.mode);
        EXPECT_TRUE(panel.IsDirty()) << "refreshed on the next tick";
        CloseFromOutside();
        EXPECT_EQ(panel.GetGrid(DravonUIPanelInventory::kMainGrid), nullptr) << "hiding destroys the grids";
    }
}

TEST_F(InventoryPanelTest, AnOpeningWithoutAContainerSetsNothingUp)
{
    // With a null main container the opening leaves neither a grid nor a pending refresh, where a
    // normal one has both.
    Open(Params(0, nullptr));
    EXPECT_EQ(Inventory().GetGrid(DravonUIPanelInventory::kMainGrid), nullptr);
    EXPECT_FALSE(Inventory().IsDirty());
}

TEST_F(InventoryPanelTest, TheButtonsLabelsAndHintsFollowTheStoryTheMoveAndTheInput)
{
    struct Case
    {
        const char* timeline;
        u32 day;
        bool shelterChange;
        const char* goLabel;
        const char* allStays;
    };
    // The Virelle label needs the story and the day together: ZK_Story1 keeps the general label on
    // day 3 and changes on day 4, while Classic keeps it even on day 9. A shelter change replaces
    // both texts.
    const Case cases[] = {
        {"Classic", 9, false, "UI/Scavenge/GoForScavengeInv", "UI/InventoryScreen/autoEquipped"},
        {"ZK_Story1", 3, false, "UI/Scavenge/GoForScavengeInv", "UI/InventoryScreen/autoEquipped"},
        {"ZK_Story1", 4, false, "UI/Scavenge/ZK_Story1_GoForScavengeInvVirelle",
         "UI/InventoryScreen/autoEquipped"},
        {"Classic", 4, true, "UI/Zenkari3/ChangeShelter", "UI/Zenkari3/NewShelterEquipped"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.timeline) + " day " + std::to_string(c.day));
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N(c.timeline));
        GetDravonCurrentDateTime().m_dayOfWar = c.day;
        DravonUIPanelInventoryParams params = Params(2, &m_ada->GetEquipmentContainer(), &Stock());
        params.m_shelterChange = c.shelterChange;
        Open(params);
        // Searched under the button, because a name as general as TEXT does not say which button
        // it belongs to.
        EXPECT_EQ(KeyOf(FindIn("BUTTON_GOSCAVENGE", "TEXT")), c.goLabel);
        EXPECT_EQ(KeyOf(Find("All Stays")), c.allStays);
        CloseFromOutside();
    }
    // The date is global and would otherwise stay at the last case's day 4.
    GetDravonCurrentDateTime().m_dayOfWar = 0;

    // The hints under the grids follow the input mode, also while open.
    m_pointer.mode = boxpanels::kMouseMode;
    Open(Params(0, &m_ada->GetEquipmentContainer(), &Stock()));
    EXPECT_EQ(KeyOf(FindIn("MAIN_INVENTORY", "WhoShould")), "UI/DragForMore");
    EXPECT_EQ(KeyOf(FindIn("SEARCHED_ITEMS", "WhoShould")), "UI/DragForMore");
    m_pointer.mode = static_cast<u32>(kInputModeGamepad);
    // The stored mode and the notification are given the same value, so the panel sees the gamepad
    // whichever of the two it reads.
    Inventory().OnInputModeChanged(m_pointer.mode);
    // With the mouse both grids share one hint; with the pad each names its own stick, left for
    // the main grid and right for the searched one.
    EXPECT_EQ(KeyOf(FindIn("MAIN_INVENTORY", "WhoShould")), "UI/LStickForMore");
    EXPECT_EQ(KeyOf(FindIn("SEARCHED_ITEMS", "WhoShould")), "UI/RStickForMore");
}

TEST_F(InventoryPanelTest, TheOpenSoundIsTheBackpacksOutsideAndTheStoresAtHome)
{
    DravonUIPanelInventory& panel = Inventory();
    EXPECT_EQ(panel.GetCloseSound(), N("UI_InventoryExit"));
    GetDravonGameDelegate().SetScavengeForTesting(true);
    panel.PlayOpenSound();
    // Read after the call, because PlayOpenSound picks the name from the scavenge flag at that
    // moment. The panel is never opened in this test.
    EXPECT_EQ(panel.GetOpenSound(), N("UI_BackpackWindowPopUp"));
    GetDravonGameDelegate().SetScavengeForTesting(false);
    panel.PlayOpenSound();
    EXPECT_EQ(panel.GetOpenSound(), N("UI_OurThingsMenu"));
}

// The main container takes the backpack's slots only when it is the
// character's own: the shelter's stores, shown for a character searching at
// home, are never cut down to a backpack. A worn bag keeps the slots it adds.
TEST_F(InventoryPanelTest, OnlyTheCharactersOwnContainerTakesHerBackpacksSlots)
{
    DravonInventoryContainer& own = m_ada->GetEquipmentContainer();
    DravonInventoryContainer cupboard;

    Open(Params(0, &own, &cupboard));
    EXPECT_EQ(own.m_slotCount, 6) << "the character's template";
    CloseFromOutside();

    Put(own, {{"Satchel", 1}});
    // The satchel has to be worn, not merely carried, for its two slots to count.
    ASSERT_TRUE(m_ada->EquipItem(N("Satchel")));
    // A deliberately wrong count: ending at 8 shows that the opening works the number out afresh
    // instead of adding to what it finds.
    own.m_slotCount = 40;
    Open(Params(0, &own, &cupboard));
    EXPECT_EQ(own.m_slotCount, 8) << "six and the worn satchel's two";
    CloseFromOutside();

    // Here -1 stands for no limit. The character is present in this opening, so the count survives
    // only because the container is not hers.
    Stock().m_slotCount = -1;
    Open(Params(1, &Stock(), &cupboard));
    EXPECT_EQ(Stock().m_slotCount, -1) << "the stores stay unlimited";
    CloseFromOutside();

    // The satchel is still worn, so 30 instead of 8 shows that a shelter change replaces the
    // backpack's sum and does not extend it.
    GetDravonGlobalState().m_shelterChangeInvCapacity = 30;
    DravonUIPanelInventoryParams moving = Params(2, &own, &Stock());
    moving.m_shelterChange = true;
    Open(moving);
    EXPECT_EQ(own.m_slotCount, 30) << "what the new shelter takes";
    CloseFromOutside();

    DravonUIPanelInventoryParams nobody = Params(1, &cupboard);
    nobody.m_receiver = nullptr;
    // Starts from a real limit, so that the -1 below can only come from the opening.
    cupboard.m_slotCount = 3;
    Open(nobody);
    EXPECT_EQ(cupboard.m_slotCount, -1) << "without a character, no limit";
}
} // namespace inventorypanel
