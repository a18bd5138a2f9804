// The winter stash: the items a winter takes away are kept out of the grids
// while the panel is open, and each goes back to the container it came
// from however the panel ends, also when there is no searched grid.
#include "InventoryPanelFixture.h"
#include "game/story/DravonSpeakableCommentsConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace inventorypanel
{
// Follows the Snowdrops, which winter takes away, out of the containers when the panel opens in
// mode 0 and back again when it ends. Set-up puts three in the backpack and two on the shelf, one
// of those worn, so a return to the wrong container or a lost condition shows in the numbers. The
// tests open, check counts and stash size, leave in some way, and then compare against that
// starting state.
class InventoryStash : public InventoryPanelTest
{
protected:
    void SetUp() override
    {
        InventoryPanelTest::SetUp();
        // Forces winter on for the whole fixture; one test switches it off again to show that the
        // stash depends on it.
        GetDravonWinterConfig().m_debugWinter = true;
        // A worn piece keeps its wear through the stash.
        GetDravonItemConfig().FindEntry(N("Snowdrop"))->m_hp = 10.0f;
        Put(Backpack(), {{"Snowdrop", 3}, {"Wood", 4}});
        Put(m_shelf, {{"Cloth", 1}, {"Snowdrop", 2}});
        // Index 1 is the Snowdrop stack because Cloth was put in first. Only one of its two items
        // is worn down to 4, which GetMinHP later has to find again.
        m_shelf.GetElements()[1].GetEntries()[0].m_hp = 4.0f;
    }
    DravonInventoryContainer& Backpack() { return m_ada->GetEquipmentContainer(); }

    void ExpectEverythingHome(const char* how)
    {
        SCOPED_TRACE(how);
        // Everything returned to the backpack would give 5 here, and swapped containers would give
        // 2.
        EXPECT_EQ(Count(Backpack(), "Snowdrop"), 3) << "the backpack's own, not the cupboard's";
        EXPECT_EQ(Count(Backpack(), "Wood"), 4);
        EXPECT_EQ(Count(m_shelf, "Snowdrop"), 2);
        const i32 stack = m_shelf.FindOrAddElement(N("Snowdrop"), false);
        // A negative index means the stack is missing, and it must not reach the element access
        // below.
        ASSERT_GE(stack, 0);
        EXPECT_FLOAT_EQ(m_shelf.GetElements()[stack].GetMinHP(), 4.0f);
        // The shelter's stores take no part in these openings, so nothing may end up there.
        EXPECT_EQ(Count(Stock(), "Snowdrop"), 0);
    }

    DravonInventoryContainer m_shelf;
};

TEST_F(InventoryStash, WinterItemsAreKeptOutWhileOpenAndGoHomeOnEveryWayOut)
{
    // The containers are not refilled between rounds, so each way out also depends on the one
    // before having given everything back.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"the exit button", [&] { Click(Find("BUTTON_EXIT")); }},
        {"Escape",
         [&]
         {
             m_pointer.keysDown.insert(boxpanels::kEscape);
             Tick();
         }},
        {"the pad's B",
         [&]
         {
             m_pointer.padDown.insert(boxpanels::kPadB);
             Tick();
         }},
        {"a close from outside", [&] { CloseFromOutside(); }},
    };
    for (const auto& [how, leave] : ways)
    {
        Open(Params(0, &Backpack(), &m_shelf));
        EXPECT_EQ(Count(Backpack(), "Snowdrop"), 0) << how;
        EXPECT_EQ(Count(m_shelf, "Snowdrop"), 0) << how;
        EXPECT_EQ(Count(Backpack(), "Wood"), 4) << how << ": only the winter's items";
        // Five items are hidden, but the size is 2: one stashed stack for each container, not one
        // for each item.
        EXPECT_EQ(Inventory().GetStashSize(), 2) << how;
        leave();
        EXPECT_EQ(Screen().GetActivePanelName(), NameString()) << how;
        EXPECT_EQ(Inventory().GetStashSize(), 0) << how;
        ExpectEverythingHome(how);
    }
}

TEST_F(InventoryStash, WithoutASearchedGridTheBackpacksWinterItemsStayTheBackpacks)
{
    // There is no second container and so no searched grid; the way back must not rely on one.
    Open(Params(0, &Backpack()));
    EXPECT_EQ(Count(Backpack(), "Snowdrop"), 0);
    Click(Find("BUTTON_EXIT"));
    EXPECT_EQ(Count(Backpack(), "Snowdrop"), 3);
}

TEST_F(InventoryStash, ThePanelDestroyedWhileOpenGivesTheStashBack)
{
    // A panel made and opened on its own, destroyed without ever being left.
    UIElement* root = UIElement::CreateFromRecipe("UI/Inventory", nullptr, &GetUIProperties());
    ASSERT_NE(root, nullptr);
    auto* panel = new DravonUIPanelInventory();
    // Set up by hand, apart from the panel that Inventory() returns, so the test decides how this
    // one ends.
    panel->Bind(nullptr, root);
    DravonUIPanelInventoryParams params = Params(0, &Backpack(), &m_shelf);
    panel->Open(&params);
    EXPECT_EQ(panel->GetStashSize(), 2);
    EXPECT_EQ(Count(m_shelf, "Snowdrop"), 0);
    // No close comes before this, so the destructor alone has to return the stash. The containers
    // are still alive at this point, and the root is released only after the panel bound to it is
    // gone.
    delete panel;
    ExpectEverythingHome("destroyed");
    root->Release();
}

TEST_F(InventoryStash, AnotherOpeningFirstGivesTheEarlierStashBack)
{
    Open(Params(0, &Backpack(), &m_shelf));
    // Opened again over itself before it was left.
    DravonUIPanelInventoryParams again = Params(0, &Backpack());
    // Called on the panel directly, with no close in between. The new opening must first hand back
    // both stashes and then hide the backpack's items again, hence 2 on the shelf and 0 in the
    // backpack.
    Inventory().Open(&again);
    EXPECT_EQ(Count(m_shelf, "Snowdrop"), 2) << "the cupboard is no longer shown";
    EXPECT_EQ(Count(Backpack(), "Snowdrop"), 0);
    CloseFromOutside();
    ExpectEverythingHome("reopened");
}

TEST_F(InventoryStash, NothingIsKeptOutOfTheStoresOrOutsideWinter)
{
    // Winter is on and the shelf holds Snowdrops, so mode 1 is the only reason they stay visible.
    Open(Params(1, &Stock(), &m_shelf));
    EXPECT_EQ(Count(m_shelf, "Snowdrop"), 2) << "the stores' view hides nothing";
    EXPECT_EQ(Inventory().GetStashSize(), 0);
    CloseFromOutside();

    GetDravonWinterConfig().m_debugWinter = false;
    // The same opening as in the first test, with only the winter switch changed.
    Open(Params(0, &Backpack(), &m_shelf));
    EXPECT_EQ(Count(Backpack(), "Snowdrop"), 3);
    EXPECT_EQ(Inventory().GetStashSize(), 0);
}

// Leaving, the character says what the comments have for what she found
// (the real comments configuration, over the run's timeline).
TEST_F(InventoryStash, ClosingLetsTheCharacterCommentOnWhatSheHolds)
{
    DravonSpeakableCommentsConfig& comments = GetDravonSpeakableCommentsConfig();
    comments.Reset();
    GetDravonGlobalState().m_currentCommentTimeline.Clear();
    comments.ResetRuntime();
    DravonOnItemFindCommentEntry found;
    // Matches the four wood that set-up put in the backpack.
    found.m_itemName = N("Wood");
    found.m_textContainer = N("Comments/FoundWood");
    found.m_eventName = NameString();
    GetDravonGlobalState().m_currentCommentTimeline.m_onItemFindComments.Add(found);
    GetDravonGameDelegate().SetScavengeForTesting(true);

    Open(Params(0, &Backpack(), &m_shelf));
    // Nothing is said at the opening; the comment belongs to the close.
    EXPECT_TRUE(Card(m_ada).said.empty());
    CloseFromOutside();
    // Exactly one line is expected, although four pieces of wood are held.
    EXPECT_EQ(Card(m_ada).said, std::vector<std::string>{"Comments/FoundWood"});
    // The comments live in global objects, so the entry is removed before other tests run.
    comments.Reset();
    GetDravonGlobalState().m_currentCommentTimeline.Clear();
}
} // namespace inventorypanel
