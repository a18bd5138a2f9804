// Packing for the night: the heritage item the chosen location lets the
// scavenger take (the real heritage manager and configuration), shown,
// blocked for a scavenger it is not meant for, stolen into the bag and put
// back, and Escape undoing the whole packing.
#include "InventoryPanelFixture.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "input/InputKeys.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <functional>

namespace inventorypanel
{
// Drives the packing mode with a world that holds one heritage item: a timeline whose only steal
// rule ties OldClock to Mill, while Home has no rule. Each test opens the panel with a location
// index and then reads the outcome from three places that have to agree: the heritage manager's
// state, the item counts in the bag and the text keys on screen. The manager and the configuration
// are global, so both set-up and tear-down empty them.
class InventoryHeritage : public InventoryPanelTest
{
protected:
    // These indexes follow the order in which SetUp appends the names, so a change to that list
    // must be matched here.
    static constexpr i32 kHome = 0;
    static constexpr i32 kMill = 1;

    void SetUp() override
    {
        // The base goes first so that its own preparation cannot overwrite the heritage data
        // written below.
        InventoryPanelTest::SetUp();
        GetDravonHeritageConfig().Reset();
        // Has to equal the m_timeline given below, because the clock and its rule are filed under
        // that name.
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N("PanelTales"));
        for (const char* location : {"Home", "Mill"})
        {
            DravonLocationPackConfig& pack = GetDravonGlobalState().GetGameSetup().m_locationPackConfig;
            // Grow gives back the index of the new entry, which is named at once; the timelines,
            // heritages and rules below are added the same way.
            pack.m_entries[pack.m_entries.Grow(1, true)].m_name = N(location);
        }
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_timeline = N("PanelTales");
        DravonHeritageEntry& clock = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
        clock.m_idName = N("OldClock");
        clock.m_strName = N("Heritage/OldClock/Name");
        clock.m_artImageTextureName = N("White_1x1");
        DravonHeritageStealRuleEntry& rule = timeline.m_stealRules[timeline.m_stealRules.Grow(1, true)];
        // The rule refers to the item and the place by name only: OldClock must match the entry's
        // m_idName, and Mill one of the pack locations.
        rule.m_heritageItemId = N("OldClock");
        rule.m_location = N("Mill");
        rule.m_localizedDescription = N("Heritage/OldClock/Steal");
        // Emptied first so that the clock is the one item known, then put in as secure, the state
        // a steal starts from.
        GetDravonHeritageManager().Clear();
        GetDravonHeritageManager().PutItemForTesting(N("OldClock"), kHeritageStateSecure);
    }
    void TearDown() override
    {
        GetDravonHeritageManager().Clear();
        GetDravonHeritageConfig().Reset();
        InventoryPanelTest::TearDown();
    }

    // Returns a reference into the live configuration, so a test can change the dweller names
    // between two openings. Index 0 holds because SetUp adds one timeline with one rule after a
    // reset.
    static DravonHeritageStealRuleEntry& Rule()
    {
        return GetDravonHeritageConfig().GetTimelines()[0].m_stealRules[0];
    }
    static u32 ClockState() { return GetDravonHeritageManager().GetHeritageState(N("OldClock")); }
    DravonInventoryContainer& Bag() { return m_ada->GetEquipmentContainer(); }
    // The bag is the main container and the shelter's stores are the second one, so packing moves
    // items from the stores into the bag.
    void Pack(i32 location)
    {
        DravonUIPanelInventoryParams params = Params(2, &Bag(), &Stock());
        params.m_heritageLocationIndex = location;
        Open(params);
    }
    // Compares keys instead of displayed text, which keeps the checks independent of translation.
    // A missing or non-text element gives "<no text>", so the expectation fails with a readable
    // value instead of a null dereference.
    std::string KeyOf(const char* name, const char* area = nullptr)
    {
        UIElement* element = area != nullptr ? FindIn(area, name) : Find(name);
        return element != nullptr && element->IsUITextBase()
                   ? static_cast<UITextBase*>(element)->GetTextKey().c_str()
                   : "<no text>";
    }
};

TEST_F(InventoryHeritage, TheLocationsItemIsOfferedToTheScavengersItIsMeantFor)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> dwellers;
        const char* sizeLine;
        bool stealShown;
    };
    // An empty list admits everyone: the log reports size 0 and "false", yet the button is shown.
    // Once names are listed, the scavenger must be among them: Bert and Ada give size 2 and
    // "true", Bert alone gives size 1 and "false", and the steal is blocked.
    const Case cases[] = {
        {"anyone", {}, "DwellerNames size: 0, contains Dweller Ada, false", true},
        {"Ada among them", {"Bert", "Ada"}, "DwellerNames size: 2, contains Dweller Ada, true", true},
        {"someone else", {"Bert"}, "DwellerNames size: 1, contains Dweller Ada, false", false},
    };
    const std::string prefix = "[SetupHeritageStealUI][TryGetHeritageForStolenCandidate] ";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Names would otherwise pile up over the rounds, and the Bert-only case would still find
        // Ada from the one before.
        Rule().m_dwellerNames.Free();
        for (const char* name : c.dwellers)
            Rule().m_dwellerNames.Add(N(name));
        // Must exist before the panel opens, since the expected lines are written during the
        // opening. A new capture per round keeps the count at 1.
        LogCapture log;
        Pack(kMill);
        EXPECT_EQ(log.Count(prefix + c.sizeLine), 1) << log.All();
        EXPECT_EQ(log.Count(prefix + "ApplyRecipePreset STEAL_ACTION_BLOCKED"), c.stealShown ? 0 : 1);
        // Visible in the blocked case too: the player still sees which item it is, and only the
        // button gives way to the blocked notice.
        EXPECT_TRUE(FindIn("SEARCHED_ITEMS", "STEAL_INFO")->IsVisibleFlag());
        EXPECT_EQ(Find("STEAL_BUTTON")->IsVisibleFlag(), c.stealShown);
        EXPECT_EQ(FindIn("SEARCHED_ITEMS", "STEAL_BLOCKED")->IsVisibleFlag(), !c.stealShown);
        EXPECT_EQ(KeyOf("CollectionItem_Title", "SEARCHED_ITEMS"), "Heritage/OldClock/Name");
        EXPECT_EQ(KeyOf("StealDescription", "SEARCHED_ITEMS"), "Heritage/OldClock/Steal");
        EXPECT_EQ(KeyOf("TAKE_NAME"), "UI/Zenkari3/StealAction/Steal");
        EXPECT_EQ(Inventory().GetHeritageItemName(), N("OldClock"));
        CloseFromOutside();
        EXPECT_TRUE(Inventory().GetHeritageItemName().IsEmpty()) << "forgotten on leaving";
    }

    // A location without an item to take shows none.
    LogCapture log;
    // The rule still lists Bert from the last case, but that has no bearing here because no rule
    // names Home.
    Pack(kHome);
    EXPECT_EQ(log.Count(prefix + "applyStolePresset == false"), 1) << log.All();
    EXPECT_FALSE(FindIn("SEARCHED_ITEMS", "STEAL_INFO")->IsVisibleFlag());
    EXPECT_TRUE(Inventory().GetHeritageItemName().IsEmpty());
}

TEST_F(InventoryHeritage, TheStealButtonTakesTheItemIntoTheBagAndPutsItBack)
{
    Pack(kMill);
    EXPECT_TRUE(Inventory().GetGrid(DravonUIPanelInventory::kMainGrid)->m_refuseHeritageItems);
    EXPECT_TRUE(Inventory().GetGrid(DravonUIPanelInventory::kSearchedGrid)->m_refuseHeritageItems)
        << "a heritage item goes back only by the button";

    // One button works both ways: the first click moves the clock from secure to stolen, adds one
    // to the bag and turns the label to Return; the next click reverses all three.
    Click(Find("STEAL_BUTTON"));
    EXPECT_EQ(ClockState(), kHeritageStateStolen);
    EXPECT_EQ(Count(Bag(), "OldClock"), 1);
    EXPECT_EQ(KeyOf("TAKE_NAME"), "UI/Zenkari3/StealAction/Return");

    Click(Find("STEAL_BUTTON"));
    EXPECT_EQ(ClockState(), kHeritageStateSecure);
    EXPECT_EQ(Count(Bag(), "OldClock"), 0);
    EXPECT_EQ(KeyOf("TAKE_NAME"), "UI/Zenkari3/StealAction/Steal");

    // A bag without room takes nothing, and the item stays in the
    // collection.
    Put(Bag(), {{"Wood", 60}});
    // The sixty wood have used up the room, so the click must leave state, count and label as they
    // were. A label reading Return here would promise an item the bag does not hold.
    Click(Find("STEAL_BUTTON"));
    EXPECT_EQ(ClockState(), kHeritageStateSecure);
    EXPECT_EQ(Count(Bag(), "OldClock"), 0);
    EXPECT_EQ(KeyOf("TAKE_NAME"), "UI/Zenkari3/StealAction/Steal");
}

TEST_F(InventoryHeritage, EscapeOrBackUndoesThePackingAndReturnsAStolenItem)
{
    // The elements are looked up when a callable runs, not when the list is built, so the button
    // found belongs to the panel opened in that round.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Escape",
         [&]
         {
             m_pointer.keysDown.insert(boxpanels::kEscape);
             Tick();
         }},
        {"the back button", [&] { Click(Find("BUTTON_BACK")); }},
    };
    for (const auto& [how, leave] : ways)
    {
        SCOPED_TRACE(how);
        // Without this the second way would start on top of what the first one gave back, and the
        // totals of 12 and 3 would not hold.
        Stock().GetElements().Clear();
        Put(Stock(), {{"Wood", 12}, {"Cloth", 3}});
        Pack(kMill);
        Click(Find("STEAL_BUTTON"));
        // Stops the test if nothing was stolen, because a clock that never left would satisfy the
        // checks after the undo.
        ASSERT_EQ(ClockState(), kHeritageStateStolen);
        // Only seven of the twelve wood are asked for, so the undo has to join a split stack again
        // to reach 12.
        Bag().MoveItemsFrom(Stock(), N("Wood"), 7);
        Bag().MoveItemsFrom(Stock(), N("Cloth"), -1);

        leave();
        EXPECT_EQ(Screen().GetActivePanelName(), NameString());
        EXPECT_EQ(ClockState(), kHeritageStateSecure);
        // Summed over both containers: the clock returns to the collection and must not travel
        // into the stores with the ordinary items.
        EXPECT_EQ(Count(Bag(), "OldClock") + Count(Stock(), "OldClock"), 0);
        EXPECT_EQ(Bag().GetTotalItemCount(), 0);
        EXPECT_EQ(Count(Stock(), "Wood"), 12);
        EXPECT_EQ(Count(Stock(), "Cloth"), 3);
    }
}

// The pad's X sets out, through the button the night set-up listens to.
TEST_F(InventoryHeritage, ThePadsXSetsOutWhilePacking)
{
    // Deriving from SafePointerRoot lets the object be passed as the callback's target; the static
    // handler casts it back to reach the counter.
    struct Listener : SafePointerRoot
    {
        static void OnGo(SafePointerRoot* target, UIEventInfo*) { ++static_cast<Listener*>(target)->heard; }
        i32 heard = 0;
    } night;
    // Listening on the button itself shows that the pad goes through the button's action event and
    // not along a path of its own.
    Find("BUTTON_GOSCAVENGE")->AddEventCallback(&night, &Listener::OnGo, UIEVENT_ACTION, 0);
    Pack(kHome);
    m_pointer.padDown.insert(kPadX);
    Tick();
    EXPECT_EQ(night.heard, 1);
    CloseFromOutside();
    // The same key in mode 0 must leave the counter at 1.
    Open(Params(0, &Bag()));
    m_pointer.padDown.insert(kPadX);
    Tick();
    EXPECT_EQ(night.heard, 1) << "only while packing";
}
} // namespace inventorypanel
