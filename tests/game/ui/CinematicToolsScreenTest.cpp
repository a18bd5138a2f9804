// The cinematic-tool screen over the sample's "UI/CinematicSequencesUI":
// built hidden, its tools found below "SEQUENCE_TOOLS", text boxes sized to
// their text, and every missing element reported in the screen's words.
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/fonts/ResourceFont.h"
#include "support/BuiltDataFixture.h"
#include "support/FixedAdvanceFont.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"
#include "support/SourcePaths.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cinematictoolstest
{
// Runs the cinematic-tool screen on the sample's built recipe and checks what it finds, how it
// sizes a text box and what it logs. The fixture makes a new screen for each test, and AddTool
// hangs incomplete tools below the sequence tools to provoke the messages. Changes reach
// RenderState through render tasks, so tests flush those before reading it, and run _UpdateActions
// as well after a preset. Wide passes a literal on as the engine's character type without copying
// it.
const unichar* Wide(const char16_t* text)
{
    return reinterpret_cast<const unichar*>(text);
}

class CinematicToolsScreen : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_screen = new DravonUIScreenCinematicsSequences();
        // A test may release the screen itself, which leaves m_screen dangling. The watch then
        // reads null, and TearDown asks it before releasing.
        m_watch = m_screen;
    }
    void TearDown() override
    {
        if (DravonUIScreenCinematicsSequences* screen = m_watch.Get())
            screen->Release();
        // Work still queued by the release is run here, before the properties are cleared and the
        // base fixture takes down what it set up.
        RenderTaskStream::FlushTasks(true);
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }
    // A tool made by hand below the sequence tools: children "TEXT" (a
    // text, or a plain element) and "BOX" as asked.
    UIElement* AddTool(const char* name, bool textIsText, bool withText, bool withBox)
    {
        auto* tool = new UIElement();
        tool->SetName(name);
        if (withText)
        {
            // A plain element named "TEXT" is found by name but is no text. That is a different
            // case from a missing child, though the screen reports both in the same words.
            UIElement* text = textIsText ? static_cast<UIElement*>(new UIText()) : new UIElement();
            text->SetName("TEXT");
            tool->AddChild(text);
        }
        if (withBox)
        {
            auto* box = new UIElement();
            box->SetName("BOX");
            tool->AddChild(box);
        }
        m_screen->GetSequenceTools()->AddChild(tool);
        return tool;
    }

    DravonUIScreenCinematicsSequences* m_screen = nullptr;
    SafePointer<DravonUIScreenCinematicsSequences> m_watch;
    // Made with the fixture and so before SetUp, which lets it count the messages logged while the
    // screen is built.
    LogCapture m_log;
};

TEST_F(CinematicToolsScreen, ItIsBuiltWithItsTitleBandAndToolsHidden)
{
    ASSERT_NE(m_screen->GetTextParent(), nullptr) << m_log.All();
    ASSERT_NE(m_screen->GetTitle(), nullptr);
    ASSERT_NE(m_screen->GetSequenceTools(), nullptr);
    EXPECT_EQ(m_screen->GetTitle()->GetParent(), m_screen->GetTextParent());
    EXPECT_FALSE(m_screen->GetTextParent()->IsVisibleFlag());
    EXPECT_FALSE(m_screen->GetSequenceTools()->IsVisibleFlag());
    // Building the screen already logs one hide, so the explicit call further down brings the
    // count to two.
    EXPECT_EQ(m_log.Count("[HideCinematicTools] HideCinematicTools"), 1);
    EXPECT_NE(m_screen->GetSequenceTools()->FindElementByName("SPEECHES_DOWN"), nullptr);

    m_screen->ShowCinematicTools();
    EXPECT_TRUE(m_screen->GetSequenceTools()->IsVisibleFlag());
    m_screen->HideCinematicTools();
    EXPECT_FALSE(m_screen->GetSequenceTools()->IsVisibleFlag());
    EXPECT_EQ(m_log.Count("[HideCinematicTools] HideCinematicTools"), 2);
    EXPECT_EQ(m_log.Count("Cant find"), 0) << m_log.All();
}

TEST_F(CinematicToolsScreen, ABoxBecomesItsScaledTextPlusTheMarginWideAboutItsCentre)
{
    struct Case
    {
        float textWidth, textScale, boxX, boxWidth, boxScale;
        float width, x;
    };
    // The width is the text's drawn width divided by the box's scale, plus a margin of 80, and x
    // moves back by half the drawn growth. First row: 200 + 80 = 280, and 400 - (280 - 150) / 2 =
    // 335. Second row: 200 / 2 + 80 = 180, and 400 - (180 - 150) * 2 / 2 = 370. In the third the
    // box shrinks from 400 to 280, so x rises by 60.
    const Case cases[] = {
        {200.0f, 1.0f, 400.0f, 150.0f, 1.0f, 280.0f, 335.0f},
        // A box drawn twice as large needs half the units; it moves by its
        // drawn growth.
        {200.0f, 1.0f, 400.0f, 150.0f, 2.0f, 180.0f, 370.0f},
        {100.0f, 2.0f, 0.0f, 400.0f, 1.0f, 280.0f, 60.0f},
        // An empty text leaves the margin; a box scaled to nothing keeps
        // its size.
        {0.0f, 1.0f, 10.0f, 80.0f, 1.0f, 80.0f, 10.0f},
        {200.0f, 1.0f, 400.0f, 150.0f, 0.0f, 150.0f, 400.0f},
    };
    for (const Case& c : cases)
    {
        // A box scale of 0 cannot be divided by, so that row expects its own 150 and 400 back. In
        // the empty text's row the box is already 80 wide, so nothing moves it from 10.
        const DravonCinematicTextBoxPlacement placement =
            PlaceCinematicTextBox(c.textWidth, c.textScale, c.boxX, c.boxWidth, c.boxScale);
        EXPECT_FLOAT_EQ(placement.width, c.width) << c.textWidth << " in a box of scale " << c.boxScale;
        EXPECT_FLOAT_EQ(placement.x, c.x) << c.textWidth << " in a box of scale " << c.boxScale;
    }
}

TEST_F(CinematicToolsScreen, TheSkipPromptsBoxIsSizedToItsMeasuredText)
{
    UIElement* prompt = m_screen->GetSequenceTools()->FindElementByName("SPEECHES_DOWN");
    ASSERT_NE(prompt, nullptr);
    auto* text = dynamic_cast<UIText*>(prompt->FindElementByName("TEXT"));
    UIElement* box = prompt->FindElementByName("BOX");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(box, nullptr);
    // A font of ten units a character measures the line.
    testsupport::RunningRenderer renderer;
    std::string why;
    // Where no renderer can start, the test is skipped and not failed. The text has not been given
    // the test font yet, so TearDown is all the cleaning up needed.
    if (!renderer.Start("vx-cinematic-tools", 64, 64, why))
        GTEST_SKIP() << why;
    FixedAdvanceFontShape shape;
    shape.name = "CinematicToolsTestFont";
    std::unique_ptr<ResourceFont> font = MakeFixedAdvanceFont(shape);
    // The text borrows a raw pointer while `font` keeps the ownership, so the text must be given
    // null before the font is destroyed.
    text->_SetFontForTests(font.get(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    const unichar* line = Wide(u"Hold ESC to skip");
    Vector measured;
    text->GetWideTextSize(line, measured);
    // The expected width is built on this measurement. If it were zero, a box of bare margin would
    // pass without any text having been measured.
    ASSERT_GT(measured.x, 0.0f) << "the sample's font measures";

    m_screen->SetTextBoxForCinematicTool("SPEECHES_DOWN", line);
    RenderTaskStream::FlushTasks(true);
    // A box that starts w wide at -w / 2 moves left by (width - w) / 2 as it grows, which comes to
    // -width / 2 whatever w was.
    const float width = measured.x + DravonUIScreenCinematicsSequences::kTextBoxMargin;
    EXPECT_FLOAT_EQ(box->RenderState().size.x, width);
    EXPECT_FLOAT_EQ(box->RenderState().size.y, 44.0f) << "the recipe's height";
    // The recipe centres the box on the tool: it grows to both sides of it.
    EXPECT_FLOAT_EQ(box->RenderState().position.x, -width * 0.5f) << "grown to both sides";
    EXPECT_EQ(text->_GetInputIconsMode(), 2) << "a ready text shows its pad icons";
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] SetTextBoxForCinematicTool: SPEECHES_DOWN"), 1);
    EXPECT_EQ(m_log.Count("Cant find"), 0) << m_log.All();

    // Sized again, it is sized from where it started, not grown twice.
    m_screen->SetTextBoxForCinematicTool("SPEECHES_DOWN", line);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(box->RenderState().size.x, width);
    EXPECT_FLOAT_EQ(box->RenderState().position.x, -width * 0.5f);
    // The renderer and the font are locals and are gone before TearDown runs, so the screen is
    // released here. The text lets go of the font first, then the screen goes, the queued render
    // tasks run, and the font is destroyed last.
    text->_SetFontForTests(nullptr, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    m_screen->Release();
    RenderTaskStream::FlushTasks(true);
    font.reset();
}

TEST_F(CinematicToolsScreen, MissingToolsAndTheirPartsAreReportedAndLeaveTheBoxAsItWas)
{
    // The first tool has a box but no "TEXT", the second has a "TEXT" that is a plain element, and
    // the third has a text but no "BOX".
    AddTool("NoText", false, false, true);
    AddTool("PlainText", false, true, true);
    AddTool("NoBox", true, true, false);
    struct Case
    {
        const char* tool;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"NoSuchTool", {"[UIScreenCinematicsSequences] Cant find element: NoSuchTool"}},
        {"NoText", {"[UIScreenCinematicsSequences] Cant find text element: \"TEXT\" in"}},
        {"PlainText", {"[UIScreenCinematicsSequences] Cant find text element: \"TEXT\" in"}},
        {"NoBox", {"[UIScreenCinematicsSequences] Cant find element: \"BOX\" in NoBox"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tool);
        // Cleared for each case, or the counts below would add up over the loop.
        m_log.Clear();
        m_screen->SetTextBoxForCinematicTool(c.tool, Wide(u"Words"));
        // The call itself is logged even when the tool does not exist.
        EXPECT_EQ(m_log.Count(std::string("SetTextBoxForCinematicTool: ") + c.tool), 1);
        for (const std::string& error : c.errors)
            EXPECT_EQ(m_log.Count(error), 1) << m_log.All();
        // One message per case means the screen stops at the first thing it misses: for NoSuchTool
        // it does not go on to report "TEXT" and "BOX".
        EXPECT_EQ(m_log.Count("Cant find"), static_cast<int>(c.errors.size())) << m_log.All();
    }

    // A text change needs a text; the preset of a missing tool is reported.
    m_log.Clear();
    m_screen->ChangeCinematicToolText("PlainText", Wide(u"Words"));
    m_screen->ChangeCinematicToolText("TEXT", Wide(u"Words"));
    m_screen->ApplyPresetToCinematicTool("NoSuchTool", "SHOW", 0.5f);
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] Cant find text element: PlainText"), 1)
        << m_log.All();
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] Cant find element: NoSuchTool"), 1) << m_log.All();
    // Three calls give two messages: PlainText is no text and NoSuchTool does not exist, while the
    // change to "TEXT" adds none.
    EXPECT_EQ(m_log.Count("Cant find"), 2)
        << "the text element below the sequence tools is found: " << m_log.All();
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] ApplyPresetToCinematicTool: NoSuchTool; SHOW"), 1);
}

TEST_F(CinematicToolsScreen, APresetWithANegativeTimeAppliesAtOnce)
{
    UIElement* prompt = m_screen->GetSequenceTools()->FindElementByName("SPEECHES_DOWN");
    ASSERT_NE(prompt, nullptr);
    // Flushed first, so that the starting alpha is really in the render state and the change from
    // 0 to 1 proves something.
    RenderTaskStream::FlushTasks(true);
    ASSERT_FLOAT_EQ(prompt->RenderState().color.w, 0.0f) << "clear until shown";
    m_screen->ApplyPresetToCinematicTool("SPEECHES_DOWN", "SHOW", -1.0f);
    RenderTaskStream::FlushTasks(true);
    // No time passes between the preset and the check, so this single update has to bring the
    // alpha all the way to 1.
    prompt->_UpdateActions();
    EXPECT_FLOAT_EQ(prompt->RenderState().color.w, 1.0f);
    EXPECT_EQ(m_log.Count("Cant find"), 0) << m_log.All();
}
// A preset sets every value of its element: the sample's presets keep the
// prompt at the bottom of the window and the title in its band.
TEST_F(CinematicToolsScreen, TheSamplesPresetsKeepThePromptAndTheTitleInTheirPlaces)
{
    UIElement* prompt = m_screen->GetSequenceTools()->FindElementByName("SPEECHES_DOWN");
    UIElement* title = m_screen->GetTitle();
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(title, nullptr);
    // Both presets run on the same elements in turn, so HIDE is checked from where SHOW left them
    // and must not move them either.
    for (const char* preset : {"SHOW", "HIDE"})
    {
        SCOPED_TRACE(preset);
        m_screen->ApplyPresetToCinematicTool("SPEECHES_DOWN", preset, 0.0f);
        // The title's parent is the text parent, so its preset is applied on the element itself
        // and not through the tool call used for the prompt.
        title->ApplyRecipePreset(preset, false, 0.0f, UIACTIONFLAG_GAMEPLAYTIME);
        RenderTaskStream::FlushTasks(true);
        // With a time of 0, one update after the flush is enough for the preset's values to be in
        // place.
        prompt->_UpdateActions();
        title->_UpdateActions();
        EXPECT_FLOAT_EQ(prompt->RenderState().position.x, 640.0f);
        EXPECT_FLOAT_EQ(prompt->RenderState().position.y, 640.0f);
        EXPECT_FLOAT_EQ(title->RenderState().position.x, 640.0f);
        EXPECT_FLOAT_EQ(title->RenderState().position.y, 45.0f);
        EXPECT_FLOAT_EQ(title->RenderState().size.x, 1200.0f);
    }
}
} // namespace cinematictoolstest
