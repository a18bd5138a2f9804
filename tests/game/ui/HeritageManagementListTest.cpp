/*
 * Checks which items the heritage panel lists for a container, which of them fit into its box, and
 * which set of cards, buttons and info box it shows. A test gives items a state in the manager
 * with Put(), builds a container with MakeChest(), opens the panel and reads the outcome from the
 * UI elements. That order matters, because the list is filtered by those states. Selection and box
 * are then worked by clicks or through the panel's own methods.
 */
#include "HeritageManagementFixture.h"

#include <gtest/gtest.h>

namespace heritagepanel
{
using HeritageManagementList = HeritageManagementTest;

// Both halves use the same items, so the two container modes can be compared: the first filters
// the container's own name list by state, the second ignores that list and asks the manager.
TEST_F(HeritageManagementList, AContainerToSecureListsOnlyItemsStillInPlaceTheCollectionItsKeptOnes)
{
    Put("Vase", kHeritageStateDefault);
    Put("Atlas", kHeritageStateSecure);
    Put("Icon", kHeritageStateDefault);
    Put("Globe", kHeritageStateBurnt);
    Put("Clock", kHeritageStateStolen);
    // Ghost has a state in the manager but no config, so it must drop out of the list with one log
    // line, although its default state alone would let it in.
    Put("Ghost", kHeritageStateDefault);
    MakeChest(kContainerModeToSecure, {"Vase", "Atlas", "Ghost", "Icon", "Globe", "Clock"});
    // Emptied after the setup, so that the count of 1 below covers the opening of the panel alone.
    m_log.Clear();
    HeritageManagementUI* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Screen().GetActivePanelName(), N(kPanel));
    EXPECT_EQ(Listed(*panel), "Vase,Icon") << "secured, burnt and stolen items are not listed here";
    EXPECT_EQ(m_log.Count("[HeritageManagementUI] Nie mozna odszukac configu dla: \"Ghost\""), 1);
    UIElement* vase = panel->GetEntries()[0].Button.Get();
    EXPECT_TRUE(Shown(vase));
    EXPECT_TRUE(Shown(In(vase, "InfoSize")));
    EXPECT_EQ(ShownText(In(vase, "InfoSize")), "2");
    for (const char* mark : {"Selected", "InTheBox", "Taken"})
        EXPECT_FALSE(Shown(In(vase, mark))) << mark;
    EXPECT_TRUE(Shown(In(panel->GetRootElement(), "StatusLayout")));

    // The collection lists what the manager holds secured, burnt or stolen,
    // whatever its own list says, without the sizes.
    Screen().ClosePanel(true);
    Manager.DestroyEntity(m_chest);
    MakeChest(kContainerModeCollection, {});
    panel = OpenPanel();
    EXPECT_EQ(Listed(*panel), "Atlas,Globe,Clock");
    UIElement* atlas = panel->GetEntries()[0].Button.Get();
    EXPECT_FALSE(Shown(In(atlas, "InfoSize")));
    EXPECT_FALSE(Shown(In(atlas, "InfoSizeText")));
    EXPECT_FALSE(Shown(In(panel->GetRootElement(), "StatusLayout"))) << "the collection has no state line";
    EXPECT_TRUE(Shown(In(panel->GetEntries()[2].Button.Get(), "Taken")));
}

// The slots add up from the items' sizes: Vase takes 2, Atlas 1, Globe 1 and Icon 3, against a
// capacity of 4. Vase, Atlas and Globe therefore fill the box exactly (2 + 1 + 1 = 4), while Icon
// fits only if at most 1 slot is taken.
TEST_F(HeritageManagementList, TheBoxTakesItemsUpToItsCapacityAndRemovingOneMakesRoomAgain)
{
    for (const char* name : {"Vase", "Atlas", "Icon", "Globe"})
        Put(name, kHeritageStateDefault);
    MakeChest(kContainerModeToSecure, {"Vase", "Atlas", "Icon", "Globe"});
    HeritageManagementUI* panel = OpenPanel();
    ASSERT_EQ(Listed(*panel), "Vase,Atlas,Icon,Globe");
    UIElement* putIn = In(panel->GetCardSet(HeritageManagementUI::kSetSecure), "BUTTON_PUT_IN");
    UIElement* remove = In(panel->GetCardSet(HeritageManagementUI::kSetSecure), "BUTTON_REMOVE");
    UIElement* secure = In(panel->GetActionSet(HeritageManagementUI::kSetSecure), "BUTTON_SECURE");
    UIElement* returnAll = In(panel->GetActionSet(HeritageManagementUI::kSetSecure), "BUTTON_RETURN_ALL");
    UIElement* counter = In(panel->GetInfoBox(HeritageManagementUI::kSetSecure), "InfoCounterInput");

    Click(panel->GetEntries()[IndexOf(*panel, "Vase")].Button.Get());
    EXPECT_EQ(panel->GetSelectedIndex(), IndexOf(*panel, "Vase")) << "a click on an item selects it";
    EXPECT_TRUE(Shown(In(panel->GetEntries()[0].Button.Get(), "Selected")));
    EXPECT_TRUE(Usable(putIn));
    EXPECT_FALSE(Shown(remove));
    EXPECT_FALSE(Usable(secure)) << "nothing to pack while the box is empty";
    EXPECT_FALSE(Usable(returnAll));
    EXPECT_EQ(ShownText(counter), "0 / 4");
    Click(putIn);
    EXPECT_EQ(panel->GetBoxTotal(), 2);
    // Put-in and remove trade places: which of the two is shown for the selected item depends on
    // whether it already lies in the box.
    EXPECT_TRUE(Usable(remove));
    EXPECT_FALSE(Shown(putIn));
    EXPECT_TRUE(Usable(secure));
    EXPECT_TRUE(Usable(returnAll));
    EXPECT_EQ(ShownText(counter), "2 / 4");
    EXPECT_TRUE(Shown(In(panel->GetEntries()[0].Button.Get(), "InTheBox")));

    panel->SelectEntry(IndexOf(*panel, "Icon"));
    EXPECT_FALSE(Usable(putIn)) << "3 more slots do not fit into 2 free ones";
    panel->SelectEntry(IndexOf(*panel, "Atlas"));
    Click(putIn);
    panel->SelectEntry(IndexOf(*panel, "Globe"));
    Click(putIn);
    EXPECT_EQ(panel->GetBoxTotal(), 4);
    // Icon is now refused with 0 slots free. The click that follows checks that the disabled
    // button also blocks the action, not just that it looks disabled.
    panel->SelectEntry(IndexOf(*panel, "Icon"));
    EXPECT_FALSE(Usable(putIn));
    Click(putIn);
    EXPECT_EQ(panel->GetBoxTotal(), 4) << "a disabled button puts nothing in";

    panel->SelectEntry(IndexOf(*panel, "Vase"));
    Click(remove);
    EXPECT_EQ(panel->GetBoxTotal(), 2);
    EXPECT_FALSE(Shown(In(panel->GetEntries()[0].Button.Get(), "InTheBox")));
    panel->SelectEntry(IndexOf(*panel, "Icon"));
    EXPECT_FALSE(Usable(putIn)) << "2 free slots still do not take 3";
    // Taking Atlas out as well leaves Globe alone with 1 slot, so 3 are free and Icon just fits.
    panel->SelectEntry(IndexOf(*panel, "Atlas"));
    Click(remove);
    panel->SelectEntry(IndexOf(*panel, "Icon"));
    EXPECT_TRUE(Usable(putIn)) << "removing made room";

    Click(returnAll);
    EXPECT_EQ(panel->GetBoxTotal(), 0);
    for (const HeritageManagementListEntry& entry : panel->GetEntries())
        EXPECT_FALSE(entry.InTheBox);
    EXPECT_FALSE(Usable(secure));
    for (const char* name : {"Vase", "Atlas", "Icon", "Globe"})
        EXPECT_EQ(StateOf(name), kHeritageStateDefault) << "the box alone changes no state";
}

TEST_F(HeritageManagementList, FloodedAndEndangeredContainersTakeNothingNew)
{
    struct Case
    {
        u32 State;
        const char* StatusKey;
        bool Takes;
        bool EndangeredNote;
    };
    // Taking items and showing the note are separate outcomes: a container where flooding has
    // started still takes items, a flooded one refuses them without the note, and an endangered
    // one refuses them with it.
    const Case cases[] = {
        {kContainerStateSafe, "UI/HeritageManagement/ContainerStatus/Safe", true, false},
        {kContainerStateFloodingStarted, "UI/HeritageManagement/ContainerStatus/Wet", true, false},
        {kContainerStateFlooded, "UI/HeritageManagement/ContainerStatus/Flooded", false, false},
        {kContainerStateEndangered, "UI/HeritageManagement/ContainerStatus/Endangered", false, true},
    };
    Put("Vase", kHeritageStateDefault);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.StatusKey);
        if (m_chest != nullptr)
        {
            Screen().ClosePanel(true);
            Manager.DestroyEntity(m_chest);
        }
        MakeChest(kContainerModeToSecure, {"Vase"}, c.State);
        HeritageManagementUI* panel = OpenPanel();
        UIElement* status = In(panel->GetRootElement(), "STATUS_INPUT");
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(static_cast<UITextBase*>(status)->GetTextKey(), N(c.StatusKey));
        // The put-in button works on the selected item, so without a selection its state would say
        // nothing about the container.
        panel->SelectEntry(0);
        EXPECT_EQ(Usable(In(panel->GetCardSet(HeritageManagementUI::kSetSecure), "BUTTON_PUT_IN")), c.Takes);
        EXPECT_EQ(Shown(In(panel->GetRootElement(), "ENDANGERED_INFO")), c.EndangeredNote);
    }
}

TEST_F(HeritageManagementList, TheCollectionShowsTheSetsOfTheStorysStage)
{
    Put("Clock", kHeritageStateSecure);
    struct Case
    {
        const char* Stage;
        bool FirstShelter;
        bool Evacuation;
        i32 Set;
    };
    const Case cases[] = {
        {"first shelter", true, false, HeritageManagementUI::kSetCollectionAH},
        {"after the move", false, false, HeritageManagementUI::kSetCollection},
        {"evacuation", false, true, HeritageManagementUI::kSetEvacuate},
    };
    MakeChest(kContainerModeCollection, {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Stage);
        // The stage follows from the diary, so the last round's happenings are cleared before this
        // round's are added. The rows build up: nothing happened means the first shelter, Moved
        // alone gives the plain collection set, and Moved plus Evacuate gives the evacuation set,
        // so the evacuation wins over the move.
        GetDravonDiary().Clear();
        Timeline().m_shelterChangeEvent.m_eventGroupId = N("Story");
        Timeline().m_shelterChangeEvent.m_eventId = N("Moved");
        Timeline().m_evacuateEvent.m_eventGroupId = N("Story");
        Timeline().m_evacuateEvent.m_eventId = N("Evacuate");
        if (!c.FirstShelter)
            Happen("Story", "Moved");
        if (c.Evacuation)
            Happen("Story", "Evacuate");
        HeritageManagementUI* panel = OpenPanel();
        ASSERT_EQ(Listed(*panel), "Clock");
        panel->SelectEntry(0);
        // Runs over all sets rather than the expected one, so a set left visible beside the right
        // one fails too.
        for (i32 set = 0; set < HeritageManagementUI::kSetCount; ++set)
        {
            EXPECT_EQ(Shown(panel->GetCardSet(set)), set == c.Set) << HeritageManagementUI::kSetNames[set];
            EXPECT_EQ(Shown(panel->GetActionSet(set)), set == c.Set) << HeritageManagementUI::kSetNames[set];
            EXPECT_EQ(Shown(panel->GetInfoBox(set)), set == c.Set) << HeritageManagementUI::kSetNames[set];
        }
        panel->UnselectEntry(0);
        EXPECT_EQ(panel->GetSelectedIndex(), -1);
        for (i32 set = 0; set < HeritageManagementUI::kSetCount; ++set)
            EXPECT_FALSE(Shown(panel->GetCardSet(set))) << "no selection, no set";
        Screen().ClosePanel(true);
    }
}

// Two conditions meet at the burn button, state and fuel: Clock is secured with 3 fuel and can
// burn, Globe is secured with 0 and cannot, and Vase is already burnt and shows an empty text
// instead of a number.
TEST_F(HeritageManagementList, OnlySecuredItemsWithFuelCanBurnAndTheFuelShowsForEverySecuredOne)
{
    Put("Clock", kHeritageStateSecure);
    Put("Globe", kHeritageStateSecure);
    Put("Vase", kHeritageStateBurnt);
    MakeChest(kContainerModeCollection, {});
    HeritageManagementUI* panel = OpenPanel();
    UIElement* burn = In(panel->GetActionSet(HeritageManagementUI::kSetCollection), "BUTTON_BURN");
    UIElement* fuel = In(panel->GetInfoBox(HeritageManagementUI::kSetCollection), "FuelAmount");
    struct Case
    {
        const char* Name;
        const char* Fuel;
        bool Burnable;
    };
    const Case cases[] = {{"Clock", "3", true}, {"Globe", "0", false}, {"Vase", "", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The button and the fuel text belong to the set, not to an entry, so the same two
        // elements change with the selection.
        panel->SelectEntry(IndexOf(*panel, c.Name));
        EXPECT_EQ(ShownText(fuel), c.Fuel);
        EXPECT_EQ(Usable(burn), c.Burnable);
    }
}
} // namespace heritagepanel
