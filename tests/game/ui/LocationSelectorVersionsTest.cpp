// The location selector's versions: the choice read from the caller's list,
// chosen with the check boxes or cycled with gamepad A, counted against the
// minimum, and written back into the caller's list at every close.
#include "LocationSelectorFixture.h"

namespace
{
using namespace locationselectortest;

// Follows a choice of versions from the caller's list into the rows, through check boxes and
// gamepad presses, and back into the list when the selector closes. A row stores its choice as an
// index into its versions, with -1 for none, and the pin's marker, the boxes and the count against
// the minimum are checked against it. The list is filled before OpenSelector, which reads it, and
// inspected after the click on BUTTON_BACK, which rewrites it.
class LocationSelectorVersions : public LocationSelectorTest
{
};

TEST_F(LocationSelectorVersions, TheCallersListChoosesVersionsAndComesBackWithoutPairsThePackLacks)
{
    m_list.Add(Pair("Warehouse", "Quiet"));
    m_list.Add(Pair("Harbour", "Night"));
    m_list.Add(Pair("Ruins", ""));
    // A later version of the same location wins.
    m_list.Add(Pair("Warehouse", "BurntOut"));
    // The pack has the Boathouse but no version "Flooded", so its row stays at -1; "Harbour" is no
    // location of the pack and is dropped whole.
    m_list.Add(Pair("Boathouse", "Flooded"));
    OpenSelector(3);

    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{2, 0, -1}));
    // Locations are counted, not pairs: five pairs came in, and the Warehouse and the Ruins
    // remain.
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "2 (min 3)");
    const std::vector<UIElement*> boxes = VersionButtons();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(boxes[0]->IsSelectedFlag());
    EXPECT_TRUE(boxes[2]->IsSelectedFlag());

    Click(Element("BUTTON_BACK"));
    EXPECT_EQ(Lines(m_list), (std::vector<std::string>{"Warehouse/BurntOut", "Ruins/"}));
}

TEST_F(LocationSelectorVersions, CheckBoxesChooseOneVersionAtATimeAndUncheckingChoosesNone)
{
    OpenSelector(3);
    std::vector<UIElement*> boxes = VersionButtons();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "0 (min 3)");
    UIElement* marker = PinOf("Warehouse")->FindElementByName("CHOSEN_MARKER");
    EXPECT_FALSE(marker->IsVisibleFlag());

    // Press and release together make one click on the box.
    boxes[1]->SetPress(true);
    boxes[1]->SetPress(false);
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{1, -1, -1}));
    EXPECT_TRUE(marker->IsVisibleFlag());
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "1 (min 3)");

    // The boxes are fetched again after a choice instead of trusting the earlier pointers.
    boxes = VersionButtons();
    boxes[0]->SetPress(true);
    boxes[0]->SetPress(false);
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{0, -1, -1}));
    EXPECT_TRUE(boxes[0]->IsSelectedFlag());
    EXPECT_FALSE(boxes[1]->IsSelectedFlag()) << "the other box is cleared without choosing anew";

    boxes[0]->SetPress(true);
    boxes[0]->SetPress(false);
    EXPECT_EQ(ChosenVersions(), (std::vector<i32>{-1, -1, -1}));
    EXPECT_FALSE(marker->IsVisibleFlag());
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "0 (min 3)");
}

TEST_F(LocationSelectorVersions, GamepadACyclesNoneThenEachVersionThenNone)
{
    OpenSelector(5);
    ASSERT_EQ(Selector()->GetCurrentLocation(), 0);
    std::vector<i32> seen;
    for (int press = 0; press < 5; ++press)
    {
        PressA();
        seen.push_back(Selector()->GetRows()[0].m_chosenVersion);
    }
    // From -1 the presses give 0, 1 and 2, then wrap to -1, and the fifth starts over at 0.
    EXPECT_EQ(seen, (std::vector<i32>{0, 1, 2, -1, 0}));
    EXPECT_TRUE(m_input.padButtonConsumed) << "the press is the selector's";
    EXPECT_TRUE(VersionButtons()[0]->IsSelectedFlag());
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "1 (min 5)");

    // A location of one version: none, it, none.
    Selector()->OnPinEvent(1);
    PressA();
    EXPECT_EQ(Selector()->GetRows()[1].m_chosenVersion, 0);
    PressA();
    EXPECT_EQ(Selector()->GetRows()[1].m_chosenVersion, -1);

    Click(Element("BUTTON_BACK"));
    // The Ruins ended on none and are left out; the Warehouse stands at version 0, Quiet.
    EXPECT_EQ(Lines(m_list), (std::vector<std::string>{"Warehouse/Quiet"}));
}

TEST_F(LocationSelectorVersions, WithoutAPackNameAChoiceMarksNothingUnsaved)
{
    OpenSelector();
    PressA();
    EXPECT_FALSE(Selector()->HasUnsavedMark());
    EXPECT_EQ(Shown(Element("PACK_NAME")), "");
    EXPECT_FALSE(Element("UNSAVED_CHANGES")->IsVisibleFlag());
}
} // namespace
