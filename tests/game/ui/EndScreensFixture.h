#pragma once
// The end screens on the game's own "Ending" state over the sample's built
// "UI/EndingUI": a stay driven tick by tick on the game clock, with the
// sound-group player's calls recorded in the game-system call log.
#include "../flow/ParkedState.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateEnding.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelEndLog.h"
#include "game/ui/menus/DravonUIPanelTheEnd.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace endscreens
{
inline constexpr const char* kPlainWar = "EndScreensPlainWar";
inline constexpr const char* kHeritageWar = "EndScreensHeritageWar";
inline constexpr const char* kMenuScene = "EndScreensMenu";
inline constexpr float kStep = 0.25f;

class EndScreens : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonScene::DestroyRunning();
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        SetDravonStoriesMode(false);
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(kPlainWar));
        m_savedMenuScene = GetDravonMainParams().m_menuSceneName;
        GetDravonMainParams().m_menuSceneName = NameString(kMenuScene);
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        timelines.SetSize(timelines.Size() + 1);
        timelines[timelines.Size() - 1].m_timeline = NameString(kHeritageWar);
        ReadRandomMWCSeed(m_seedZ, m_seedW);
        SetGameSystemCallRecording(true);
        EnterEnding();
    }
    void TearDown() override
    {
        LeaveEnding();
        GetDravonMainParams().m_menuSceneName = m_savedMenuScene;
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        // Ours is the last one.
        if (!timelines.IsEmpty() && timelines[timelines.Size() - 1].m_timeline == NameString(kHeritageWar))
            timelines.SetSize(timelines.Size() - 1);
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        SetDravonStoriesMode(false);
        SeedRandomMWC(m_seedZ, m_seedW);
        GetGame().GetGameTimer().Reset();
        ClearGameSystemCalls();
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }

    // A fresh stay in the "Ending" state on a fresh run.
    void EnterEnding()
    {
        GetGame().GetGameTimer().Reset();
        m_ending = new DravonGameStateEnding("Ending");
        GetDravonGameDelegate().SetCurrentState(m_ending);
        // The heritage log's own panel comes with the heritage screens; a
        // plain controller over the black card stands in where the sample
        // lacks it.
        if (Screen().GetPanelController(DravonUIPanelTheEnd::kHeritageLogPanel) == nullptr)
        {
            Screen().RegisterPanel(new DravonUIPanelController, DravonUIPanelTheEnd::kHeritageLogPanel,
                                   DravonGameStateEnding::kEndingRecipe,
                                   DravonGameStateEnding::kBlackBackgroundRoot);
        }
        ClearGameSystemCalls();
    }
    void LeaveEnding()
    {
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_ending;
        m_ending = nullptr;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
    }
    // The next case of a table: a new stay of a cleared run.
    void Restart()
    {
        LeaveEnding();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        SetDravonStoriesMode(false);
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(kPlainWar));
        EnterEnding();
    }

    DravonUIScreenWithPanels& Screen() const { return *m_ending->GetPanelScreen(); }
    std::string Active() const { return Screen().GetActivePanelName().c_str(); }
    DravonUIPanelTheEnd& TheEnd() const
    {
        return *dynamic_cast<DravonUIPanelTheEnd*>(
            Screen().GetPanelController(DravonGameStateEnding::kTheEndPanel));
    }
    DravonUIPanelEndLog* EndLog() const
    {
        return dynamic_cast<DravonUIPanelEndLog*>(
            Screen().GetPanelController(DravonUIPanelTheEnd::kEndLogPanel));
    }

    // One frame of `seconds` on the game clock: the active panel's input,
    // then its update.
    void Tick(float seconds = kStep)
    {
        GetGame().GetGameTimer().Tick(seconds);
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep)
            Tick();
    }
    // Ticks until `panel` is active; false after `limit` seconds.
    bool RunUntilActive(const char* panel, float limit = 40.0f)
    {
        for (float t = 0.0f; t < limit; t += kStep)
        {
            if (Active() == panel)
                return true;
            Tick();
        }
        return Active() == panel;
    }
    // Clicks the button `name` below the active panel's root.
    void Click(const char* name)
    {
        DravonUIPanelController* panel = Screen().GetActiveController();
        ASSERT_NE(panel, nullptr);
        UIElement* button = panel->GetRootElement()->FindElementByName(name);
        ASSERT_NE(button, nullptr) << name;
        Screen().SimulateClick(button);
    }
    // The sound-group player's recorded calls, in order.
    static std::vector<std::string> SoundCalls()
    {
        std::vector<std::string> calls;
        for (const char* call : GetGameSystemCalls())
        {
            if (std::strncmp(call, "DravonSoundGroupPlayer::", 24) == 0)
                calls.emplace_back(call + 24);
        }
        return calls;
    }
    // The closing panel's step lines, in order.
    static std::vector<std::string> StepLines(const LogCapture& log)
    {
        std::vector<std::string> lines;
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find("[DravonUIPanelTheEnd]") != std::string::npos)
                lines.push_back(line.text);
        }
        return lines;
    }

    DravonGameStateEnding* m_ending = nullptr;
    NameString m_savedMenuScene;
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};
} // namespace endscreens
