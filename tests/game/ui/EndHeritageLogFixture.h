#pragma once
#include "../flow/DelegateTestSupport.h"
#include "../flow/ParkedState.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonHeritageState.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateEnding.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelEndHeritageLog.h"
#include "game/ui/panels/PendingClose.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The heritage log on the real "Ending" state's panel screen over the
// sample's built "UI/EndingUI", opened over "TheEnd" as the end screens
// open it, for a fixture heritage timeline "Keepsakes" whose items the test
// puts into the heritage manager. The game clock is stepped by the test, the
// shared generator seeded, the input scripted.
namespace heritagelogtest
{
constexpr const char* kTimeline = "Keepsakes";
constexpr const char* kPanel = "HeritageLog";
// A step that adds up exactly to every phase length.
constexpr float kStep = 0.25f;

inline NameString N(const char* text)
{
    return NameString(text);
}

// One item of the fixture timeline: "Name/<id>" is its title key; a story
// key makes a rule that always holds, with `followUp` as its second text.
struct Keepsake
{
    const char* id;
    float value;
    bool unique;
    u32 state;
    const char* story = nullptr;
    const char* followUp = nullptr;
    bool keptOffLossPages = false;
};

class EndHeritageLogTest : public BuiltDataFixture
{
public:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        DravonScene::DestroyRunning();
        SetGameSystemCallRecording(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        SeedRandomMWC(12345u, 67890u);
        m_savedEnvelope = GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope;
        GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope = NameString();
        GetDravonHeritageConfig().Reset();
        GetDravonHeritageManager().Clear();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N(kTimeline));
        DynarraySafe<DravonHeritageTimeline>& timelines = GetDravonHeritageConfig().GetTimelines();
        DravonHeritageTimeline& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_timeline = N(kTimeline);
        timeline.m_endlogStandardText = N("Page/Kept");
        timeline.m_endlogDestroyedText = N("Page/Lost");
        timeline.m_destroyedBurnedText = N("Pin/Destroyed");
        timeline.m_destroyedOtherText = N("Pin/Other");
        GetDravonGameDelegate().SetInput(&m_input);
        m_ending = new DravonGameStateEnding("Ending");
        GetDravonGameDelegate().SetCurrentState(m_ending);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_ending;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
        GetDravonGameDelegate().SetSkipAllowed(true);
        GetUIProperties().Clear();
        GetDravonHeritageManager().Clear();
        GetDravonHeritageConfig().Reset();
        GetDravonGlobalState().GetGameSetup().Clear();
        GetDravonGraphicsConfig().m_photoEffectEndLogEnvelope = m_savedEnvelope;
        SeedRandomMWC(m_savedZ, m_savedW);
        GetGame().GetGameTimer().Reset();
        ClearGameSystemCalls();
        BuiltDataFixture::TearDown();
    }

    static DravonHeritageTimeline& Timeline() { return GetDravonHeritageConfig().GetTimelines()[0]; }
    // The keepsakes as timeline entries and as items in their states.
    static void Give(const std::vector<Keepsake>& keepsakes)
    {
        DravonHeritageTimeline& timeline = Timeline();
        for (const Keepsake& k : keepsakes)
        {
            DravonHeritageEntry& entry = timeline.m_heritages[timeline.m_heritages.Grow(1, true)];
            entry.m_idName = N(k.id);
            entry.m_strName = N(("Name/" + std::string(k.id)).c_str());
            entry.m_value = k.value;
            entry.m_isUnique = k.unique;
            entry.m_endLogNotUseInDestroyedScreen = k.keptOffLossPages;
            entry.m_artImageTextureName = N("Checker_16x16");
            if (k.story != nullptr)
            {
                DravonHeritageEndlogRuleEntry& rule = entry.m_endLogRules[entry.m_endLogRules.Grow(1, true)];
                rule.m_mustBeSecured = false;
                rule.m_localizedText = N(k.story);
                rule.m_localizedTextFuture = k.followUp != nullptr ? N(k.followUp) : NameString();
            }
        }
        GetDravonHeritageConfig().TieEndLogRules();
        for (const Keepsake& k : keepsakes)
            GetDravonHeritageManager().PutItemForTesting(N(k.id), k.state);
    }

    DravonUIScreenWithPanels& Screen() const { return *m_ending->GetPanelScreen(); }
    DravonUIPanelEndHeritageLog* Log() const
    {
        return dynamic_cast<DravonUIPanelEndHeritageLog*>(Screen().GetPanelController(kPanel));
    }
    UIElement* Find(const char* path0, const char* name = nullptr) const
    {
        UIElement* root = Log() != nullptr ? Log()->GetRootElement() : nullptr;
        UIElement* first = root != nullptr ? root->FindElementByName(path0) : nullptr;
        if (name == nullptr || first == nullptr)
            return first;
        return first->FindElementByName(name);
    }
    static std::string KeyOf(UIElement* element)
    {
        if (element == nullptr || !element->IsUITextBase())
            return "<none>";
        return static_cast<UITextBase*>(element)->GetTextKey().c_str();
    }
    static bool Shown(UIElement* element) { return element != nullptr && element->IsVisibleFlag(); }
    std::string Active() const { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    bool LogActive() const { return Active() == kPanel; }

    // A new stay in the ending state, its panels bound afresh.
    void ReenterEnding()
    {
        GetDravonGameDelegate().SetCurrentState(&flowtest::TestParking());
        delete m_ending;
        RenderTaskStream::FlushTasks(true);
        m_ending = new DravonGameStateEnding("Ending");
        GetDravonGameDelegate().SetCurrentState(m_ending);
    }
    // "TheEnd" first, then the heritage log over it as the end screens open
    // it; the clock's last step is none. The calls recorded from here on are
    // the log's: "TheEnd"'s own music fade at its opening is dropped.
    void OpenLog()
    {
        m_ending->OnStart();
        ClearGameSystemCalls();
        GetGame().GetGameTimer().Tick(0.0f);
        GetDravonGameDelegate().OpenUIPanel(kPanel, nullptr, true);
        m_seconds = 0.0f;
    }
    // One frame of the game clock while the log is the active panel: its
    // input, then its update.
    void Frame(float step = kStep)
    {
        GetGame().GetGameTimer().Tick(step);
        m_seconds += step;
        DravonUIPanelEndHeritageLog* log = Log();
        if (log == nullptr || !LogActive())
            return;
        log->ProcessInput();
        if (LogActive())
            log->Update();
        m_input.keyDown = 0xFFFFFFFF;
        m_input.leftHeldOrTap = false;
    }

    delegatetest::ScriptedInput m_input;
    DravonGameStateEnding* m_ending = nullptr;
    float m_seconds = 0.0f;
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
    NameString m_savedEnvelope;
};
} // namespace heritagelogtest
