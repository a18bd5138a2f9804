// The classic board's two force toggles (never both on), their help boxes
// on the real "InfoBoxAnn", and where the help buttons stand: right of the
// toggles' label by a share of its measured width, each at its own height.
#include "ScenarioSelectorFixture.h"
#include "resources/fonts/ResourceFont.h"
#include "support/FixedAdvanceFont.h"
#include "support/RunningRenderer.h"

#include <memory>
#include <vector>

namespace scenarioselectortest
{
namespace ScenarioSelectorForceTest
{
// The check mark of a toggle shows its on look.
bool LooksOn(UIElement* toggle)
{
    UIElement* check = toggle != nullptr ? toggle->FindElementByName("CHECK") : nullptr;
    return check != nullptr && check->IsVisibleFlag();
}
} // namespace ScenarioSelectorForceTest
using ScenarioSelectorForceTest::LooksOn;

TEST_F(ScenarioSelectorTest, AtMostOneForceToggleIsOnAndEachShowsItsState)
{
    struct Case
    {
        std::vector<const char*> clicks;
        bool content;
        bool gold;
    };
    const char* content = "BUTTON_FORCE_CONTENT";
    const char* gold = "BUTTON_FORCE_GOLD_CONTENT";
    const Case cases[] = {
        {{}, false, false},
        {{content}, true, false},
        {{content, gold}, false, true},
        {{gold, content}, true, false},
        {{content, content}, false, false},
        {{gold, gold, content}, true, false},
    };
    Open(kClassic);
    DravonUIPanelScenarioSelector* selector = Selector();
    ASSERT_NE(selector, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clicks.size());
        // Back to both off.
        if (selector->IsForceContent())
            selector->ToggleForceContent();
        if (selector->IsForceGold())
            selector->ToggleForceGold();
        for (const char* name : c.clicks)
            Click(kClassic, name);
        EXPECT_EQ(selector->IsForceContent(), c.content);
        EXPECT_EQ(selector->IsForceGold(), c.gold);
        EXPECT_EQ(LooksOn(Element(kClassic, content)), c.content);
        EXPECT_EQ(LooksOn(Element(kClassic, gold)), c.gold);
    }
    // The flags outlive a closing and opening of the board.
    Click(kClassic, gold);
    Screen().ClosePanel(true);
    Open(kClassic);
    EXPECT_TRUE(selector->IsForceGold());
}

TEST_F(ScenarioSelectorTest, TheHelpButtonsOpenTheirBoxWithTheirOwnHeader)
{
    struct Case
    {
        const char* button;
        const char* text;
        bool contentHeader;
    };
    const Case cases[] = {
        {"BUTTON_FORCE_HELP", "UI/ForceNewContentPopUp", true},
        {"BUTTON_FORCE_GOLD_HELP", "UI/ForceGoldEditionPopUp", false},
    };
    Open(kClassic);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        Click(kClassic, c.button);
        ASSERT_EQ(Active(), "InfoBoxAnn");
        auto* message = dynamic_cast<UITextBase*>(Element("InfoBoxAnn", "MESSAGE"));
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message->GetTextKey().GetText(), c.text);
        EXPECT_EQ(Element("InfoBoxAnn", "HEADER_ANN")->IsVisibleFlag(), c.contentHeader);
        EXPECT_EQ(Element("InfoBoxAnn", "HEADER_GOLD")->IsVisibleFlag(), !c.contentHeader);
        Screen().ClosePanel(true);
        EXPECT_EQ(Active(), kClassic);
    }
}

TEST_F(ScenarioSelectorTest, TheHelpButtonsStandRightOfTheLabelAtTheirOwnHeight)
{
    Open(kClassic);
    auto* label = dynamic_cast<UIText*>(Element(kClassic, "FORCE_BUTTON_TEXT"));
    ASSERT_NE(label, nullptr);
    // A font of ten units a character measures the label.
    testsupport::RunningRenderer renderer;
    std::string why;
    if (!renderer.Start("vx-scenario-selector", 64, 64, why))
        GTEST_SKIP() << why;
    FixedAdvanceFontShape shape;
    shape.name = "ScenarioSelectorTestFont";
    std::unique_ptr<ResourceFont> font = MakeFixedAdvanceFont(shape);
    label->_SetFontForTests(font.get(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    const float width = label->GetLocalizedTextWidth(label->GetTextKey().c_str());
    ASSERT_GT(width, 50.0f) << "the label's font measures its text";
    Selector()->RefreshForceButtons();

    Vector toggle;
    Element(kClassic, "BUTTON_FORCE_CONTENT")->LoadRecipeVectorProperty(toggle, "Position", nullptr);
    RenderTaskStream::FlushTasks(true);
    for (const char* name : {"BUTTON_FORCE_HELP", "BUTTON_FORCE_GOLD_HELP"})
    {
        SCOPED_TRACE(name);
        UIElement* help = Element(kClassic, name);
        ASSERT_NE(help, nullptr);
        Vector own;
        help->LoadRecipeVectorProperty(own, "Position", nullptr);
        const Vector placed = help->RenderState().position;
        EXPECT_NEAR(placed.x, toggle.x + 0.65f * width, 0.01f);
        EXPECT_FLOAT_EQ(placed.y, own.y);
        // Right of the centred label's end, so the two never overlap.
        EXPECT_GT(placed.x, toggle.x + 0.5f * width);
    }
    label->_SetFontForTests(nullptr, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    RenderTaskStream::FlushTasks(true);
    font.reset();
}
} // namespace scenarioselectortest
