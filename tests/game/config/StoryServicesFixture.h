#pragma once
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/RecordingPanelScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The running game as the story configurations consult it: the game's
// delegate with a current state whose panel screen keeps the panels opened
// on it, a running game of timeline "Story", a running scene holding the
// dwellers "Marta" and "Boris", an empty diary and heritage manager. All
// are the program's own objects; each test starts them afresh.
namespace storytest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

class OverlayState : public DravonGameStateBase
{
public:
    OverlayState() : DravonGameStateBase("StoryTestOverlay") {}
    DravonUIScreenWithPanels* GetPanelScreen() const override { return m_screen.Get(); }
    RecordingPanelScreen m_screen;
};

// Lives for the whole program: the delegate keeps pointing at it.
inline OverlayState& TheOverlayState()
{
    static OverlayState* s_state = new OverlayState;
    return *s_state;
}

// A dweller's personality as far as the scene asks it: the character's
// name key in answer to the personal-information request.
class NamedCharacterComponent : public DravonComponent
{
public:
    explicit NamedCharacterComponent(const char* name) : m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

class StoryServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonGameDelegate().SetCurrentState(&TheOverlayState());
        Screen().Create({"Cinematics", "InfoBox", "MessageBox"});
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("Story"));
        m_marta.AddComponent(new NamedCharacterComponent("Marta"));
        m_boris.AddComponent(new NamedCharacterComponent("Boris"));
        DravonScene& scene = DravonScene::StartNew();
        scene.AddDweller(&m_marta);
        scene.AddDweller(&m_boris);
        GetDravonDiary().Clear();
        GetDravonHeritageManager().Clear();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        Screen().Release();
        GetDravonGlobalState().GetGameSetup().Clear();
        DravonScene::StartNew();
        GetDravonDiary().Clear();
        GetDravonHeritageManager().Clear();
        ClearGameSystemCalls();
    }

    static RecordingPanelScreen& Screen() { return TheOverlayState().m_screen; }
    static void SetTimeline(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(name));
    }
    // Makes the event `group`/`id` one that has happened.
    static void HappenEvent(const char* group, const char* id)
    {
        GetDravonDiary().LogQuestEvent(NameString(group), NameString(id), true, 0);
    }
    // The calls recorded since SetUp whose name starts with `prefix`.
    static std::vector<std::string> CallsStartingWith(const std::string& prefix)
    {
        std::vector<std::string> calls;
        const Dynarray<const char*>& all = GetGameSystemCalls();
        for (i32 i = 0; i < all.Size(); ++i)
        {
            if (std::string(all[i]).rfind(prefix, 0) == 0)
                calls.emplace_back(all[i]);
        }
        return calls;
    }

    DravonItemEntity m_marta;
    DravonGameEntity m_boris;
};
} // namespace storytest
