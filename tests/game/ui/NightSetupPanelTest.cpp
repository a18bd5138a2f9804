// The night set-up's location map on the real recipe and the real choice
// record: where markers stand and which template they take, their badges,
// choosing a location (and the lock), the gamepad shortcuts with their
// messages, an initial location beyond the markers, and the markers' sizes
// measured on the render thread while the map is rebuilt.
#include "NightSetupFixture.h"
#include "game/ui/panels/DravonUIMessageBox.h"
#include "ui/UIEvent.h"
#include "ui/recipes/UIElementRecipe.h"

#include <gtest/gtest.h>

namespace nightsetuppaneltest
{
using namespace nightsetup;
using P = DravonUIPanelNightSetup;

// Counts the clicks of the two closing buttons, as the night flow state
// wires them.
class CloseRecorder : public SafePointerRoot
{
public:
    static void OnDone(SafePointerRoot* target, UIEventInfo*) { ++static_cast<CloseRecorder*>(target)->done; }
    static void OnStay(SafePointerRoot* target, UIEventInfo*) { ++static_cast<CloseRecorder*>(target)->stay; }
    int done = 0;
    int stay = 0;
};

class NightSetupMap : public NightSetupTest
{
protected:
    // The render side's view of an element.
    static Vector Rendered(UIElement* element, bool size, bool color = false)
    {
        Vector value;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread(
            [&]
            {
                const UIElementRenderState& state = element->RenderState();
                value = color ? state.color : size ? state.size : state.position;
            });
        return value;
    }
    static std::string TemplateOf(UIElement* marker)
    {
        return marker != nullptr && marker->GetRecipe() != nullptr ? marker->GetRecipe()->GetName().c_str()
                                                                   : "<none>";
    }
    bool Badge(i32 marker, const char* name)
    {
        UIElement* badge = Panel().GetMarker(marker)->FindElementByName(name);
        return badge != nullptr && badge->IsVisibleFlag();
    }
    static Vector PlaceholderPosition(UIElement* markers, const char* name, i32 anonymous)
    {
        i32 seen = 0;
        for (const UIElementRecipe* child : markers->GetRecipe()->GetChildren())
        {
            if (name != nullptr && child->GetName() == N(name))
                return child->m_position;
            if (name == nullptr && child->GetName().IsEmpty() && seen++ == anonymous)
                return child->m_position;
        }
        return Vector(-1.0f, -1.0f, -1.0f, -1.0f);
    }
};

TEST_F(NightSetupMap, MarkersStandAtTheirPlacesAndTakeTheTemplateOfTheirLocationsState)
{
    GetDravonGlobalState().SetWinter(true, false);
    AddLocation("Ruins");
    AddLocation("Alpha", 2, true);
    AddLocation("Warehouse", 2, false, true);
    AddDwellers({{}});
    Open();
    // Two named places and two unnamed ones: four markers, the fourth
    // without a location.
    ASSERT_EQ(Panel().GetMarkerCount(), 4);
    UIElement* markers = Find("LocationMarkers");
    struct
    {
        const char* place;
        i32 anonymous;
        const char* templateName;
        bool shown;
    } const expected[] = {
        {"Ruins", 0, P::kMarkerTemplate, true},
        {nullptr, 0, P::kBlockedMarkerTemplate, true},
        {"Warehouse", 0, P::kShelterMarkerTemplate, true},
        {nullptr, 1, P::kMarkerTemplate, false},
    };
    for (i32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        UIElement* marker = Panel().GetMarker(i);
        ASSERT_NE(marker, nullptr);
        const Vector at = Rendered(marker, false);
        const Vector place = PlaceholderPosition(markers, expected[i].place, expected[i].anonymous);
        EXPECT_FLOAT_EQ(at.x, place.x);
        EXPECT_FLOAT_EQ(at.y, place.y);
        EXPECT_EQ(TemplateOf(marker), expected[i].templateName);
        EXPECT_EQ(marker->IsVisibleFlag(), expected[i].shown);
        EXPECT_EQ(marker->GetParent(), Find("LOCATIONS_PARENT"));
    }
    EXPECT_TRUE(Panel().HasScavengeableLocation());
    EXPECT_TRUE(Find("BG_Winter")->IsVisibleFlag());
    EXPECT_FALSE(Find("BG")->IsVisibleFlag());
    EXPECT_FALSE(markers->FindChild(N(P::kMarkerTemplate))->IsVisibleFlag()) << "the templates stay hidden";
}

TEST_F(NightSetupMap, WinterEffectsAloneMakeAWinterMap)
{
    GetDravonGlobalState().SetWinter(false, true);
    AddLocation("Warehouse", 2, true);
    AddDwellers({{}});
    Open();
    ASSERT_GT(Panel().GetMarkerCount(), 0);
    EXPECT_TRUE(Find("BG_Winter")->IsVisibleFlag());
    EXPECT_FALSE(Find("BG")->IsVisibleFlag());
    EXPECT_EQ(TemplateOf(Panel().GetMarker(0)), P::kBlockedMarkerTemplate);
    EXPECT_EQ(m_selection.m_selectedLocation, 0);
    EXPECT_FALSE(Find("DoneButton")->IsEnabledFlag()) << "the location is closed for the winter";
}

TEST_F(NightSetupMap, TheShelterStandsAtItsLocationsPlaceOnlyOnceItMoved)
{
    AddLocation("Ruins");
    AddDwellers({{}});
    GetDravonGlobalState().SetTownName(N("Warehouse"));
    const Vector recipeHome = Find("HOME")->GetRecipe()->m_position;
    // The placeholders stand in the frame of "LocationMarkers", a sibling of
    // HOME's.
    UIElement* markers = Find("LocationMarkers");
    ASSERT_EQ(markers->GetParent(), Find("HOME")->GetParent());
    const Vector frame = markers->GetRecipe()->m_position;
    Vector place = PlaceholderPosition(markers, "Warehouse", 0);
    place.x += frame.x;
    place.y += frame.y;
    ASSERT_NE(recipeHome.x, place.x);
    for (const bool moved : {false, true})
    {
        SCOPED_TRACE(moved);
        GetDravonGlobalState().m_shelterGfxMoved = moved;
        Find("HOME")->SetPosition(recipeHome);
        Open();
        const Vector home = Rendered(Find("HOME"), false);
        EXPECT_FLOAT_EQ(home.x, moved ? place.x : recipeHome.x);
        EXPECT_FLOAT_EQ(home.y, moved ? place.y : recipeHome.y);
        Screen().OpenPanel("", nullptr);
    }
}

TEST_F(NightSetupMap, WithoutPlacesNoMarkerIsMadeAndTheChosenLocationStays)
{
    AddLocation("Warehouse");
    AddLocation("Ruins");
    // The recipe without its places: only the three templates are left for
    // this opening (the recipe is restored after it).
    Dynarray<UIElementRecipe*>& children = Find("LocationMarkers")->GetRecipe()->GetChildren();
    std::vector<UIElementRecipe*> kept(children.Data, children.Data + children.Size());
    Dynarray<UIElementRecipe*> templates;
    for (UIElementRecipe* child : kept)
    {
        const std::string name = child->GetName().c_str();
        if (name.rfind(P::kMarkerTemplate, 0) == 0)
            templates.Add(child);
    }
    children.Clear();
    for (UIElementRecipe* child : templates)
        children.Add(child);
    m_selection.m_selectedLocation = 1;
    Open();
    children.Clear();
    for (UIElementRecipe* child : kept)
        children.Add(child);
    EXPECT_EQ(Panel().GetMarkerCount(), 0);
    EXPECT_EQ(m_selection.m_selectedLocation, 1);
    EXPECT_FALSE(Panel().HasScavengeableLocation());
}

TEST_F(NightSetupMap, BadgesTellVisitedAndNewLocations)
{
    GetDravonGlobalState().SetCurrentDay(6);
    AddLocation("Warehouse", 0);
    AddLocation("Ruins", 1);
    AddLocation("Alpha", 4);
    AddLocation("Beta", 3, false, true);
    Open();
    const bool isNew[] = {true, true, false, false};
    const bool visited[] = {false, false, false, true};
    for (i32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Badge(i, "New"), isNew[i]);
        EXPECT_EQ(Badge(i, "Visited"), visited[i]) << "a shelter to move to counts as visited";
        EXPECT_FALSE(Badge(i, "LocationUpdated"));
    }
}

TEST_F(NightSetupMap, APressChoosesTheLocationUnlessTheBombingLockedTheMap)
{
    AddLocation("Warehouse");
    AddLocation("Ruins");
    AddDwellers({{}});
    Open();
    EXPECT_EQ(m_selection.m_selectedLocation, 0) << "the first location is proposed";
    Panel().GetMarker(1)->DispatchStateEvent(UIEVENT_ONPRESS, 0, kUINoTap, kUINoTap);
    EXPECT_EQ(m_selection.m_selectedLocation, 1);
    EXPECT_TRUE(Badge(1, "CHOSEN_MARKER"));
    EXPECT_FALSE(Badge(0, "CHOSEN_MARKER"));
    EXPECT_TRUE(Find("DoneButton")->IsEnabledFlag());
    EXPECT_EQ(Shown(Find("DoneButton")->FindElementByName("TEXT")), "Go scavenging");

    GetDravonDiary().LogQuestEvent(N(P::kBombingGroup), N(P::kBombingEvent), true, 0);
    Panel().GetMarker(0)->DispatchStateEvent(UIEVENT_ONPRESS, 0, kUINoTap, kUINoTap);
    EXPECT_EQ(m_selection.m_selectedLocation, 1) << "the choice is locked";
    EXPECT_TRUE(Badge(1, "CHOSEN_MARKER"));
}

TEST_F(NightSetupMap, AfterTheBackbonesEndingThePanelOnlyEvacuatesWhateverTheRowsChoose)
{
    AddLocation("Warehouse");
    AddDwellers({{}, {}});
    GetDravonDiary().LogQuestEvent(N(P::kBackboneGroup), N(P::kColonelEnding), true, 0);
    Open();
    EXPECT_TRUE(Find("Reference_Evacuate")->IsVisibleFlag());
    EXPECT_FALSE(Badge(0, "CHOSEN_MARKER"));
    for (const char* role : {P::kSleepButton, P::kGuardButton, P::kScavengeButton})
    {
        SCOPED_TRACE(role);
        static_cast<UIRadioContainer*>(Panel().GetRowRadio(0))->SelectByName(role, true);
        EXPECT_TRUE(Find("DoneButton")->IsEnabledFlag());
        EXPECT_FALSE(Find("NoScavengeButton")->IsEnabledFlag()) << "no staying home";
    }
    // Neither a press on the map nor a refresh turns it back into a map.
    Panel().GetMarker(0)->DispatchStateEvent(UIEVENT_ONPRESS, 0, kUINoTap, kUINoTap);
    Panel().RefreshContent();
    EXPECT_TRUE(Find("Reference_Evacuate")->IsVisibleFlag());
    EXPECT_FALSE(Badge(0, "CHOSEN_MARKER"));
    EXPECT_TRUE(Find("DoneButton")->IsEnabledFlag());
    EXPECT_FALSE(Find("NoScavengeButton")->IsEnabledFlag());
    // The next evening without the ending is a normal map again.
    Screen().OpenPanel("", nullptr);
    GetDravonDiary().Clear();
    Open();
    EXPECT_FALSE(Find("Reference_Evacuate")->IsVisibleFlag());
    static_cast<UIRadioContainer*>(Panel().GetRowRadio(0))->SelectByName(P::kSleepButton, true);
    EXPECT_FALSE(Find("DoneButton")->IsEnabledFlag());
    EXPECT_TRUE(Find("NoScavengeButton")->IsEnabledFlag());
}

TEST_F(NightSetupMap, TheDescriptionTakesThePresetOfTheChosenLocationsState)
{
    GetDravonGlobalState().SetWinter(true, false);
    AddLocation("Warehouse");
    AddLocation("Alpha", 2, true);
    AddLocation("Beta", 2, false, true);
    AddDwellers({{}});
    Open();
    UIElement* description = Find("Description");
    struct
    {
        const char* label;
        i32 location;
        const char* preset;
        bool doneEnabled;
    } const cases[] = {
        {"an open location", 0, "ENABLED", true},
        {"closed by winter", 1, "WINTER", false},
        {"a shelter to move to", 2, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Panel().ChooseLocation(c.location);
        EXPECT_EQ(Find("DoneButton")->IsEnabledFlag(), c.doneEnabled);
        EXPECT_EQ(description->IsVisibleFlag(), c.preset != nullptr);
        EXPECT_EQ(Find("Description_ZK3")->IsVisibleFlag(), c.preset == nullptr);
        if (c.preset == nullptr)
        {
            EXPECT_EQ(Shown(Find("DoneButton")->FindElementByName("TEXT")), "Move out");
            continue;
        }
        Vector expected;
        description->LoadRecipeLinearColorProperty(expected, "Color", c.preset);
        const Vector shown = Rendered(description, false, true);
        EXPECT_NEAR(shown.x, expected.x, 1e-4f);
        EXPECT_NEAR(shown.z, expected.z, 1e-4f);
    }
}

TEST_F(NightSetupMap, AnInitialLocationBeyondTheMarkersChoosesNoneAndDoneStaysDisabled)
{
    AddLocation("Warehouse");
    AddDwellers({{}});
    m_selection.m_confirmedLocation = 9;
    Open();
    EXPECT_EQ(m_selection.m_selectedLocation, DravonNightSelection::kNoLocation);
    EXPECT_FALSE(m_selection.m_selectedScavengerGUID.IsNull()) << "a scavenger is chosen";
    EXPECT_FALSE(Find("DoneButton")->IsEnabledFlag());
    for (i32 i = 0; i < Panel().GetMarkerCount(); ++i)
        EXPECT_FALSE(Badge(i, "CHOSEN_MARKER")) << i;
}

TEST_F(NightSetupMap, TheGamepadShortcutsClickOrExplainWhyNot)
{
    struct
    {
        const char* label;
        bool winterClosed;
        bool scavenger;
        u32 pad;
        int done;
        int stay;
        const char* message;
    } const cases[] = {
        {"X with a location and a scavenger goes", false, true, P::kPadDone, 1, 0, nullptr},
        {"X at a location closed by winter", true, true, P::kPadDone, 0, 0, "Not there"},
        {"X without a scavenger", false, false, P::kPadDone, 0, 0, "Nobody goes"},
        {"B without a scavenger stays home", false, false, P::kPadStay, 0, 1, nullptr},
        {"B with a scavenger", false, true, P::kPadStay, 0, 0, "Someone goes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonGlobalState().Clear();
        GetDravonGlobalState().SetWinter(c.winterClosed, false);
        AddLocation("Warehouse");
        AddLocation("Alpha", 2, c.winterClosed);
        ResetScene();
        AddDwellers({c.scavenger ? DwellerSpec{} : DwellerSpec{{"PreventScavenge"}}});
        Open();
        Panel().ChooseLocation(1);
        CloseRecorder recorder;
        Find("DoneButton")->AddEventCallback(&recorder, &CloseRecorder::OnDone, UIEVENT_ACTION, 0);
        Find("NoScavengeButton")->AddEventCallback(&recorder, &CloseRecorder::OnStay, UIEVENT_ACTION, 0);
        input.padDown.insert(c.pad);
        Frame();
        EXPECT_EQ(recorder.done, c.done);
        EXPECT_EQ(recorder.stay, c.stay);
        if (c.message != nullptr)
        {
            EXPECT_EQ(Screen().GetActivePanelName(), N("MessageBox"));
            EXPECT_EQ(Shown(Element("MessageBox", "MESSAGE")), c.message);
        }
        else
            EXPECT_EQ(Screen().GetActivePanelName(), N(kPanel));
        Screen().OpenPanel("", nullptr);
    }
}

TEST_F(NightSetupMap, MarkerSizesMeasuredBeforeARebuildNeverReachTheRebuiltMarkers)
{
    AddLocation("Warehouse");
    AddLocation("Ruins");
    AddLocation("Alpha");
    Open();
    Panel().ApplyMeasuredMarkerSizes();
    const float recipeWidth = Rendered(Find("LocationMarkers")->FindChild(N(P::kMarkerTemplate)), true).x;
    // The measured width: the name's place and width, the icon's place.
    auto expectedWidth = [&](UIElement* marker)
    {
        float width = 0.0f;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread(
            [&]
            {
                auto* name = static_cast<UIText*>(marker->FindElementByName("LocationName"));
                const UIElementRenderState& icon = marker->FindElementByName("LOCATION ICON")->RenderState();
                Vector extent;
                name->GetTextExtent(extent);
                width = name->RenderState().position.x - 0.5f * name->RenderState().size.x + extent.x -
                        icon.position.x;
            });
        return width;
    };
    EXPECT_FLOAT_EQ(Rendered(Panel().GetMarker(1), true).x, expectedWidth(Panel().GetMarker(1)));
    EXPECT_NE(Rendered(Panel().GetMarker(1), true).x, recipeWidth);

    // The race: the sizes of three named markers are measured on the render
    // thread while the main thread rebuilds the map with one location only
    // and deletes the old markers. None of the old sizes may land on the
    // new markers (two of which have no name to measure), nor on the
    // deleted ones.
    Panel().RequestMarkerSizes();
    RenderTaskStream::FlushTasks(false);
    GetDravonGlobalState().GetGameSetup().m_locationPackConfig.m_entries.SetSize(1);
    Screen().OpenPanel("", nullptr);
    Open();
    Panel().ApplyMeasuredMarkerSizes();
    ASSERT_EQ(Panel().GetMarkerCount(), 4);
    EXPECT_FLOAT_EQ(Rendered(Panel().GetMarker(0), true).x, expectedWidth(Panel().GetMarker(0)));
    for (i32 i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(Rendered(Panel().GetMarker(i), true).x, recipeWidth) << i;
}
} // namespace nightsetuppaneltest
