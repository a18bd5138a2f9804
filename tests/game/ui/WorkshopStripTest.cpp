// The section strip on the real menu panel screen, between the menu's own
// section panels: the scenario editor, the modding centre, the
// translations and the workshop's item select, each with a strip of its
// own.
#include "../../ui/UIRenderSideHelpers.h"
#include "ScenarioEditorFixture.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/editors/DravonUIPanelWorkshopItemSelect.h"
#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "support/LogCapture.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <string>
#include <vector>

namespace workshopstriptest
{
using Strip = DravonUIWorkshopCentreMiniMenu;

class WorkshopStripTest : public scenarioeditortest::ScenarioEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScenarioEditorTest::SetUp());
        Strip::LastArrowAction() = 0;
        m_input.inputMode = static_cast<u32>(kInputModeMouse);
    }
    void TearDown() override
    {
        Strip::LastArrowAction() = 0;
        ScenarioEditorTest::TearDown();
    }
    // Opens `owner` over whatever is active, as the menu opens a section.
    void OpenOwner(const char* owner)
    {
        GetDravonGameDelegate().OpenUIPanel(owner, nullptr, true);
        ASSERT_EQ(Active(), owner);
    }
    std::vector<std::string> ReturnStack() const
    {
        std::vector<std::string> names;
        for (const NameString& name : Screen().GetReturnStack())
            names.push_back(name.c_str());
        return names;
    }
    // The linear red of the arrow's face as the render side has it.
    static float FaceRed(UIElement* arrow)
    {
        UIElement* face = arrow != nullptr ? arrow->FindElementByName("FACE") : nullptr;
        EXPECT_NE(face, nullptr);
        RenderTaskStream::FlushTasks(true);
        float red = -1.0f;
        if (face != nullptr)
            uitest::RunOnRenderThread([&] { red = face->RenderState().color.x; });
        return red;
    }
};

// The arrows cycle through the three shown sections and never reach the
// hidden workshop one; each switch replaces the owner in the history.
TEST_F(WorkshopStripTest, ArrowsCycleThroughTheSectionsAndReplaceTheOwner)
{
    struct Case
    {
        const char* owner;
        bool right;
        const char* target;
    };
    const Case cases[] = {
        {Strip::kMyStoryPanel, false, Strip::kTovelPanel},
        {Strip::kMyStoryPanel, true, Strip::kModdingPanel},
        {Strip::kModdingPanel, false, Strip::kMyStoryPanel},
        {Strip::kModdingPanel, true, Strip::kTovelPanel},
        {Strip::kTovelPanel, false, Strip::kModdingPanel},
        {Strip::kTovelPanel, true, Strip::kMyStoryPanel},
        {Strip::kWorkshopPanel, false, Strip::kTovelPanel},
        {Strip::kWorkshopPanel, true, Strip::kMyStoryPanel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.owner) + (c.right ? " right" : " left"));
        EXPECT_STREQ(Strip::ArrowTarget(c.owner, c.right), c.target);
        ASSERT_NO_FATAL_FAILURE(OpenOwner(c.owner));
        const std::vector<std::string> before = ReturnStack();
        Click(Element(c.right ? Strip::kRightArrowName : Strip::kLeftArrowName, c.owner));
        EXPECT_EQ(Active(), c.target);
        EXPECT_EQ(ReturnStack(), before) << "the target takes the owner's place";
        for (const std::string& name : ReturnStack())
            EXPECT_NE(name, c.owner);
        EXPECT_EQ(Strip::LastArrowAction(), 0u) << "the new section's Refresh used it";
        Screen().ClosePanel(true);
    }
    EXPECT_EQ(Strip::ArrowTarget("LoadCustomContent", true), nullptr);
}

// With the gamepad, the arrow that switched to the editor flashes pressed
// there, and a later input-mode change leaves the flash alone.
TEST_F(WorkshopStripTest, TheArrowThatSwitchedFlashesInTheNewSection)
{
    m_input.inputMode = static_cast<u32>(kInputModeGamepad);
    ASSERT_NO_FATAL_FAILURE(OpenOwner(Strip::kModdingPanel));
    Click(Element(Strip::kLeftArrowName, Strip::kModdingPanel));
    ASSERT_EQ(Active(), Strip::kMyStoryPanel);
    Strip& strip = Editor()->GetMiniMenu();
    EXPECT_TRUE(strip.GetArrows()->IsVisibleFlag());
    EXPECT_GT(FaceRed(strip.GetLeftArrow()), 0.5f) << "pressed";
    EXPECT_LT(FaceRed(strip.GetRightArrow()), 0.2f);
    Editor()->OnInputModeChanged(static_cast<u32>(kInputModeGamepad));
    EXPECT_GT(FaceRed(strip.GetLeftArrow()), 0.5f) << "still pressed";
    m_input.inputMode = static_cast<u32>(kInputModeMouse);
    Editor()->OnInputModeChanged(static_cast<u32>(kInputModeMouse));
    EXPECT_FALSE(strip.GetArrows()->IsVisibleFlag());
}

// The section buttons open their panel with the workshop parameters for
// the workshop section; the owner's own button and a section the screen
// lacks change nothing.
TEST_F(WorkshopStripTest, SectionButtonsOpenTheirPanel)
{
    ASSERT_NO_FATAL_FAILURE(OpenOwner(Strip::kMyStoryPanel));
    const std::vector<std::string> base = ReturnStack();

    UIElement* workshop = Element(Strip::kWorkshopButtonName);
    ASSERT_NE(workshop, nullptr);
    EXPECT_FALSE(workshop->IsVisibleFlag());
    EXPECT_FALSE(workshop->IsEnabledFlag());

    Click(Strip::kMyStoryButtonName);
    EXPECT_EQ(Active(), Strip::kMyStoryPanel);
    EXPECT_EQ(ReturnStack(), base);
    {
        LogCapture log;
        // As an arrow would have left it: a switch that did not happen
        // must not flash an arrow at the next Refresh.
        Strip::LastArrowAction() = Strip::kRightArrowAction;
        Editor()->GetMiniMenu().OpenSection("NoSuchSection");
        EXPECT_EQ(Active(), Strip::kMyStoryPanel);
        EXPECT_EQ(ReturnStack(), base);
        EXPECT_TRUE(log.Contains("Section strip: there is no panel NoSuchSection")) << log.All();
        EXPECT_EQ(Strip::LastArrowAction(), 0u);
    }

    // The menu's own translations list, which carries a strip of its own.
    Click(Strip::kTovelButtonName);
    EXPECT_EQ(Active(), Strip::kTovelPanel);
    EXPECT_EQ(ReturnStack(), base);
    Click(Element(Strip::kMyStoryButtonName, Strip::kTovelPanel));
    EXPECT_EQ(Active(), Strip::kMyStoryPanel);
    EXPECT_EQ(ReturnStack(), base);

    Click(Strip::kModdingButtonName);
    EXPECT_EQ(Active(), Strip::kModdingPanel);
    EXPECT_EQ(ReturnStack(), base);

    // The hidden workshop button takes no click; its section still opens
    // as the others do, with its list's parameters.
    Click(Element(Strip::kWorkshopButtonName, Strip::kModdingPanel));
    EXPECT_EQ(Active(), Strip::kModdingPanel);
    Editor()->GetMiniMenu().OpenSection(Strip::kWorkshopPanel);
    EXPECT_EQ(Active(), Strip::kWorkshopPanel);
    EXPECT_EQ(ReturnStack(), base);
    // The menu's own item select is that section; it takes the list's
    // parameters.
    auto* select =
        dynamic_cast<DravonUIPanelWorkshopItemSelect*>(Screen().GetPanelController(Strip::kWorkshopPanel));
    ASSERT_NE(select, nullptr);
    auto* title = dynamic_cast<UITextBase*>(select->GetRootElement()->FindElementByName("TITLE"));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetTextKey().c_str(), Strip::kWorkshopTitleKey);
    ASSERT_EQ(select->GetContentKinds().Size(), 1);
    EXPECT_EQ(select->GetContentKinds()[0], NameString("Scenario"));
    EXPECT_EQ(Strip::LastArrowAction(), 0u) << "a section button is no arrow";
}

// The triggers are the owner's navigation buttons of the two arrows.
TEST_F(WorkshopStripTest, TriggersAreTheArrowsNavigationButtons)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    UIElement* wanted[2] = {Element(Strip::kLeftArrowName), Element(Strip::kRightArrowName)};
    const u32 actions[2] = {Strip::kLeftArrowAction, Strip::kRightArrowAction};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(actions[i]);
        ASSERT_NE(wanted[i], nullptr);
        UIElement* bound = nullptr;
        for (const DravonUIPanelNavigationButton& button : editor.GetNavigationButtons())
        {
            if (button.Action == actions[i])
                bound = button.Element.Get();
        }
        EXPECT_EQ(bound, wanted[i]);
    }
    EXPECT_TRUE(Element(Strip::kArrowsHiddenName) != nullptr &&
                !Element(Strip::kArrowsHiddenName)->IsVisibleFlag());
}

// Refresh: arrows only with the gamepad; the arrow that switched flashes
// pressed while the other shows enabled; the last arrow is then forgotten.
TEST_F(WorkshopStripTest, RefreshShowsArrowsOnlyWithTheGamepadAndFlashesTheLastOne)
{
    DravonUIPanelScenarioEditor& editor = OpenEditor();
    Strip& strip = editor.GetMiniMenu();
    struct Case
    {
        i32 mode;
        u32 last;
        bool shown;
        int flashed; // 0 none, 1 left, 2 right
    };
    const Case cases[] = {
        {kInputModeMouse, 0, false, 0},
        {kInputModeMouse, Strip::kRightArrowAction, false, 0},
        {kInputModeGamepad, 0, true, 0},
        {kInputModeGamepad, Strip::kLeftArrowAction, true, 1},
        {kInputModeGamepad, Strip::kRightArrowAction, true, 2},
    };
    const float enabledRed = std::pow(70.0f / 255.0f, 2.2f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.last));
        m_input.inputMode = static_cast<u32>(c.mode);
        Strip::LastArrowAction() = c.last;
        strip.Refresh();
        EXPECT_EQ(Strip::LastArrowAction(), 0u);
        ASSERT_NE(strip.GetArrows(), nullptr);
        EXPECT_EQ(strip.GetArrows()->IsVisibleFlag(), c.shown);
        if (!c.shown)
            continue;
        const float left = FaceRed(strip.GetLeftArrow());
        const float right = FaceRed(strip.GetRightArrow());
        EXPECT_EQ(left > 0.5f, c.flashed == 1) << left;
        EXPECT_EQ(right > 0.5f, c.flashed == 2) << right;
        if (c.flashed != 1)
            EXPECT_NEAR(left, enabledRed, 1e-2f);
        if (c.flashed != 2)
            EXPECT_NEAR(right, enabledRed, 1e-2f);
    }
}

// Every section's arrows follow an input-mode change while it is open.
TEST_F(WorkshopStripTest, EverySectionsArrowsFollowTheInputMode)
{
    for (const char* owner :
         {Strip::kMyStoryPanel, Strip::kModdingPanel, Strip::kTovelPanel, Strip::kWorkshopPanel})
    {
        SCOPED_TRACE(owner);
        m_input.inputMode = static_cast<u32>(kInputModeMouse);
        ASSERT_NO_FATAL_FAILURE(OpenOwner(owner));
        UIElement* arrows = Element(Strip::kArrowsShownName, owner);
        ASSERT_NE(arrows, nullptr);
        EXPECT_FALSE(arrows->IsVisibleFlag());
        DravonUIPanelController* panel = Screen().GetPanelController(owner);
        ASSERT_NE(panel, nullptr);
        m_input.inputMode = static_cast<u32>(kInputModeGamepad);
        panel->OnInputModeChanged(static_cast<u32>(kInputModeGamepad));
        EXPECT_TRUE(arrows->IsVisibleFlag());
        m_input.inputMode = static_cast<u32>(kInputModeMouse);
        panel->OnInputModeChanged(static_cast<u32>(kInputModeMouse));
        EXPECT_FALSE(arrows->IsVisibleFlag());
        Screen().ClosePanel(true);
    }
}

} // namespace workshopstriptest
