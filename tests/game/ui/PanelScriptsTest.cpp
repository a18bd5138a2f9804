// The timeline panel scripts an opening runs, on real script files in a
// mounted "common" folder: the fallback first on every opening, the
// timeline's own panel script next, then "UIPanelOnOpen", then the
// controller's Open; a timeline name that is no plain name runs no
// timeline script.
#include "PanelSpies.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelCinematics.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace panelscriptstest
{
using panelspies::Events;
using panelspies::SpyPanel;

// Each script appends to the global "trail"; both define UIPanelOnOpen.
constexpr const char* kDefaultScript = R"(trail = (trail or "") .. "default;"
function UIPanelOnOpen(panel) trail = trail .. "fallback " .. type(panel) .. ";" end
)";
constexpr const char* kStoryPanelScript = R"(trail = trail .. "A;"
function UIPanelOnOpen(panel) trail = trail .. "own " .. type(panel) .. ";" end
)";
// Where a timeline named "../Escape" would lead.
constexpr const char* kEscapedScript = R"(trail = trail .. "escaped;")";

std::string Trail()
{
    std::string trail;
    if (g_luaWrapper.ExecuteString("return trail or ''", 1))
    {
        const char* text = g_luaWrapper.ToString(-1);
        trail = text != nullptr ? text : "";
        g_luaWrapper.Pop(1);
    }
    return trail;
}

// Notes the trail the scripts left when its Open runs.
class TrailPanel : public SpyPanel
{
public:
    using SpyPanel::SpyPanel;
    void Open(DravonUIPanelParams* params) override
    {
        SpyPanel::Open(params);
        trailAtOpen = Trail();
    }
    std::string trailAtOpen;
};

class PanelScripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        const std::string timelines = Common() + "/scripts/Timelines";
        std::filesystem::create_directories(timelines + "/Story/UI");
        std::filesystem::create_directories(Common() + "/scripts/Escape/UI");
        ASSERT_TRUE(testsupport::WriteFileBytes(timelines + "/Default.lua", kDefaultScript));
        ASSERT_TRUE(testsupport::WriteFileBytes(timelines + "/Story/UI/A.lua", kStoryPanelScript));
        ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/scripts/Escape/UI/A.lua", kEscapedScript));
        ASSERT_TRUE(
            testsupport::WriteFileBytes(Common() + "/scripts/Escape/UI/Cinematics.lua", kEscapedScript));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Common().c_str()));
        // The engine's packages, as the program opens them: the panel
        // element reaches the script as a UI element value.
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());

        m_screen = new BarePanelScreen();
        m_watch = m_screen;
        m_a = new TrailPanel("A", m_events);
        m_screen->RegisterPanel(m_a, "A", nullptr, nullptr);
        m_screen->RegisterPanel(new SpyPanel("B", m_events), "B", nullptr, nullptr);
        SetTimeline("Story");
    }
    void TearDown() override
    {
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetDravonGlobalState().GetGameSetup().Clear();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    std::string Common() const { return m_home.Path() + "/common"; }
    static void SetTimeline(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(name));
    }
    // Opens `panel` with a fresh trail and answers the trail.
    std::string Open(const char* panel)
    {
        g_luaWrapper.ExecuteString("trail = ''");
        m_screen->OpenPanel(panel, nullptr);
        return Trail();
    }

    testsupport::TempHome m_home;
    EngineScriptBindings m_bindings{GetGame()};
    DravonUIScreenWithPanels* m_screen = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_watch;
    TrailPanel* m_a = nullptr;
    Events m_events;
};

TEST_F(PanelScripts, TheFallbackRunsOnEveryOpeningAndThePanelsOwnScriptReplacesIt)
{
    struct Case
    {
        const char* panel;
        const char* trail;
    };
    const Case cases[] = {
        {"A", "default;A;own userdata;"},
        {"B", "default;fallback userdata;"},
        {"Nope", "default;fallback nil;"},
        {"", "default;"},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(Open(c.panel), c.trail);
    }
    EXPECT_EQ(m_a->trailAtOpen, "default;A;own userdata;");
    EXPECT_FALSE(log.Contains("Panel script")) << log.All();
}

TEST_F(PanelScripts, ATimelineNameThatIsNoPlainNameRunsNoTimelineScript)
{
    struct Case
    {
        const char* timeline;
        int warnings;
    };
    const Case cases[] = {
        {"../Escape", 1}, {"Story/../Story", 1}, {"/Story", 1}, {"Story.lua", 1}, {"Sto ry", 1}, {"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.timeline);
        SetTimeline(c.timeline);
        LogCapture log;
        EXPECT_EQ(Open("A"), "default;fallback userdata;");
        EXPECT_EQ(log.Count("Panel script skipped"), c.warnings) << log.All();
        m_screen->ClosePanel(true);
    }
    // A plain name with every allowed character builds the path.
    SetTimeline("Story_1!-x");
    LogCapture log;
    Open("A");
    EXPECT_FALSE(log.Contains("Panel script skipped")) << log.All();
}

TEST_F(PanelScripts, APanelNameThatIsNoPlainNameRunsNoPanelScript)
{
    ASSERT_NE(m_screen->RegisterPanel(new SpyPanel("Up", m_events), "../Escape/UI/A", nullptr, nullptr), nullptr);
    LogCapture log;
    EXPECT_EQ(Open("../Escape/UI/A"), "default;fallback userdata;");
    EXPECT_EQ(log.Count("Panel script skipped"), 1) << log.All();
}
// A game panel opened by the game's own rules: a timeline named to climb
// out of the timelines' folder reaches no file there either.
TEST_F(PanelScripts, TheCinematicsPanelOpenedUnderAnEscapingTimelineRunsOnlyTheFallback)
{
    ASSERT_NE(m_screen->RegisterPanel(new DravonUIPanelCinematics(), "Cinematics", nullptr, nullptr),
              nullptr);
    SetTimeline("../Escape");
    LogCapture log;
    EXPECT_EQ(Open("Cinematics"), "default;fallback userdata;");
    EXPECT_EQ(log.Count("Panel script skipped"), 1) << log.All();
    SetTimeline("Story");
    EXPECT_EQ(Open("Cinematics"), "default;fallback userdata;") << "the timeline has no script for it";
}
} // namespace panelscriptstest
