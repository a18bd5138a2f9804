// The developer console: the "!" forms, history recall and completion on an
// engine configuration's history, the pending command, the output lines, a
// shift key read from a fake keyboard, and the open panel read back from the
// renderer's headless device.
#include "UIWalkFixture.h"

#include "reflection/config/EngineConfig.h"
#include "support/RunningRenderer.h"
#include "ui/UIGameConsoleScreen.h"
#include "ui/UIRenderSideHelpers.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// These follow the Windows virtual-key numbering, the form in which the tests hand keys to
// OnKeyDown.
constexpr u32 kBackspace = 0x08;
constexpr u32 kTab = 0x09;
constexpr u32 kEnter = 0x0D;
constexpr u32 kHome = 0x24;
constexpr u32 kLeft = 0x25;
constexpr u32 kUp = 0x26;
constexpr u32 kRight = 0x27;
constexpr u32 kDown = 0x28;
constexpr u32 kDelete = 0x2E;

// FakeShift takes no arguments, so the key state it reports has to live outside it. SetUp sets it
// back to false so that no test starts with shift held by an earlier one.
bool g_shiftDown = false;
bool FakeShift()
{
    return g_shiftDown;
}

// What a plain sRGB colour setter posts.
Vector PostedLinear(const Vector& srgb)
{
    // Alpha passes through unchanged. A grey of 0.5 becomes about 0.218 per channel.
    return Vector(std::pow(srgb.x, 2.2f), std::pow(srgb.y, 2.2f), std::pow(srgb.z, 2.2f), srgb.w);
}

// The console on an engine configuration of its own, with the fake
// keyboard; elements are freed by the running renderer.
class ConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        // A skip leaves SetUp at once, before the console exists. TearDown still runs then, which
        // is why it tests m_console for null.
        if (!m_renderer.Start("vx-console", 64, 64, why))
            GTEST_SKIP() << why;
        m_previousConfig = CoreConfig::GetCoreConfig();
        // The configuration is swapped in before the console is created, so the console works on a
        // history that belongs to this test alone. The old pointer is kept for TearDown, since
        // m_config dies with the fixture.
        CoreConfig::SetCoreConfig(&m_config);
        UIGameConsoleScreen::SetShiftReader(&FakeShift);
        g_shiftDown = false;
        m_console = new UIGameConsoleScreen();
    }
    void TearDown() override
    {
        if (m_console != nullptr)
            m_console->Release();
        // The release comes first, then the flush, while the renderer is still running. Stopping
        // the renderer earlier would leave nothing to carry out the release.
        RenderTaskStream::FlushTasks(true);
        UIGameConsoleScreen::SetShiftReader(nullptr);
        CoreConfig::SetCoreConfig(m_previousConfig);
        m_renderer.Stop();
    }

    // Oldest first, so the last one is entry 0.
    void SetHistory(const std::vector<std::string>& oldestFirst)
    {
        // Add puts an entry in front of the earlier ones, so the last string added is read back at
        // index 0.
        m_config.m_consoleHistory.Clear();
        for (const std::string& entry : oldestFirst)
            m_config.m_consoleHistory.Add(entry.c_str());
    }
    std::vector<std::string> History() const
    {
        std::vector<std::string> entries;
        // GetItem returns null past the last entry, and that ends the loop. The result is newest
        // first, the reverse of what SetHistory takes.
        for (u32 i = 0; const char* entry = m_config.m_consoleHistory.GetItem(i); ++i)
            entries.push_back(entry);
        return entries;
    }
    void Type(const std::string& text)
    {
        // Goes through the console's own character input, which also forgets a history recall.
        // Enter below writes to the field directly instead.
        for (char c : text)
            m_console->InsertChar(c);
    }
    void Enter(const std::string& text)
    {
        m_console->GetInputField()->SetInputText(text.c_str());
        m_console->OnKeyDown(kEnter);
    }
    std::string Input() const { return m_console->GetInputField()->GetInputText(); }
    // The pending command taken, or "<none>".
    std::string Take()
    {
        char buffer[1024];
        return m_console->TakePendingCommand(buffer, sizeof(buffer)) ? buffer : "<none>";
    }
    std::string LineText(u32 index) const
    {
        // The text is read from the render side, where it arrives by a queued task. Without the
        // flush an older text could be seen.
        RenderTaskStream::FlushTasks(true);
        const std::u16string& text = m_console->GetOutputLine(index)->_GetRenderText();
        // Each UTF-16 unit is narrowed to one char, which is exact only for ASCII such as the
        // lines used here.
        return std::string(text.begin(), text.end());
    }
    Vector LineColour(u32 index) const
    {
        RenderTaskStream::FlushTasks(true);
        return m_console->GetOutputLine(index)->RenderState().color;
    }

    testsupport::RunningRenderer m_renderer;
    EngineConfig m_config;
    CoreConfig* m_previousConfig = nullptr;
    UIGameConsoleScreen* m_console = nullptr;
};

void ExpectLineColour(const Vector& actual, const Vector& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-4f) << what;
}

// Entries newest first: "print(1)", "x = 2", "-1", "3x", "print(2)".
const std::vector<std::string> kSampleHistory{"print(2)", "3x", "-1", "x = 2", "print(1)"};
} // namespace

TEST_F(ConsoleTest, EachEnteredFormPendsItsCommandAndOnlyCommandsEnterTheHistory)
{
    struct Case
    {
        const char* typed;
        const char* runs; // null: no command
    };
    // The sample history has entries 0 to 4, so "!5" is one past the end. A number followed by
    // other text is a prefix: "!3" runs entry 3, while "!3x" searches for "3x". "!-1" is a prefix
    // search too, and finds the entry "-1". "!pr" fits two entries and the newer one, "print(1)",
    // wins. "!!" runs entry 1, whatever follows it, and "!!!" runs nothing. The last case is 2^32,
    // which would wrap to entry 0 in 32-bit arithmetic.
    const Case cases[] = {
        {"plain()", "plain()"},
        {"!0", "print(1)"},
        {"!3", "3x"},
        {"!5", nullptr},
        {"!!", "x = 2"},
        {"!!9", "x = 2"},
        {"!-1", "-1"},
        {"!3x", "3x"},
        {"!pr", "print(1)"},
        {"!zz", nullptr},
        {"!", nullptr},
        {"", nullptr},
        {"!!!", nullptr},
        {"! 4", "print(2)"},
        {"!print(2", "print(2)"},
        {"!4294967296", nullptr}, // past any entry number: a prefix nothing has
    };
    for (const Case& c : cases)
    {
        // Running a command reorders the history, so each case starts from a fresh copy.
        SetHistory(kSampleHistory);
        std::vector<std::string> expectedHistory = History();
        if (c.runs != nullptr)
        {
            // A recalled command moves and a new one is added. For "!3" the order becomes "3x",
            // "print(1)", "x = 2", "-1", "print(2)"; for "plain()" nothing is erased and the list
            // grows to six.
            std::erase(expectedHistory, std::string(c.runs));
            expectedHistory.insert(expectedHistory.begin(), c.runs);
        }
        Enter(c.typed);
        EXPECT_EQ(Take(), c.runs != nullptr ? c.runs : "<none>") << c.typed;
        EXPECT_EQ(Input(), "") << c.typed << ": the input line is emptied in every case";
        EXPECT_EQ(History(), expectedHistory) << c.typed << ": the run command moves to the front";
        EXPECT_EQ(m_console->GetHistoryIndex(), -1) << c.typed;
    }
}

TEST_F(ConsoleTest, TheHistoryKeepsOneCopyOfACommandAndDropsTheOldestBeyondItsSize)
{
    SetHistory({});
    for (const char* command : {"a()", "b()", "a()"})
        Enter(command);
    EXPECT_EQ(History(), (std::vector<std::string>{"a()", "b()"}));
    // With a() and b() already there, 31 more commands make 33 different ones, one more than the
    // 32 kept. Entering a() again moved it ahead of b(), so b() is the one to go.
    for (int i = 0; i < 31; ++i)
        Enter("c" + std::to_string(i) + "()");
    const std::vector<std::string> entries = History();
    ASSERT_EQ(entries.size(), 32u);
    EXPECT_EQ(entries.front(), "c30()");
    EXPECT_EQ(entries.back(), "a()") << "b() was the oldest and is dropped";
}

TEST_F(ConsoleTest, TabCompletesASingleBangFromTheHistoryAndKeepsTheRecall)
{
    SetHistory(kSampleHistory);
    // Recalls entry 0 first, so that the loop can tell a kept recall from the -1 that means none.
    m_console->OnKeyDown(kUp);
    ASSERT_EQ(m_console->GetHistoryIndex(), 0);
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    // Completion treats what follows the bang as a prefix, digits included: "!3" becomes "!3x"
    // here, although Enter would read it as entry 3. A lone "!" has an empty prefix, which the
    // newest entry matches. Text without a bang, or with two, stays as typed.
    const Case cases[] = {{"!", "!print(1)"}, {"!x", "!x = 2"}, {"!3", "!3x"}, {"!zz", "!zz"},
                          {"!!", "!!"},       {"!!x", "!!x"},   {"pr", "pr"}};
    for (const Case& c : cases)
    {
        m_console->GetInputField()->SetInputText(c.typed);
        EXPECT_TRUE(m_console->OnKeyDown(kTab));
        EXPECT_EQ(Input(), c.shown) << c.typed;
        EXPECT_EQ(m_console->GetHistoryIndex(), 0) << c.typed;
    }
}

TEST_F(ConsoleTest, UpAndDownWalkTheHistoryAndEditingForgetsTheRecall)
{
    SetHistory({});
    m_console->GetInputField()->SetInputText("typed");
    m_console->OnKeyDown(kUp);
    EXPECT_EQ(m_console->GetHistoryIndex(), -1) << "an empty history recalls nothing";
    EXPECT_EQ(Input(), "typed");

    SetHistory({"a", "b", "c"});
    m_console->OnKeyDown(kDown);
    EXPECT_EQ(Input(), "c") << "down with nothing recalled shows the newest";
    struct Step
    {
        u32 key;
        const char* shown;
        i32 index;
    };
    // Index 0 is the newest entry "c" and index 2 the oldest "a". Up at 2 and down at 0 stay where
    // they are instead of wrapping round.
    const Step steps[] = {{kUp, "b", 1},   {kUp, "a", 2},   {kUp, "a", 2}, {kDown, "b", 1},
                          {kDown, "c", 0}, {kDown, "c", 0}, {kUp, "b", 1}};
    for (const Step& step : steps)
    {
        EXPECT_TRUE(m_console->OnKeyDown(step.key));
        EXPECT_EQ(Input(), step.shown);
        EXPECT_EQ(m_console->GetHistoryIndex(), step.index);
    }
    // Typing, backspace and delete each forget the recall: up starts from the
    // newest again.
    const std::vector<std::function<void()>> edits = {[&] { Type("z"); },
                                                      [&] { m_console->OnKeyDown(kBackspace); },
                                                      [&] { m_console->OnKeyDown(kDelete); }};
    for (const auto& edit : edits)
    {
        // Sets up a recall for the edit to forget. If the edit left the index alone, the second up
        // would move on to an older entry and not show "c".
        m_console->OnKeyDown(kUp);
        edit();
        EXPECT_EQ(m_console->GetHistoryIndex(), -1);
        m_console->OnKeyDown(kUp);
        EXPECT_EQ(Input(), "c");
    }
    EXPECT_FALSE(m_console->OnKeyDown('A')) << "other keys are not the console's";
}

TEST_F(ConsoleTest, TheCursorKeysSelectWhileShiftIsHeldNow)
{
    Type("abcd");
    m_console->OnKeyDown(kHome);
    g_shiftDown = true;
    m_console->OnKeyDown(kRight);
    m_console->OnKeyDown(kRight);
    EXPECT_EQ(m_console->GetInputField()->GetSelectionLength(), 2u);
    g_shiftDown = false;
    m_console->OnKeyDown(kLeft);
    EXPECT_EQ(m_console->GetInputField()->GetSelectionLength(), 0u);
    // The two shifted steps left the cursor at 2 with "ab" selected. The plain left drops the
    // selection and moves one step from there, to 1, not to the start of the selection.
    EXPECT_EQ(m_console->GetInputField()->GetCursor(), 1u);
}

TEST_F(ConsoleTest, ACommandWaitsUntilTakenAndAToggleDropsIt)
{
    Enter("go()");
    // Room for "go" and the terminating zero. The cut-off "()" is not kept for a later call.
    char small[3];
    EXPECT_TRUE(m_console->TakePendingCommand(small, sizeof(small)));
    EXPECT_STREQ(small, "go") << "at most size - 1 bytes";
    EXPECT_EQ(Take(), "<none>") << "taken once";

    // Tests the drop on opening; "closing()" below does the same for the toggle that closes.
    Enter("later()");
    Enter("newer()");
    m_console->Toggle();
    EXPECT_TRUE(m_console->IsOpen());
    EXPECT_EQ(Take(), "<none>") << "a toggle drops the waiting command";
    Enter("closing()");
    m_console->Toggle();
    EXPECT_FALSE(m_console->IsOpen());
    EXPECT_FALSE(m_console->GetRootElement()->IsVisibleFlag()) << "hidden at once on closing";
    EXPECT_EQ(Take(), "<none>");
}

TEST_F(ConsoleTest, TheTwelfthLinePushesTheFirstOutAndListingsAreGrey)
{
    const Vector red(1, 0, 0, 1);
    const Vector green(0, 1, 0, 1);
    for (int i = 1; i <= 12; ++i)
        m_console->AppendLine(("line " + std::to_string(i)).c_str(), i % 2 ? red : green);
    for (u32 i = 0; i < UIGameConsoleScreen::kOutputLineCount; ++i)
    {
        const int number = 12 - static_cast<int>(i);
        EXPECT_EQ(LineText(i), "line " + std::to_string(number));
        ExpectLineColour(LineColour(i), PostedLinear(number % 2 ? red : green), "line " + std::to_string(i));
    }

    SetHistory({"a", "b", "c"});
    // The listing adds its lines oldest first, which puts "c", the newest, at index 0 like any
    // other latest line.
    Enter("!!!");
    EXPECT_EQ(Take(), "<none>");
    EXPECT_EQ(History(), (std::vector<std::string>{"c", "b", "a"})) << "listing leaves the history alone";
    const char* shown[] = {"c", "b", "a"};
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(LineText(i), shown[i]) << "newest at the bottom";
        ExpectLineColour(LineColour(i), PostedLinear(Vector(0.5f, 0.5f, 0.5f, 1.0f)), shown[i]);
    }
    // Null still adds a line, an empty one. Had it been ignored, index 0 would go on showing "c".
    m_console->AppendLine(nullptr, red);
    EXPECT_EQ(LineText(0), "");
}

namespace
{
// The back buffer stores sRGB.
int ConsoleSrgbByte(float linear)
{
    // This is the piecewise sRGB curve, not the plain 2.2 power used by the colour setter, so a
    // colour does not come back as exactly the byte first asked for.
    const float s = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(s * 255.0f));
}

class ConsoleReadBackTest : public uiwalk::UIWalkTest
{
protected:
    // A frame of the console on the whole display with every clock at `at`.
    void DrawAt(UIGameConsoleScreen& console, Time at, testsupport::RgbaImage* picture = nullptr)
    {
        const uiwalk::Canvas canvas = uiwalk::CanvasOnDisplay(uiwalk::kDisplayWidth, uiwalk::kDisplayHeight);
        Renderer().SetCameraMatrices(canvas.view, canvas.perspective, Matrix::ONE);
        // Makes sure the queued camera matrices have been applied before the frame begins.
        RenderTaskStream::FlushTasks(true);
        DrawFrame(
            [&]
            {
                Renderer()._SetCameraMatrices(canvas.view, canvas.perspective, Matrix::ONE);
                // The same time is given for all three clocks, so animation follows the times a
                // test passes in and not how long a frame takes to draw.
                GetUIFrameState().Set(canvas.perspective, canvas.orthographic, at, at, at, canvas.width,
                                      canvas.height, canvas.fitX, canvas.fitY, Vector(0, 0, 0, 1));
                console._DrawFrame();
            },
            picture);
    }
};
} // namespace

TEST_F(ConsoleReadBackTest, TheOpenPanelCoversTheTopAndFoldsAwayWhenClosed)
{
    auto* console = new UIGameConsoleScreen();
    const Time second = Time::FromSeconds(1.0);
    Time clock = Time::Now();
    testsupport::RgbaImage picture(640, 360);
    DrawAt(*console, clock, &picture);
    EXPECT_EQ(picture.At(320, 100)[0], 0) << "collapsed at the start";

    console->Toggle();
    // The clock moves on a second before each frame, which gives the opening animation ample time
    // to finish.
    for (int frame = 0; frame < 6; ++frame)
        DrawAt(*console, clock += second, &picture);
    // (0.3, 0, 0.3) at 0.95 over the black clear colour.
    const int purple = ConsoleSrgbByte(std::pow(0.3f, 2.2f) * 0.95f);
    // The points lie near the top left corner, in the middle and near the lower right edge, 10
    // units above the panel's end at 250. The expected byte is 73: 0.3 to the power 2.2 is about
    // 0.0707, times 0.95 about 0.0672, which the sRGB curve turns into about 0.2875 of 255.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{320, 120}, std::pair{634, 240}})
    {
        const u8* p = picture.At(static_cast<u32>(x), static_cast<u32>(y));
        EXPECT_NEAR(p[0], purple, 3) << x << "," << y;
        EXPECT_NEAR(p[1], 0, 3) << x << "," << y;
        EXPECT_NEAR(p[2], purple, 3) << x << "," << y;
    }
    EXPECT_EQ(picture.At(320, 300)[0], 0) << "the panel is 250 units high";

    // Opening again in the middle of closing starts from the scale reached.
    console->Toggle();
    // The first frame shows the toggle with no time gone by; the second is 0.05 seconds later,
    // which catches the panel partly folded.
    DrawAt(*console, clock);
    DrawAt(*console, clock += Time::FromSeconds(0.05));
    Vector reached;
    // The scale is render-side state, so it is read on the render thread. The lambda writes to a
    // local, and the next line relies on it having run.
    uitest::RunOnRenderThread([&] { reached = console->GetRootElement()->RenderState().scale; });
    EXPECT_LT(reached.y, 0.99f) << "folding";
    console->Toggle();
    // No time passes between the toggle and this frame, so the scale must equal the one just read.
    // An animation that restarted from fully open or fully folded would show a jump here.
    DrawAt(*console, clock);
    Vector restart;
    uitest::RunOnRenderThread([&] { restart = console->GetRootElement()->RenderState().scale; });
    EXPECT_NEAR(restart.x, reached.x, 1e-4f);
    EXPECT_NEAR(restart.y, reached.y, 1e-4f);
    console->Toggle();
    for (int frame = 0; frame < 6; ++frame)
        DrawAt(*console, clock += second, &picture);
    EXPECT_EQ(picture.At(320, 120)[0], 0) << "folded away and hidden";
    console->Release();
}
