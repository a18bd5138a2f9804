// The location selector's map: which location each pin spot of the recipe
// gets, the pins' labels and chosen markers, and picking a location by its
// pin with the mouse and with the gamepad.
#include "LocationSelectorFixture.h"

#include "input/InputKeys.h"
#include "ui/UIFlags.h"

namespace
{
using namespace locationselectortest;

// Opens the selector over small location packs and reads back which spot under PINS a location
// landed on, what its label shows and which location is current. The pack, the caller's list and
// the configuration are set before OpenSelector, because the rows and pins are built from them at
// the opening. Pin events are run straight on the elements, and the outcome is read both from the
// selector's indices and from the elements' flags and texts. A test that opens twice clicks
// BUTTON_BACK and then updates the active panel in between.
class LocationSelectorMap : public LocationSelectorTest
{
};

// The recipe's spots, in child order: "Warehouse", "Ruins", "Boathouse" and
// two without a name.
TEST_F(LocationSelectorMap, PinSpotsTakeTheirNamedLocationThenTheFreeOnesInOrder)
{
    struct Case
    {
        // The trace text of the case, then the locations in pack order, then the locations
        // expected on the pins in spot order, with empty spots left out.
        const char* what;
        std::vector<std::string> pack;
        std::vector<std::string> pinned;
    };
    // Names are matched before free spots are filled. In the last case "Ruins" takes its own spot,
    // the second; then A goes to the "Warehouse" spot, B to "Boathouse", C and D to the two
    // unnamed ones, and E and F are left over. In the second case Mill comes first in the pack but
    // still lands on the second spot, since the first belongs to Warehouse.
    const Case cases[] = {
        {"every location has its named spot, whatever the pack's order",
         {"Boathouse", "Ruins", "Warehouse"},
         {"Warehouse", "Ruins", "Boathouse"}},
        {"spots named after no location take the free ones in pack order",
         {"Mill", "Warehouse", "Quarry"},
         {"Warehouse", "Mill", "Quarry"}},
        {"more spots than locations: the rest stay empty", {"Quarry"}, {"Quarry"}},
        {"more locations than spots: the last ones get no pin",
         {"A", "B", "Ruins", "C", "D", "E", "F"},
         {"A", "Ruins", "B", "C", "D"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UsePackOf(c.pack);
        OpenSelector();
        ASSERT_EQ(Active(), kSelector);
        // Rows follow the pack and not the spots: the seven locations of the last case give seven
        // rows although five get a pin.
        EXPECT_EQ(Selector()->GetRows().size(), c.pack.size());
        EXPECT_EQ(PinnedLocations(), c.pinned);
        UIElement* pins = Element("PINS");
        ASSERT_NE(pins, nullptr);
        i32 labelled = 0;
        // An unpaired spot has no children, so a first child is enough to tell that a label was
        // added.
        for (UIElement* spot = pins->GetFirstChild(); spot != nullptr; spot = spot->GetNextSibling())
            labelled += spot->GetFirstChild() != nullptr ? 1 : 0;
        EXPECT_EQ(labelled, static_cast<i32>(c.pinned.size())) << "one label per paired spot, none elsewhere";
        // All cases share one screen, so this selector has to be closed before the next case opens
        // its own.
        Click(Element("BUTTON_BACK"));
        Screen().UpdateActivePanel();
    }
}

TEST_F(LocationSelectorMap, EachOpeningBuildsOneSetOfPinsLabelledWithTheLocationsNames)
{
    m_list.Add(Pair("Warehouse", "Scrappers"));
    // The second round would show pins or templates left over from the first. The chosen Warehouse
    // version is still in m_list then, since closing writes the choice back.
    for (int opening = 0; opening < 2; ++opening)
    {
        OpenSelector();
        ASSERT_EQ(PinnedLocations(), (std::vector<std::string>{"Warehouse", "Ruins", "Boathouse"}));
        UIElement* parent = Element("LOCATIONS_PARENT");
        i32 pinSets = 0;
        i32 templates = 0;
        // The children are counted by hand because a lookup by name would return one element and
        // hide a duplicate.
        for (UIElement* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            pinSets += child->GetName().Equals("PINS") ? 1 : 0;
            templates += child->GetName().Equals("LOCATION_TEMPLATE") ? 1 : 0;
        }
        EXPECT_EQ(pinSets, 1);
        EXPECT_EQ(templates, 0) << "the template is only copied";
        EXPECT_EQ(Element("LOCATION_INFO")->FindChild(NameString("LOCATION_VERSION")), nullptr);
        EXPECT_EQ(VersionButtons().size(), 3u);
        DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->BlocksSceneRendering()) << "the menu scene is not drawn behind the map";
        // The label shows the location's display text, "River store", while PinOf and
        // PinnedLocations go by the name "Warehouse".
        EXPECT_EQ(Shown(PinOf("Warehouse")->FindElementByName("NAME")), "River store");
        EXPECT_EQ(Shown(PinOf("Boathouse")->FindElementByName("NAME")), "Boathouse");
        EXPECT_TRUE(PinOf("Warehouse")->FindElementByName("CHOSEN_MARKER")->IsVisibleFlag());
        EXPECT_FALSE(PinOf("Ruins")->FindElementByName("CHOSEN_MARKER")->IsVisibleFlag());
        Click(Element("BUTTON_BACK"));
        // Checked before the panel update: the click on back alone must let the scene be drawn
        // again.
        EXPECT_FALSE(overlay->BlocksSceneRendering());
        Screen().UpdateActivePanel();
    }
}

TEST_F(LocationSelectorMap, AClickedPinShowsItsLocationsVersionsAndIsTheOneSelected)
{
    OpenSelector();
    EXPECT_EQ(Selector()->GetCurrentLocation(), 0);
    EXPECT_EQ(Shown(Element("LOCATION_NAME")), "River store");
    EXPECT_EQ(VersionButtons().size(), 3u);
    EXPECT_TRUE(PinOf("Warehouse")->IsSelectedFlag());

    UIElement* ruins = PinOf("Ruins");
    UIEventInfo info;
    info.element = ruins;
    ruins->RunEventCallbacks(UIEVENT_CLICK, info);

    EXPECT_EQ(Selector()->GetCurrentLocation(), 1);
    // Location and pin are separate indices; they agree here because Ruins is second both in the
    // pack and among the spots.
    EXPECT_EQ(Selector()->GetCurrentPin(), 1);
    EXPECT_EQ(Shown(Element("LOCATION_NAME")), "Sedge Lane");
    ASSERT_EQ(VersionButtons().size(), 1u);
    EXPECT_TRUE(ruins->IsSelectedFlag());
    EXPECT_FALSE(PinOf("Warehouse")->IsSelectedFlag());
    // A version the game draws anew each time is titled so.
    UIElement* row = Element("LOCATION_VERSIONS_LAYOUT")->GetFirstChild();
    EXPECT_EQ(Shown(row->FindElementByName("TITLE")), "A different night there every game");

    // The pin last picked is the current one at the next opening.
    Click(Element("BUTTON_BACK"));
    Screen().UpdateActivePanel();
    OpenSelector();
    EXPECT_EQ(Selector()->GetCurrentLocation(), 1);
    EXPECT_TRUE(PinOf("Ruins")->IsSelectedFlag());
}

TEST_F(LocationSelectorMap, InGamepadModePinsAnswerTheHighlightAndTheHintShows)
{
    OpenSelector();
    EXPECT_FALSE(Element("BUTTON_LOC")->IsVisibleFlag());
    UIElement* boathouse = PinOf("Boathouse");
    UIEventInfo info;
    info.element = boathouse;
    boathouse->RunEventCallbacks(UIEVENT_ONHIGHLIGHT, info);
    EXPECT_EQ(Selector()->GetCurrentLocation(), 0) << "a mouse-over picks nothing";

    // The mode is set in the input and also passed to the selector, whose handler shows the hint
    // and moves the pins' callback from click to highlight.
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    Selector()->OnInputModeChanged(m_input.inputMode);
    EXPECT_TRUE(Element("BUTTON_LOC")->IsVisibleFlag());
    boathouse->RunEventCallbacks(UIEVENT_ONHIGHLIGHT, info);
    EXPECT_EQ(Selector()->GetCurrentLocation(), 2);
    boathouse->RunEventCallbacks(UIEVENT_CLICK, info);
    EXPECT_EQ(boathouse->GetEventCallbackCount(), 1) << "one callback, moved between the two events";
    EXPECT_FALSE(boathouse->IsClickableWithGamepad()) << "the pad's A cycles versions, it does not click";
    EXPECT_NE(boathouse->GetStateFlags() & UISTATE_FOCUS_HIGHLIGHT, 0u);
}

TEST_F(LocationSelectorMap, WithoutTheConfiguredPackTheMapStaysEmpty)
{
    GetDravonCustomContentConfig().m_locationPackName = NameString("NoSuchPack");
    // This pair would be accepted if the pack were there. With no rows there is no choice to
    // write, so a write-back at closing would empty the list; that the pair survives shows that it
    // is skipped.
    m_list.Add(Pair("Warehouse", "Quiet"));
    OpenSelector(2);
    EXPECT_TRUE(Selector()->GetRows().empty());
    EXPECT_EQ(Selector()->GetPins().Size(), 0);
    EXPECT_EQ(Selector()->GetCurrentLocation(), -1);
    EXPECT_EQ(Shown(Element("LOCATIONS_COUNT")), "0 (min 2)");
    PressA();
    Click(Element("BUTTON_BACK"));
    EXPECT_EQ(Lines(m_list), (std::vector<std::string>{"Warehouse/Quiet"}))
        << "without the pack the caller's list is left as it was";
}
} // namespace
