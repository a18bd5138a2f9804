// The credits panel over a small recipe of the test's own, built by the data
// tool: a column 400 by 300 whose line sub-recipes use a font of fixed
// metrics, and a measuring font of another height. Where each line starts
// and ends, breaks and sub-recipe tags, the stories text, the auto-close
// time on the game clock, the buttons that close the panel, and the lines'
// life across openings.
#include "BoxPanelsFixture.h"
#include "CreditsPanelFixture.h"
#include "app/game/Game.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelCredits.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace creditspaneltest
{
using creditstest::ShownLine;

// The column: W 400, H 300. "HEADER" lines are 24 high (size 20 of a font
// whose lines are 12 at 10), "NAME" lines 12 (size 10); the measuring font
// gives 45 (its lines are 15 at 10, the text asks for 30). "PICTURE" is a
// sub-recipe that is no text.
constexpr float kColumnHeight = 300.0f;
// Half the column's width. A line starts and ends at this x, because the scroll moves it only in
// y.
constexpr float kCentreX = 200.0f;
// 15 × 30 / 10. It differs from the 24 of a header and the 12 of a name, so a break measured with
// the wrong font shows up in the expected positions.
constexpr float kMeasuringHeight = 45.0f;

constexpr const char* kCreditsPanel = "Credits";
constexpr const char* kBarePanel = "CreditsBare";

// One template with two panel roots. The children of TEXT_PARENT are patterns for lines: a NAME
// tag in the credits text picks the child called NAME, and text before any such tag comes out 24
// high, as HEADER is. BARE_ROOT has no TEXT_PARENT, for the panel that has nowhere to put its
// lines. Changing a size here changes the positions the tests expect.
constexpr const char* kRecipe = R"(<TemplateStub GUID="C7ED1750-3B2A-4C11-8E55-1F0C2A9D7E90" Type="10"/>
<UIRecipeTemplate>
  <HierarchyRoot>
    <Properties ClassName="UIElementRecipe">
      <Prop Name="Name" Value="CreditsTestUI" />
      <Prop Name="Size" Value="1280 720 0 0" />
      <Prop Name="Children">
        <Entry Class="UIElementRecipe">
          <Properties ClassName="UIElementRecipe">
            <Prop Name="Name" Value="ROOT" />
            <Prop Name="Size" Value="1280 720 0 0" />
            <Prop Name="Children">
              <Entry Class="UIElementRecipe">
                <Properties ClassName="UIElementRecipe">
                  <Prop Name="Name" Value="TEXT_PARENT" />
                  <Prop Name="Position" Value="100 50 0 1" />
                  <Prop Name="Size" Value="400 300 0 0" />
                  <Prop Name="Children">
                    <Entry Class="UITextRecipe">
                      <Properties ClassName="UIElementRecipe">
                        <Prop Name="Name" Value="HEADER" />
                        <Prop Name="Size" Value="400 24 0 0" />
                      </Properties>
                      <Properties ClassName="UITextRecipe">
                        <Prop Name="Font" Value="CreditsTestFont" />
                        <Prop Name="Font size" Value="20" />
                        <Prop Name="Horizontal alignment" Value="2" />
                      </Properties>
                    </Entry>
                    <Entry Class="UITextRecipe">
                      <Properties ClassName="UIElementRecipe">
                        <Prop Name="Name" Value="NAME" />
                        <Prop Name="Size" Value="400 12 0 0" />
                      </Properties>
                      <Properties ClassName="UITextRecipe">
                        <Prop Name="Font" Value="CreditsTestFont" />
                        <Prop Name="Font size" Value="10" />
                        <Prop Name="Horizontal alignment" Value="2" />
                      </Properties>
                    </Entry>
                    <Entry Class="UIPictureRecipe">
                      <Properties ClassName="UIElementRecipe">
                        <Prop Name="Name" Value="PICTURE" />
                        <Prop Name="Size" Value="40 40 0 0" />
                      </Properties>
                    </Entry>
                  </Prop>
                </Properties>
              </Entry>
              <Entry Class="UIButtonRecipe">
                <Properties ClassName="UIElementRecipe">
                  <Prop Name="Name" Value="OkButton" />
                  <Prop Name="Position" Value="1000 640 0 1" />
                  <Prop Name="Size" Value="180 48 0 0" />
                </Properties>
              </Entry>
            </Prop>
          </Properties>
        </Entry>
        <Entry Class="UIElementRecipe">
          <Properties ClassName="UIElementRecipe">
            <Prop Name="Name" Value="BARE_ROOT" />
            <Prop Name="Size" Value="1280 720 0 0" />
          </Properties>
        </Entry>
      </Prop>
    </Properties>
  </HierarchyRoot>
</UIRecipeTemplate>
)";

// Counts the closes it is asked for.
class CountingCredits : public DravonUIPanelCredits
{
public:
    // Counts before forwarding, so a call is counted even when the base class only begins a
    // delayed close.
    void Close(void* pointer) override
    {
        ++closes;
        DravonUIPanelCredits::Close(pointer);
    }
    // Starts from zero in every test, because SetUp makes a new panel.
    int closes = 0;
};

// Puts two credits panels on a screen of its own, one with a text column and one without. The
// string manager, clocks, stories mode, pending close and delegate are shared by the whole
// program, so what SetUp changes there TearDown has to undo.
class CreditsPanel : public BuiltDataFixture
{
protected:
    // The order counts: the template is built and the fonts are registered before a panel is bound
    // to the recipe, and m_state has its screen before the delegate receives the state.
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        const std::string folder = m_home.Path() + "/sources/templates/UI";
        std::filesystem::create_directories(folder);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the build reads it.
        std::ofstream(folder + "/CreditsTestUI.template") << kRecipe;
        BuildAndMount(m_home.Path() + "/sources");
        creditstest::RegisterFixedFont("creditstestfont", 10, 12);
        // The measuring font, looked up by the panel itself and named nowhere in the recipe.
        creditstest::RegisterFixedFont("okuda$l.ttf", 10, 15);

        // The global is only borrowed: TearDown has to put this pointer back before the test's own
        // manager is destroyed.
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        // Both keys exist from the start, so a test sets just the text it is about.
        SetText(DravonUIPanelCredits::kCreditsKey, u"");
        SetText(DravonUIPanelCredits::kStoriesCreditsKey, u"");
        SetDravonStoriesMode(false);
        GetPendingClose().Clear();
        ResetClocks();

        GetDravonGameDelegate().SetInput(&m_input);
        m_screen = new DravonUIScreenWithPanels();
        m_state.screen = m_screen;
        GetDravonGameDelegate().SetCurrentState(&m_state);
        // The test never deletes the panels. It hands them to the screen and keeps this plain
        // pointer for looking at the first one.
        m_credits = new CountingCredits();
        Register(m_credits, kCreditsPanel, "ROOT");
        Register(new DravonUIPanelCredits(), kBarePanel, "BARE_ROOT");
    }
    // The globals are turned away from the fixture's members first, since those members die with
    // the fixture.
    void TearDown() override
    {
        // The delegate points at m_state, a member, so it is parked on another state before the
        // screen goes.
        GetDravonGameDelegate().SetCurrentState(&boxpanels::BoxPanelsParking());
        // The safe pointer gives null if the screen is already gone, and then there is nothing to
        // release.
        if (DravonUIScreenWithPanels* screen = m_screen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetDravonGameDelegate().SetInput(nullptr);
        GetPendingClose().Clear();
        GetGame().GetUIScreenStack().SetFocusedElement(nullptr);
        ResetClocks();
        SetDravonStoriesMode(false);
        // Must come before m_strings is reset below, or the global would point at a destroyed
        // manager. The reset itself waits until the base class has torn down.
        g_stringManager = m_savedStrings;
        BuiltDataFixture::TearDown();
        m_strings.reset();
    }

    static void ResetClocks()
    {
        // Frame moves only the game timer, but the other three are reset as well so that no time
        // carries over between tests.
        Game& game = GetGame();
        for (GameTimer* timer : {&game.GetGameTimer(), &game.GetGameplayTimer(), &game.GetSmoothGameTimer(),
                                 &game.GetSmoothGameplayTimer()})
            timer->Reset();
    }
    void Register(DravonUIPanelController* panel, const char* name, const char* root)
    {
        // A failed assertion returns from this helper only. SetUp goes on, and the test is still
        // marked as failed.
        ASSERT_NE(m_screen->RegisterPanel(panel, name, "UI/CreditsTestUI", root), nullptr) << name;
        // Silent: no sound entries are loaded.
        panel->SetOpenSound("");
        panel->SetCloseSound("");
    }
    void SetText(const char* key, const char16_t* text)
    {
        // Stored under the English table's GUID. A panel sees the change at its next build of the
        // credits, not in lines already made.
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    void Open(const char* panel = kCreditsPanel) { m_screen->OpenPanel(panel, nullptr); }
    std::string Active() const { return m_screen->GetActivePanelName().c_str(); }
    // Reads the column of the counting panel only; lines of the bare panel would not show here.
    std::vector<ShownLine> Lines() const { return creditstest::ShownLines(m_credits->GetTextParent()); }
    // One frame of the active panel after the game clock moved on by
    // `seconds`.
    void Frame(float seconds = 0.0f)
    {
        // The clock moves first, so input and update both see the new time. The input's frame ends
        // last, so a key or button inserted before the call is still down when the panel reads it.
        GetGame().GetGameTimer().Tick(seconds);
        m_screen->ProcessActivePanelInput();
        m_screen->UpdateActivePanel();
        m_input.NextFrame();
    }

    boxpanels::BoxInput m_input;
    boxpanels::BoxPanelsState m_state;
    // A safe pointer, so TearDown can tell whether the screen still exists.
    SafePointer<DravonUIScreenWithPanels> m_screen;
    CountingCredits* m_credits = nullptr;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};

// Builds the credits directly, without opening the panel, and compares the geometry with sums done
// by hand.
TEST_F(CreditsPanel, LinesStartBelowTheColumnAndEndTheirScrollTogether)
{
    struct Expected
    {
        const char* text;
        // Top edge of the line in the column's own coordinates, with y growing downwards; 300 is
        // the column's lower edge.
        float startY;
        // The start plus the line's height minus the total, so the last line always ends at 0.
        float endY;
    };
    struct Case
    {
        const char* name;
        const char16_t* credits;
        std::vector<Expected> lines;
        // The column's height plus the heights of the lines and breaks. Divided by 50 it gives the
        // seconds of scroll.
        float total;
    };
    // First case traced: 300 + 45 for the opening break puts Title at 345; its 24 put Ann at 369;
    // her 12 and two breaks of 12 put Bob at 405; his 12 and one more break put Cy at 429, and
    // Cy's 12 make the total 441. Title then ends at 345 + 24 - 441 = -72.
    const Case cases[] = {
        // A break before any line adds the measuring font's height, later
        // ones the last line's; "BRIDGE" is a break too. Each line ends where
        // its lower edge minus the total puts it.
        {"breaks and sub-recipes",
         u"<BR>Title<NAME>Ann<BR><BR>Bob<BRIDGE>Cy",
         {{"Title", 345.0f, -72.0f}, {"Ann", 369.0f, -60.0f}, {"Bob", 405.0f, -24.0f}, {"Cy", 429.0f, 0.0f}},
         441.0f},
        // Strings under a tag that names no sub-recipe, or a sub-recipe that
        // is no text, are left out; breaks still count.
        {"strings left out",
         u"<NOSUCH>gone<BR>also gone<PICTURE>logo<NAME>kept<HEADER>Top",
         {{"kept", 300.0f + kMeasuringHeight, -24.0f}, {"Top", 357.0f, 0.0f}},
         381.0f},
        {"empty", u"", {}, kColumnHeight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetText(DravonUIPanelCredits::kCreditsKey, c.credits);
        LogCapture log;
        // The return value is the scroll time in seconds: 441 / 50 = 8.82 for the first case and
        // 300 / 50 = 6 for the empty text.
        EXPECT_FLOAT_EQ(m_credits->BuildCredits(), c.total / 50.0f);
        char built[64];
        std::snprintf(built, sizeof(built), "Credits: %zu lines scroll for %.2f s", c.lines.size(),
                      c.total / 50.0f);
        EXPECT_EQ(log.Count(built), 1) << log.All();
        const std::vector<ShownLine> lines = Lines();
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(c.lines[i].text);
            EXPECT_EQ(lines[i].text, c.lines[i].text);
            EXPECT_FLOAT_EQ(lines[i].position.x, kCentreX);
            EXPECT_FLOAT_EQ(lines[i].position.y, c.lines[i].startY);
            EXPECT_NE(lines[i].flags & UIFLAG_FADEATPARENTBORDERUPDOWN, 0u);
            EXPECT_EQ(lines[i].extraParam, Vector(200.0f, 0.0f, 0.0f, 0.0f));
            // Without a move action the target, time and flags keep their defaults, and the checks
            // below would only add noise.
            ASSERT_TRUE(lines[i].moves);
            EXPECT_FLOAT_EQ(lines[i].moveTarget.x, kCentreX);
            EXPECT_FLOAT_EQ(lines[i].moveTarget.y, c.lines[i].endY);
            EXPECT_FLOAT_EQ(lines[i].moveSeconds, c.total / 50.0f) << "all lines scroll for the same time";
            EXPECT_NE(lines[i].moveFlags & UIACTIONFLAG_SYSTEMTIME, 0u);
        }
        // Holds for the second case too: a tag that names no sub-recipe drops its strings but is
        // not reported as a syntax error.
        EXPECT_FALSE(log.Contains("Credits syntax error")) << log.All();
    }
}

// Both texts are set throughout, and they differ in words and line count, so picking the wrong key
// cannot pass. The classic pass comes second and also shows that no stories line is left over.
TEST_F(CreditsPanel, StoriesModeShowsTheStoriesText)
{
    SetText(DravonUIPanelCredits::kCreditsKey, u"Classic");
    SetText(DravonUIPanelCredits::kStoriesCreditsKey, u"Stories<NAME>Episode");
    for (bool stories : {true, false})
    {
        SCOPED_TRACE(stories ? "stories" : "classic");
        // Set before opening, because the panel picks its text when it opens.
        SetDravonStoriesMode(stories);
        Open();
        std::vector<std::string> texts;
        for (const ShownLine& line : Lines())
            texts.push_back(line.text);
        const std::vector<std::string> expected =
            stories ? std::vector<std::string>{"Stories", "Episode"} : std::vector<std::string>{"Classic"};
        EXPECT_EQ(texts, expected);
        m_input.keysDown.insert(boxpanels::kEscape);
        Frame();
        // An empty name means that no panel is active, so the next pass really opens the panel
        // anew.
        ASSERT_EQ(Active(), "");
    }
}

TEST_F(CreditsPanel, ClosesItselfTwoSecondsAfterTheScroll)
{
    struct Case
    {
        const char* name;
        const char* panel;
        const char16_t* credits;
        // Game clock seconds from the opening: 6 + 2 = 8 for the empty text, 8.82 + 2 = 10.82 for
        // the lines, and 2 alone where there is no column and so no scroll.
        float closesAfter;
    };
    const Case cases[] = {
        // H × 0.02 s of scroll for an empty text.
        {"empty text", kCreditsPanel, u"", kColumnHeight / 50.0f + 2.0f},
        {"lines", kCreditsPanel, u"<BR>Title<NAME>Ann<BR><BR>Bob<BRIDGE>Cy", 441.0f / 50.0f + 2.0f},
        {"no TEXT_PARENT", kBarePanel, u"Title", 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetText(DravonUIPanelCredits::kCreditsKey, c.credits);
        // The time counts from the opening, not from the clock's start.
        Frame(100.0f);
        LogCapture log;
        Open(c.panel);
        // Brackets the close within a tenth of a second on either side: for the empty text the
        // panel is still open at 7.9 s and gone at 8.1 s.
        Frame(c.closesAfter - 0.1f);
        EXPECT_EQ(Active(), c.panel);
        EXPECT_FALSE(log.Contains("Credits: the scroll has ended; closing"));
        Frame(0.2f);
        EXPECT_EQ(Active(), "");
        EXPECT_EQ(log.Count("Credits: the scroll has ended; closing"), 1) << log.All();
    }
}

TEST_F(CreditsPanel, APendingCloseIsNotStartedAgain)
{
    // A close delay keeps Escape's close pending past the auto-close time
    // (8 s for the empty text): a second Close would start the delay over.
    m_credits->SetCloseDelay(1.0f);
    Open();
    Frame(7.5f);
    m_input.keysDown.insert(boxpanels::kEscape);
    // No time passes in this frame, so the close begins at exactly 7.5 s.
    Frame();
    ASSERT_EQ(m_credits->closes, 1);
    ASSERT_TRUE(GetPendingClose().Pending);
    // Now 8.1 s: past the auto-close time of 8 s but short of the pending close at 8.5 s, the one
    // window where a second Close could happen.
    Frame(0.6f);
    EXPECT_EQ(m_credits->closes, 1) << "the auto-close waits for the pending close";
    EXPECT_EQ(Active(), kCreditsPanel);
    // Now 8.6 s. Had the delay been started over at 8.1 s, the panel would stay open until 9.1 s
    // and the next check would fail.
    Frame(0.5f);
    EXPECT_EQ(Active(), "") << "the close begun at 7.5 s ends at 8.5 s";
    EXPECT_EQ(m_credits->closes, 1);
}

TEST_F(CreditsPanel, OkEscapeAndTheFourPadButtonsClose)
{
    constexpr u32 kPadX = 0x4000;
    constexpr u32 kPadY = 0x8000;
    struct Case
    {
        const char* name;
        u32 mode;
        // Zero in this field or in key means that nothing of that kind is pressed.
        u32 padButton;
        u32 key;
        bool closes;
    };
    const Case cases[] = {
        {"pad A", boxpanels::kGamepadMode, boxpanels::kPadA, 0, true},
        {"pad B", boxpanels::kGamepadMode, boxpanels::kPadB, 0, true},
        {"pad Y", boxpanels::kGamepadMode, kPadY, 0, true},
        {"pad X", boxpanels::kGamepadMode, kPadX, 0, true},
        // The pad's buttons press OK only in gamepad mode.
        {"pad A with the mouse", boxpanels::kMouseMode, boxpanels::kPadA, 0, false},
        {"Escape", boxpanels::kMouseMode, 0, boxpanels::kEscape, true},
        {"Escape with the pad", boxpanels::kGamepadMode, 0, boxpanels::kEscape, true},
    };
    SetText(DravonUIPanelCredits::kCreditsKey, u"Title<NAME>Ann");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_input.mode = c.mode;
        LogCapture log;
        Open();
        if (c.padButton != 0)
            m_input.padDown.insert(c.padButton);
        if (c.key != 0)
            m_input.keysDown.insert(c.key);
        // The clock stands still here, so a close can come only from the input.
        Frame();
        EXPECT_EQ(Active(), c.closes ? "" : kCreditsPanel);
        EXPECT_EQ(Lines().empty(), c.closes) << "the lines go with the close";
        EXPECT_FALSE(log.Contains("the scroll has ended")) << "closed by the player, not by itself";
        // Clears the panel that the mouse case leaves open, so the next case starts with no panel
        // active.
        m_screen->ClosePanel(true);
    }

    m_input.mode = boxpanels::kMouseMode;
    Open();
    UIElement* ok = m_credits->GetRootElement()->FindElementByName(DravonUIPanelCredits::kOkButtonName);
    ASSERT_NE(ok, nullptr);
    // The click goes to the button itself, apart from the pad and Escape paths above.
    m_screen->SimulateClick(ok);
    Frame();
    EXPECT_EQ(Active(), "");
}

TEST_F(CreditsPanel, EachOpeningMakesTheLinesAfresh)
{
    // The recipe's own instances of the sub-recipes went at Bind.
    EXPECT_EQ(m_credits->GetTextParent()->GetFirstChild(), nullptr);
    SetText(DravonUIPanelCredits::kCreditsKey, u"One<NAME>Two<NAME>Three");
    Open();
    // One line per string; the two NAME tags add none.
    EXPECT_EQ(Lines().size(), 3u);
    // Popped without Close: the next opening replaces the lines left.
    m_screen->ClosePanel(true);
    Open();
    // Would be 6 if the lines left by the first opening were kept.
    EXPECT_EQ(Lines().size(), 3u);
    m_input.keysDown.insert(boxpanels::kEscape);
    Frame();
    // Escape goes through Close, which removes the lines, unlike the plain pop above.
    EXPECT_TRUE(Lines().empty());
    SetText(DravonUIPanelCredits::kCreditsKey, u"Four");
    Open();
    // The text is read again at each opening, so the new one shows without binding the panel
    // again.
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].text, "Four");
}
} // namespace creditspaneltest
