/*
 * Puts a broadcast radio to work inside a small running game, for tests that add their own entries
 * to it. SetUp clears the process-wide radio, diary and campaign state, opens the script host, and
 * adds one empty timeline under the name the campaign's setup asks for. A test fills that
 * timeline, places dwellers, moves the day and calls the radio. Spoken lines come back through the
 * listener component on each entity, notices through the real HUD, and both readers empty what
 * they read, so a check sees only what happened since the one before. TearDown clears the same
 * shared state again.
 */
#pragma once
// The broadcasting radio in a running game: the sample's built data mounted
// (so that the in-game screen has its real HUD), a running scene whose
// dwellers answer their names, the diary, the campaign state that keeps the
// radio's lists, the real script host, and one radio timeline the test
// fills. The delegate's current state is a game state whose in-game screen
// is the test's.
#include "../entities/RecordingComponent.h"
#include "../flow/DelegateTestSupport.h"
#include "bindings/LuaPackages.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/hud/DravonUIHud.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/CompoundEntity.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace broadcastradiotest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

// SetUp writes this into both the campaign's setup and the test's timeline, so the two names
// agree.
constexpr const char* kTimeline = "Tl_RadioNights";
constexpr const char* kNewMessageLine = "SpeechesItems/Zenkari2/ZK_ListeningBroadcastingRadio_NewMessage";
constexpr const char* kNoNewMessageLine = "SpeechesItems/Zenkari2/ZK_ListeningBroadcastingRadio_NoNewMessage";

// Answers the personal information with its name and notes each line its
// host is asked to speak.
class RadioListener : public DravonComponent
{
public:
    // The vector is the fixture's m_lines, held by reference; TearDown destroys the scene and its
    // entities while that vector still exists.
    RadioListener(const char* name, std::vector<std::string>& lines) : m_name(name), m_lines(lines)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    // Whatever is not the name query is read as a speech request. This holds only while the
    // constructor subscribes to just these two events; a third needs its own branch before the
    // cast.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
        {
            static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
            return;
        }
        const auto* request = static_cast<const DravonSpeechRequest*>(payload);
        for (const NameString& text : request->Texts)
            m_lines.push_back(m_name.c_str() + std::string(": ") + text.c_str());
    }

private:
    NameString m_name;
    std::vector<std::string>& m_lines;
};

// The "Game" state with the test's in-game screen.
class RadioGameState : public DravonGameStateBase
{
public:
    RadioGameState() : DravonGameStateBase("RadioTestGame") {}
    void OnEnter() override {}
    void OnExit() override {}
    // With a state that answers true the radio shows its notices; a test that drops the state
    // still expects its answers to arrive in the log.
    bool IsGameState() const override { return true; }
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }

    // Not owned here: the fixture creates the screen and releases it.
    DravonUIScreenInGame* screen = nullptr;
};

class BroadcastRadioFixture : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // The timeline name and the day are written after this Clear, because both belong to the
        // state it empties.
        GetDravonGlobalState().Clear();
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N(kTimeline);
        GetDravonGlobalState().SetCurrentDay(1);
        GetDravonDiary().Clear();
        GetDravonBroadcastRadioConfig().Reset();
        GetDravonBroadcastRadioConfig().SetNewsFlags(false, false);
        GetDravonBroadcastRadioConfig().SetRadioItem(nullptr);
        DravonScene::DestroyRunning();
        // The game's script host: the engine's packages under the game's
        // classes.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenLuaPackages(g_luaWrapper, GetLuaPackages());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        m_scene = std::make_unique<DravonScene>();
        m_screen = new DravonUIScreenInGame();
        // TearDown asks this watch, not the raw pointer, whether there is still a screen to
        // release.
        m_screenWatch = m_screen;
        m_state.screen = m_screen;
        // Comes after the screen is set, so that the current state never hands out a null screen.
        m_current = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        // Grow returns the index of the new element. The pointer aims into the radio's own array,
        // so a test should not grow the timelines further while it uses m_timeline.
        m_timeline = &GetDravonBroadcastRadioConfig()
                          .GetTimelines()[GetDravonBroadcastRadioConfig().GetTimelines().Grow(1, true)];
        m_timeline->m_timeline = N(kTimeline);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an ASSERT ended SetUp early, so each step must cope
        // with members that were never filled. The current state goes before the screen it points
        // to, and the scene before the script host is closed, since its entities can be known to
        // scripts.
        m_current.reset();
        if (DravonUIScreenInGame* screen = m_screenWatch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        m_scene.reset();
        g_luaWrapper.Close();
        GetDravonBroadcastRadioConfig().Reset();
        GetDravonBroadcastRadioConfig().SetNewsFlags(false, false);
        GetDravonBroadcastRadioConfig().SetRadioItem(nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }

    static DravonBroadcastRadioConfig& Radio() { return GetDravonBroadcastRadioConfig(); }
    // The running copies kept in the campaign state. What Announce adds to the timeline shows here
    // only after ActivateTimeline or an explicit Assign.
    static DynarraySafe<DravoBroadcastRadioEntry>& Current()
    {
        return DravonBroadcastRadioConfig::GetCurrentAnnouncements();
    }
    static DynarraySafe<DravoFeedbackRadioEntry>& Feedback()
    {
        return DravonBroadcastRadioConfig::GetCurrentFeedback();
    }
    // Sent announcements and arrived answers share this one list; m_isFeedbackEntry tells them
    // apart.
    static DynarraySafe<DravoBroadcastRadioEntry>& Log()
    {
        return DravonBroadcastRadioConfig::GetBroadcastLog();
    }

    // An announcement of the test's timeline.
    DravoBroadcastRadioEntry& Announce(const char* name, i32 reqDay = -1, i32 endDay = -1)
    {
        // The reference points into the array, and adding another entry may move it: finish
        // writing through it before the next Announce. The same goes for Answer.
        DravoBroadcastRadioEntry& entry =
            m_timeline->m_announcements[m_timeline->m_announcements.Grow(1, true)];
        entry.m_name = N(name);
        entry.m_title = N((std::string(name) + "/Title").c_str());
        entry.m_reqDay = reqDay;
        entry.m_endDay = endDay;
        return entry;
    }
    // A feedback message of the test's timeline.
    DravoFeedbackRadioEntry& Answer(const char* name)
    {
        // Day limits keep their default of -1, which sets no condition, so an untouched answer
        // arrives at the first check.
        DravoFeedbackRadioEntry& entry = m_timeline->m_feedback[m_timeline->m_feedback.Grow(1, true)];
        entry.m_name = N(name);
        entry.m_title = N((std::string(name) + "/Title").c_str());
        entry.m_text = N((std::string(name) + "/Text").c_str());
        return entry;
    }

    // An item entity of the scene named `name`.
    DravonItemEntity* AddItem(const char* name, const char* tag = nullptr, u32 groups = 0)
    {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetParent(Manager.GetRootEntity());
        // Listener and entity get the same name, so "Tavi: ..." in m_lines names the entity that
        // was asked to speak.
        entity->AddComponent(new RadioListener(name, m_lines));
        if (tag != nullptr)
            entity->AddTag(N(tag));
        m_scene->AddEntity(entity);
        return entity;
    }
    DravonItemEntity* AddDweller(const char* name, const char* tag = nullptr)
    {
        DravonItemEntity* dweller = AddItem(name, tag, DRAVON_GROUP_DWELLER);
        // The group alone is not enough: a dweller is also entered in the scene's own list of
        // dwellers.
        m_scene->AddDweller(dweller);
        return dweller;
    }

    // Sets the number only; a test that wants the radio's morning step calls OnDayBegin itself.
    static void Day(i32 day) { GetDravonGlobalState().SetCurrentDay(day); }
    static void Happen(const char* group, const char* id)
    {
        // The radio is not called here; it learns of the event through the diary.
        GetDravonDiary().LogQuestEvent(N(group), N(id), true, 0);
    }

    DravonUIHud& Hud() const { return *m_screen->GetHud(); }
    // Which of the radio's four notices the HUD shows, as letters: I(ntel),
    // T(ransmission), B(roadcast), N(o broadcast); then hides them all.
    std::string TakeNotices() const
    {
        // Letters follow the order of the table below, not the order of showing: intel and
        // no-broadcast together read "IN", and no notice reads "".
        std::string shown;
        const std::pair<DravonUIHud::Notice, char> notices[] = {{DravonUIHud::kNewIntelText, 'I'},
                                                                {DravonUIHud::kNewTransmissionText, 'T'},
                                                                {DravonUIHud::kNewBroadcastText, 'B'},
                                                                {DravonUIHud::kNoBroadcastText, 'N'}};
        for (const auto& [notice, letter] : notices)
        {
            if (Hud().IsNoticeVisible(notice))
                shown += letter;
        }
        Hud().HideNotifications();
        return shown;
    }
    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> lines;
        // Swaps the contents out and leaves m_lines itself in place, since the listeners hold a
        // reference to it.
        lines.swap(m_lines);
        return lines;
    }

    std::string Global(const char* name)
    {
        // A global that was never set reads "nil", a failed script "<error>". The one result is
        // popped again to keep the script stack level.
        if (!g_luaWrapper.ExecuteString((std::string("return tostring(") + name + ")").c_str(), 1))
            return "<error>";
        std::string value = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return value;
    }

    // Used by every entity AddItem makes, and as a member it outlives the scene.
    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonScene> m_scene;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_screenWatch;
    RadioGameState m_state;
    // Keeps m_state current while it exists; a test resets it to leave the game state.
    std::unique_ptr<delegatetest::ScopedCurrentState> m_current;
    DravonBroadcastRadioTimeline* m_timeline = nullptr;
    std::vector<std::string> m_lines;
};
} // namespace broadcastradiotest
