// The night at a location on the real controller, campaign state, clocks,
// scene and string manager, with an in-game screen that has no tree (its
// flow message still lands in the UI properties): the time limit and its
// block, the hurry-up cadence and its speaker, the end of the night with its
// messages and the pending dilemma, leaving for the shelter (also with no
// shelter name), both scene-loaded paths, the private-items rule and the
// location group unlocks.
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "core/random/RandomMWC.h"
#include "game/ScratchStringManager.h"
#include "game/config/DravonMainParams.h"
#include "game/config/StoryServicesFixture.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateScavenge.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace scavengestatetest
{
using namespace flowtest;
using delegatetest::CallsSince;

// The "Game" state with its flow and an in-game screen without a tree.
class GameWithScreen : public GameStateWithFlow
{
public:
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }
    // Not owned: the fixture points it at its screen and nulls it again before that screen is
    // destroyed.
    DravonUIScreenInGame* screen = nullptr;
};

// Takes text properties; keeps the last.
class TextProbe : public UIElement
{
public:
    bool AcceptsTextProperty() const override { return true; }
    // Null becomes empty text, since a u16string cannot be assigned from a null pointer.
    void OnTextPropertyChanged(const unichar* value) override { text = value != nullptr ? value : u""; }
    std::u16string text;
};

// Sets up one night at a time. A test lists dwellers, items or enemies, calls Begin to enter the
// scavenge state, then steps time with Frame and reads the phase, the message probe or the log of
// system calls. Much of what the night touches is global, so SetUp clears it and TearDown clears
// it again.
class ScavengeNight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, as the entities added later take this manager's root as their parent.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_game);
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_screen = std::make_unique<DravonUIScreenInGame>("UI/ScavengeTestNoSuchRecipe");
        m_game->screen = m_screen.get();
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonGlobalState().SetTownName(NameString("Shelter"));
        GetDravonDiary().Clear();
        GetDravonDilemmasConfig().SetDilemmaShown(false);
        // Tests overwrite these three global tuning values; TearDown writes them back from the
        // same slots.
        m_savedParams[0] = GetDravonMainParams().m_nightSecondsToWarning;
        m_savedParams[1] = GetDravonMainParams().m_nightWarningRemindTimeout;
        m_savedParams[2] = GetDravonMainParams().m_endScavengeMessageTime;
        m_scene = &DravonScene::StartNew();
        GetUIProperties().Bind(NameString(DravonUIScreenInGame::kFlowMessageProperty), &m_message);
        // Both word forms stand in the text: a message about a dweller keeps one of them, as in
        // "He is home.", and a message without a dweller keeps neither, as in " died."
        m_strings.SetEnglish(DravonFlowStateScavenge::kBackFromScavengeKey, u"{ms|He}{fs|She} is home.");
        m_strings.SetEnglish(DravonFlowStateScavenge::kScavengeTimeoutKey, u"{ms|He}{fs|She} is late.");
        m_strings.SetEnglish(DravonFlowStateScavenge::kScavengerDiedKey, u"{ms|He}{fs|She} died.");
        // Done last, so that calls made during the set-up are not counted by a test.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The night is left while its controller, screen, scene and dwellers still exist, so
        // whatever leaving does finds them in place.
        if (m_controller->GetCurrentStateId() != DRAVONFLOWSTATE_NONE)
            m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        // Both pointers are nulled before the objects behind them are destroyed, so the game state
        // is not left with a dangling one.
        m_game->controller = nullptr;
        m_game->screen = nullptr;
        m_controller.reset();
        m_screen.reset();
        // Entities go before the scene that lists them and before the manager whose root is their
        // parent.
        m_entities.clear();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonDilemmasConfig().SetDilemmaShown(false);
        storytest::TheOverlayState().m_screen.Release();
        GetEntityManager().SetSceneFileName(nullptr);
        GetDravonMainParams().m_nightSecondsToWarning = m_savedParams[0];
        GetDravonMainParams().m_nightWarningRemindTimeout = m_savedParams[1];
        GetDravonMainParams().m_endScavengeMessageTime = m_savedParams[2];
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        ClearGameSystemCalls();
    }

    // The returned pointer stays owned by m_entities and is good until its entry there is removed.
    DravonGameEntity* AddDweller(bool dead = false)
    {
        auto entity = std::make_unique<DravonGameEntity>();
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddDweller(entity.get());
        // Dies after it was listed, so the night starts with a dead dweller in the scene's list
        // rather than with no dweller.
        if (dead)
            entity->SilentDie();
        m_entities.push_back(std::move(entity));
        return static_cast<DravonGameEntity*>(m_entities.back().get());
    }
    DravonItemEntity* AddItem(std::initializer_list<const char*> tags)
    {
        // One template, made at the first call, serves the items of the whole test.
        if (!m_itemKind)
            m_itemKind.reset(EntityTemplate::CreateOfType("Props/ScavengeTestChest", 771));
        auto item = std::make_unique<DravonItemEntity>();
        item->InitFromTemplate(m_itemKind.get(), CompoundEntity::kCreationFlagNoParts);
        item->SetParent(GetEntityManager().GetRootEntity());
        for (const char* tag : tags)
            item->AddTag(NameString(tag));
        m_scene->AddItemEntity(item.get());
        m_entities.push_back(std::move(item));
        return static_cast<DravonItemEntity*>(m_entities.back().get());
    }
    DravonGameEntity* AddEnemy()
    {
        auto entity = std::make_unique<DravonGameEntity>();
        entity->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEnemy(entity.get());
        m_entities.push_back(std::move(entity));
        return static_cast<DravonGameEntity*>(m_entities.back().get());
    }

    DravonFlowStateScavenge& Night()
    {
        return *static_cast<DravonFlowStateScavenge*>(m_controller->GetState(DRAVONFLOWSTATE_SCAVENGE));
    }
    // The time has to be set before the state change, because entering the state takes the night's
    // length from it. A later change of limit therefore needs the state to be left and entered
    // again.
    void Begin(float scavengeTime)
    {
        GetDravonGlobalState().m_scavengeTime = scavengeTime;
        m_controller->ChangeState(DRAVONFLOWSTATE_SCAVENGE);
    }
    // One frame of `seconds` on both clocks.
    void Frame(float seconds)
    {
        // Both clocks move before the update, so the controller sees the time at the end of the
        // frame: after Frame(9) and Frame(2) the second update works with 11 s.
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetGameplayTimer().Tick(seconds);
        m_controller->Update();
    }
    static i32 Count(const std::vector<std::string>& calls, const char* call)
    {
        return static_cast<i32>(std::count(calls.begin(), calls.end(), call));
    }

    delegatetest::TestDelegate m_delegate;
    ParkedState* m_parking = new ParkedState("ScavengeTestParking");
    GameWithScreen* m_game = new GameWithScreen();
    std::unique_ptr<DravonUIScreenInGame> m_screen;
    std::unique_ptr<DravonGameFlowController> m_controller;
    ScratchStringManager m_strings;
    DravonScene* m_scene = nullptr;
    // Declared ahead of m_entities and so destroyed after them: items made from this template go
    // first.
    std::unique_ptr<EntityTemplate> m_itemKind;
    // Owns dwellers, items and enemies alike through their base class, which is why the Add
    // methods cast the pointer back.
    std::vector<std::unique_ptr<Entity>> m_entities;
    TextProbe m_message;
    float m_savedParams[3] = {};
};

TEST_F(ScavengeNight, TheTimeLimitEndsTheNightLateAndAZeroLimitAtTheFirstFrame)
{
    AddDweller();
    Begin(10.0f);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_lengthInSeconds, 10.0f);
    EXPECT_FALSE(GetDravonCurrentDateTime().m_day);
    Frame(9.0f);
    EXPECT_EQ(Night().GetPhase(), 0);
    // 9 s of 10 give 0.9. The next frame brings 11 s, which would be 1.1, but the progress stops
    // at 1.
    EXPECT_NEAR(GetDravonCurrentDateTime().m_progress, 0.9f, 1e-5f);
    Frame(2.0f);
    EXPECT_EQ(Night().GetPhase(), 1);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 1.0f) << "held at the end";
    EXPECT_EQ(m_message.text, u"He is late.");
    const std::vector<std::string> calls = CallsSince();
    // Running out of time still goes through the whole end of the night, and each step of it is
    // taken once.
    EXPECT_EQ(Count(calls, "DravonDilemmasConfig::StartDilemma"), 1);
    EXPECT_EQ(Count(calls, "DravonScene::OnEndDay"), 1);
    EXPECT_EQ(Count(calls, "DravonScavengeReturnSystem::SetReturnTimes"), 1);

    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    Begin(0.0f);
    // A zero limit is met by a frame of no length, whereas a positive limit has to be exceeded
    // before the night ends.
    Frame(0.0f);
    EXPECT_EQ(Night().GetPhase(), 1) << "no time at all";
}

TEST_F(ScavengeNight, BlockedTransitionsHoldTheTimeLimitUntilUnblocked)
{
    AddDweller();
    Begin(5.0f);
    m_controller->SetSceneTransitionBlocked(true);
    // Four frames of 5 s make 20 s, four times the limit, and still neither the phase nor the
    // leave request may change.
    for (int i = 0; i < 4; ++i)
        Frame(5.0f);
    EXPECT_EQ(Night().GetPhase(), 0);
    EXPECT_FALSE(Night().IsLeaveRequested());
    m_controller->SetSceneTransitionBlocked(false);
    // The overdue limit is found again at the next update, so a short frame is enough; it was held
    // back, not dropped.
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 1);
}

// An urge is not visible directly, so the test watches the next hurry-up time: each change of it
// marks one urge, noted with the seconds elapsed.
TEST_F(ScavengeNight, TheHurryUpComesOnceInsideTheWindowThenEveryRemindTimeout)
{
    GetDravonMainParams().m_nightSecondsToWarning = 4.0f;
    GetDravonMainParams().m_nightWarningRemindTimeout = 1.5f;
    AddDweller();
    AddDweller();
    Begin(16.0f);
    std::vector<float> urgedAt;
    float elapsed = 0.0f;
    float last = Night().GetNextHurryUpTime();
    // Steps of 0.5 s are exact in binary, so the sum reaches 12, 14 and 16 without rounding and
    // the list can be compared for equality.
    while (elapsed < 16.0f)
    {
        Frame(0.5f);
        elapsed += 0.5f;
        if (Night().GetNextHurryUpTime() != last)
        {
            urgedAt.push_back(elapsed);
            last = Night().GetNextHurryUpTime();
        }
    }
    // The window opens at 12 s; a reminder needs more than 1.5 s after that.
    EXPECT_EQ(urgedAt, (std::vector<float>{12.0f, 14.0f, 16.0f}));
    // Each urge sets the next time 1.5 s ahead. From 12 that is 13.5, which the frame at 13.5 does
    // not exceed, so the urge comes at 14; from 14 it is 15.5, so it comes at 16; and 16 + 1.5 =
    // 17.5.
    EXPECT_FLOAT_EQ(Night().GetNextHurryUpTime(), 17.5f);
    // At 16 s of 16 the limit is reached but not passed, so the night is still running.
    EXPECT_EQ(Night().GetPhase(), 0) << "the limit itself is no time-out";
}

TEST_F(ScavengeNight, AWarningLongerThanTheNightOpensOnlyNearItsEnd)
{
    // The sample's warning (90 s) against a 40 s night: the first urge comes
    // in its last quarter, not at the start.
    GetDravonMainParams().m_nightSecondsToWarning = 90.0f;
    // Longer than the whole night, so there can be no second urge to confuse with the first.
    GetDravonMainParams().m_nightWarningRemindTimeout = 100.0f;
    AddDweller();
    Begin(40.0f);
    float firstUrge = -1.0f;
    for (float elapsed = 0.5f; elapsed <= 40.0f && firstUrge < 0.0f; elapsed += 0.5f)
    {
        Frame(0.5f);
        // The next hurry-up time stays 0 until the first urge sets it, so any other value means
        // the urge has come.
        if (Night().GetNextHurryUpTime() != 0.0f)
            firstUrge = elapsed;
    }
    // The 90 s warning is cut to a quarter of the night, 40 / 4 = 10 s, and the window opens at 40
    // - 10 = 30 s.
    EXPECT_FLOAT_EQ(firstUrge, 30.0f);
}

// Needs no fixture: the function is static and works from its two arguments alone.
TEST(ScavengeNightWarning, TheWarningIsClampedToAShareOfTheNight)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        // The warning is kept up to a quarter of the night: for 40 s, 5 stays 5, 10 just fits and
        // 90 becomes 10. A night of no length, a negative warning and a NaN give 0. So does an
        // endless night, which has no end to count back from.
        float warning, night, expected;
    } cases[] = {
        {90.0f, 40.0f, 10.0f}, {5.0f, 40.0f, 5.0f}, {10.0f, 40.0f, 10.0f},        {90.0f, 0.0f, 0.0f},
        {-1.0f, 40.0f, 0.0f},  {90.0f, inf, 0.0f},  {std::nanf(""), 40.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DravonFlowStateScavenge::NightWarningSeconds(c.warning, c.night), c.expected)
            << c.warning << " s of warning, " << c.night << " s of night";
}

TEST_F(ScavengeNight, TheHurryUpSpeakerIsTheSharedMultiplyWithCarryDrawModuloTheDwellers)
{
    u32 z = 0;
    u32 w = 0;
    // The generator is shared by the whole program, so its state is read here and put back at the
    // end; draws made afterwards go on as if this test had not run.
    ReadRandomMWCSeed(z, w);
    const struct
    {
        u32 z, w, count;
    } cases[] = {{1u, 2u, 3u}, {0x12345678u, 0x9ABCDEF0u, 5u}, {7u, 7u, 1u}, {99u, 1u, 0u}};
    for (const auto& c : cases)
    {
        // Seeded anew for each case, so the pick is the first draw from a known state.
        SeedRandomMWC(c.z, c.w);
        // One step of the generator worked out by hand. For z = 1, w = 2 the halves become 36969
        // and 36000; (36969 << 16) + 36000 = 2422836384, which leaves 0 modulo 3, so the first
        // dweller speaks. The arithmetic relies on u32 wrapping around.
        const u32 z1 = 36969u * (c.z & 0xFFFFu) + (c.z >> 16);
        const u32 w1 = 18000u * (c.w & 0xFFFFu) + (c.w >> 16);
        // With no dwellers the divisor is 1 instead of 0: the pick is index 0 and there is no
        // division by zero.
        const u32 expected = ((z1 << 16) + w1) % std::max(c.count, 1u);
        EXPECT_EQ(DravonFlowStateScavenge::PickHurryUpSpeaker(c.count), expected) << c.count;
    }
    SeedRandomMWC(z, w);
}

// The limit of 100 s is far off, so only the death can end the night in this first short frame.
TEST_F(ScavengeNight, ADeadScavengerEndsTheNightAtOnceWithoutADilemma)
{
    AddDweller(true);
    Begin(100.0f);
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 1);
    // The scene's step has destroyed the dead dweller by then (the entity
    // manager owns it now): the message has no dweller to take a form from.
    m_entities.back().release();
    m_entities.pop_back();
    ASSERT_EQ(m_scene->GetDwellerCount(), 0);
    EXPECT_EQ(m_message.text, u" died.");
    EXPECT_EQ(Count(CallsSince(), "DravonDilemmasConfig::StartDilemma"), 0);
}

TEST_F(ScavengeNight, TheMessageKeysAndTheFormWithoutADweller)
{
    // Death outranks lateness: with the first argument false the died message is chosen even
    // though the second says the time ran out.
    EXPECT_STREQ(DravonFlowStateScavenge::ReturnMessageKey(false, true), "GameFlow/ScavengerDied");
    EXPECT_STREQ(DravonFlowStateScavenge::ReturnMessageKey(true, true), "GameFlow/ScavengeTimeout");
    EXPECT_STREQ(DravonFlowStateScavenge::ReturnMessageKey(true, false), "GameFlow/BackFromScavenge");
    // Nobody in the scene: the neuter form keeps neither gendered word.
    Begin(100.0f);
    // An empty scene ends the night at the first frame, just as a dead scavenger does.
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 1);
    EXPECT_EQ(m_message.text, u" died.");
}

// Two dilemmas of the place open their panels at the night's end, on the
// game's panel screen; the night goes home only once both are answered.
TEST_F(ScavengeNight, TheNightsEndWaitsUntilEveryDilemmaPanelIsAnswered)
{
    // The living dweller keeps the night from ending as a death, which would start no dilemma.
    AddDweller();
    GetDravonGameDelegate().SetCurrentState(&storytest::TheOverlayState());
    storytest::TheOverlayState().m_screen.Create({DravonDilemmasConfig::kEndOfDayPanel});
    // Has to equal the dilemmas' m_location, since that name ties them to the place where the
    // night is spent.
    GetEntityManager().SetSceneFileName("Loc_ScavengeMill");
    DynarraySafe<DravoDilemmEntry>& dilemmas = GetDravonGlobalState().m_dilemmas;
    for (const char* title : {"Mill", "Barn"})
    {
        DravoDilemmEntry dilemma;
        dilemma.m_location = NameString("Loc_ScavengeMill");
        dilemma.m_title = NameString(title);
        dilemmas.Add(dilemma);
    }
    Begin(100.0f);
    m_controller->LeaveLocation();
    // The first frame can open the panels; the second runs with them still open and must not open
    // them again, so the count stays at 2 instead of reaching 4.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 0);
    EXPECT_EQ(storytest::TheOverlayState().m_screen.GetOpenedPanels().Size(), 2) << "each comes up once";

    // Answered in reverse order on purpose of the check: one open dilemma, whichever it is, still
    // holds phase 0. The pointers into the array are good because nothing is added to it any more.
    GetDravonDilemmasConfig().ChooseContinue(&dilemmas[1]);
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 0);
    GetDravonDilemmasConfig().ChooseContinue(&dilemmas[0]);
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 1);
    DynarraySafe<const DravonDiaryEntry*> answers;
    // Each answer leaves one diary entry of this class, so two of them show that neither choice
    // was lost.
    GetDravonDiary().GetEntriesOfClass(answers, "DravonDiaryEntryDillema");
    EXPECT_EQ(answers.Size(), 2);
}

TEST_F(ScavengeNight, LeavingWaitsForAPendingDilemmaThenGoesHome)
{
    AddDweller();
    Begin(100.0f);
    // Raised by hand, the flag alone stands for an open dilemma; no panel is needed to hold the
    // night back.
    GetDravonDilemmasConfig().SetDilemmaShown(true);
    m_controller->LeaveLocation();
    // The request is recorded at once, while the phase has to wait for the dilemma.
    EXPECT_TRUE(Night().IsLeaveRequested());
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(Night().GetPhase(), 0);
    // Lowering the flag is enough: the earlier request still stands and LeaveLocation is not
    // called again.
    GetDravonDilemmasConfig().SetDilemmaShown(false);
    Frame(0.1f);
    ASSERT_EQ(Night().GetPhase(), 1);
    EXPECT_EQ(m_message.text, u"He is home.");

    GetDravonMainParams().m_endScavengeMessageTime = 1.0f;
    // 1.1 s exceeds the message time of 1 s, so the night moves from phase 1 to phase 2, and by
    // one phase only.
    Frame(1.1f);
    ASSERT_EQ(Night().GetPhase(), 2);
    Frame(1.0f);
    EXPECT_EQ(Night().GetPhase(), 2) << "waits 1.2 s";
    // Phase 2 lasts 1.2 s: the frame before brought it to 1.0, this one to 1.3, and phase 3 asks
    // for the shelter scene.
    Frame(0.3f);
    EXPECT_EQ(Night().GetPhase(), 3);
    EXPECT_FALSE(Night().IsAtLocation());
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), "Shelter");
    // The state is saved once over the whole way home, not once per phase or frame.
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::OnSaveScavengeState"), 1);
}

TEST_F(ScavengeNight, AnEmptyShelterNameIsReportedAndTheRunsHomeSceneTaken)
{
    // The main parameters' choice, made certain: no home scenes, so the
    // default one.
    DravonMainParams& params = GetDravonMainParams();
    const NameString savedDefault = params.m_hackDefaultHomeSceneName;
    DynarraySafe<NameString> savedScenes;
    // The copy has to be taken before the list is cleared below, or there would be nothing to put
    // back.
    savedScenes.Assign(params.m_homeSceneNames);
    params.m_homeSceneNames.Clear();
    params.m_hackDefaultHomeSceneName = NameString("ScavengeTestHome");
    // Restores the parameters from a destructor, so that a failed ASSERT, which returns from the
    // test early, does not leave them changed. It refers to the saved locals; being declared after
    // them, it is destroyed before them.
    struct Restore
    {
        DravonMainParams& params;
        const NameString& name;
        DynarraySafe<NameString>& scenes;
        ~Restore()
        {
            params.m_hackDefaultHomeSceneName = name;
            params.m_homeSceneNames.Assign(scenes);
        }
    } restore{params, savedDefault, savedScenes};
    GetDravonGlobalState().SetTownName(NameString());
    const NameString home("ScavengeTestHome");
    // Makes sure the choice is the test scene before the night relies on it; otherwise the later
    // checks would compare against the wrong home.
    ASSERT_EQ(GetDravonGlobalState().ChooseHomeScene(), home);
    AddDweller();
    Begin(100.0f);
    // With no message time the two short frames below are enough to reach phase 2, and the 1.3 s
    // frame then passes its 1.2 s wait.
    GetDravonMainParams().m_endScavengeMessageTime = 0.0f;
    m_controller->LeaveLocation();
    Frame(0.1f);
    Frame(0.1f);
    // Capturing starts just before the frame that goes home, so the one report has to come from
    // that frame.
    LogCapture log;
    Frame(1.3f);
    ASSERT_EQ(Night().GetPhase(), 3);
    EXPECT_EQ(log.Count("No shelter to return to"), 1) << log.All();
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), home.c_str());
    // The chosen scene also becomes the town name, so the campaign has a shelter from here on.
    EXPECT_EQ(GetDravonGlobalState().GetTownName(), home);
}

TEST_F(ScavengeNight, TheShelterHandsOverToTheMorningAndAScriptedSceneToTheNightSetUp)
{
    Begin(100.0f);
    // No scene change was requested, so the loaded scene is taken for the shelter and the morning
    // state follows.
    m_controller->OnSceneLoaded();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::EnterShelterScene"), 1);

    m_controller->ChangeState(DRAVONFLOWSTATE_SCAVENGE);
    // Forgets the shelter entry of the first half; without this the final count of 0 could not
    // hold.
    ClearGameSystemCalls();
    // Set after the state change, because entering the night clears this flag and the loaded scene
    // would then be taken for the shelter.
    GetDravonGlobalState().m_scavengeSceneChangeRequested = true;
    LogCapture log;
    m_controller->OnSceneLoaded();
    // The night set-up takes the scene that is up and starts the night
    // there at once (nobody was named: an unattended night).
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter"), 1) << log.All();
    // The state is the same as before the load, so it proves little by itself; the logged OnEnter
    // shows that the night set-up was passed on the way.
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE);
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::EnterScavengeLocation"), 1);
    EXPECT_FALSE(GetDravonGlobalState().m_scavengeSceneChangeRequested);
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::EnterShelterScene"), 0);
}

TEST_F(ScavengeNight, EnteringFindsTheEntrancesWithAnExitCellAndClearsTheChangeRequest)
{
    DravonItemEntity* doorway = AddItem({"Entrance"});
    // The child entity is what makes this doorway an entrance with an exit cell. It is attached
    // before Begin, since the entrances are gathered when the state is entered.
    auto cell = std::make_unique<Entity>();
    cell->SetParent(doorway);
    AddItem({"Entrance"}); // no exit cell
    GetDravonGlobalState().m_scavengeSceneChangeRequested = true;
    Begin(100.0f);
    ASSERT_EQ(Night().GetEntrances().Size(), 1);
    EXPECT_EQ(Night().GetEntrances()[0].Get(), doorway);
    // The index points into the gathered list, not into the scene's items; with one entry it is 0,
    // and with an empty list -1.
    EXPECT_EQ(Night().GetEntranceIndex(), 0);
    EXPECT_FALSE(GetDravonGlobalState().m_scavengeSceneChangeRequested);
    // Held outside m_entities, the cell is destroyed here, before the doorway that is its parent.
    cell.reset();

    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    m_entities.clear();
    // Takes the destroyed items out of the scene's lists before the state is entered again and
    // searches them.
    m_scene->PruneEntityLists();
    Begin(100.0f);
    EXPECT_EQ(Night().GetEntranceIndex(), -1);
    Night().OnExitButton(); // no entrance: nothing happens
}

namespace
{
// One row of the private-items table: how many of each side are present, which timeline is given,
// and whether the private chest ends up open.
struct PrivateItemsCase
{
    const char* label;
    i32 civilians;
    i32 soldiers;
    const char* timeline;
    bool opened;
};
} // namespace

TEST_F(ScavengeNight, PrivateItemsOpenUnlessTheArmedAreOutnumberedOrTheStoryKeepsThem)
{
    // Opening needs at least as many armed as civilians: 1 against 2 fails, 1 against 1 passes,
    // and 0 against 0 passes too. In the last row 2 against 1 would pass, but the timeline
    // overrules the numbers.
    const PrivateItemsCase cases[] = {
        {"nobody there", 0, 0, "", true},
        {"armed outnumbered", 2, 1, "", false},
        {"armed even", 1, 1, "", true},
        {"armed only", 0, 2, "", true},
        {"the story keeps them", 1, 2, DravonFlowStateScavenge::kPrivateItemsTimeline, false},
    };
    std::unique_ptr<EntityTemplate> soldier(EntityTemplate::CreateOfType("Enemies/Soldier", 769));
    ASSERT_NE(soldier, nullptr);
    DravonGameEntityTemplate* soldierKind = DravonGameEntityTemplate::Of(soldier.get());
    ASSERT_NE(soldierKind, nullptr);
    // The soldier's side comes from this template property, not from the template's name, so it is
    // set and checked before any enemy is made from it.
    ASSERT_TRUE(soldierKind->SetPropertyFromString("Morale Entity", "Soldier"));
    ASSERT_EQ(soldierKind->GetMoraleEntity(), DravonGameEntityTemplate::kMoraleSoldier);
    for (const PrivateItemsCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Empties the scene for the next row; enemies left over would tip the balance, and
        // leftover chests would add to the number opened.
        m_entities.clear();
        m_scene->PruneEntityLists();
        for (i32 i = 0; i < c.civilians; ++i)
            AddEnemy();
        // Soldiers by their morale class.
        for (i32 i = 0; i < c.soldiers; ++i)
        {
            DravonGameEntity* armed = AddEnemy();
            // Listed first and given its template afterwards, so the rule has to look at the
            // morale class when it is applied, not when the enemy was listed.
            armed->InitFromTemplate(soldier.get(), CompoundEntity::kCreationFlagNoParts);
        }
        // Were the rat counted as a civilian, "nobody there" would be 0 armed against 1 and "armed
        // even" 1 against 2, and both would wrongly stay closed.
        AddEnemy()->AddTag(NameString("Rat")); // never counted
        DravonItemEntity* chest = AddItem({"Private"});
        DravonItemEntity* kept = AddItem({"Private", "DoNotRemovePrivate"});
        const i32 opened =
            DravonFlowStateScavenge::ApplyPrivateItemsRule(*m_scene, NameString(c.timeline), true);
        // The result is the number of items opened. It is at most 1 of the 2, because the tag
        // "DoNotRemovePrivate" exempts the other one.
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        // Opening an item means taking its "Private" tag away.
        EXPECT_EQ(!chest->HasTag("Private"), c.opened);
        EXPECT_TRUE(kept->HasTag("Private"));
    }
    // The soldiers hold the template: they go before it does.
    m_entities.clear();
    m_scene->PruneEntityLists();
}
namespace
{
// One row of the group table: the scene of the night, the last group already unlocked, how many
// names of the visited list are recorded, and whether the next group opens.
struct GroupUnlockCase
{
    const char* label;
    const char* scene;
    i32 lastUnlocked;
    i32 visited;
    bool unlocked;
};
} // namespace

// The pack: locations A (group 0), B (0), C (1), D (2); group records
// (0, 2), (1, 3), (2, 1): group 1 needs min(3, 2 records up to it) = 2
// visits, group 2 min(1, 3) = 1.
TEST_F(ScavengeNight, AGroupUnlocksOnceEnoughCountedLocationsWereVisited)
{
    // The group under test is lastUnlocked + 1. Two visits, A and C, meet the 2 that group 1
    // needs, while A alone does not; for group 2, A alone is enough. Group 3 has no record and
    // "Elsewhere" is no location of the pack, so there even four visits unlock nothing.
    const GroupUnlockCase cases[] = {
        {"group 1 with two visits", "A", 0, 2, true},
        {"group 1 with one visit", "A", 0, 1, false},
        {"group 2 with one visit", "C", 1, 1, true},
        {"no record of group 3", "D", 2, 4, false},
        {"a scene outside the pack", "Elsewhere", 0, 4, false},
    };
    for (const GroupUnlockCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonGlobalState& campaign = GetDravonGlobalState();
        // Starts each row from nothing: with the two visits of the first row still recorded, the
        // second would unlock as well.
        campaign.Clear();
        DravonLocationPackConfig& pack = campaign.GetGameSetup().m_locationPackConfig;
        for (const auto& [name, group] : {std::pair<const char*, u8>{"A", 0}, {"B", 0}, {"C", 1}, {"D", 2}})
        {
            // Grow returns the index of the new entry, which is used at once to reach it.
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_name = NameString(name);
            entry.m_group = group;
        }
        for (const auto& [group, needed] : {std::pair<u8, u8>{0, 2}, {1, 3}, {2, 1}})
        {
            DravonScavengeLocationGroup& record = pack.m_groups[pack.m_groups.Grow(1, true)];
            record.m_group = group;
            record.m_requiredUnlockedLocations = needed;
        }
        // Visits count only for locations of the pack that count them.
        pack.m_entries[1].m_countVisits = false;
        const char* visitedNames[] = {"A", "C", "D", "Elsewhere", "B"};
        for (i32 i = 0; i < c.visited; ++i)
        {
            DynarraySafe<DravonScavengeLocationState>& states = campaign.GetScavengeLocationStates();
            states[states.Grow(1, true)].m_locationId = NameString(visitedNames[i]);
        }
        campaign.m_lastUnlockedLocationGroup = c.lastUnlocked;
        EXPECT_EQ(DravonFlowStateScavenge::UnlockLocationGroups(campaign, NameString(c.scene)), c.unlocked);
        // A call moves the mark by one group at most, and a refused unlock leaves it where it was.
        EXPECT_EQ(campaign.GetLastUnlockedLocationGroup(), c.unlocked ? c.lastUnlocked + 1 : c.lastUnlocked);
    }
}
} // namespace scavengestatetest

namespace scavengestatetest
{
// A game loaded in the shelter enters the night with the household at home:
// only a dweller whose home state carries the away mark is out, and only he
// gets a return time when the night's time runs out.
TEST_F(ScavengeNight, EnteringTheNightRecordsOnlyTheDwellersWhoReallyLeft)
{
    DravonGameEntity* out = AddDweller();
    DravonGameEntity* home = AddDweller();
    const char* guids[] = {"00000000-0000-4000-8000-0000000000A1", "00000000-0000-4000-8000-0000000000A2"};
    DravonGameEntity* dwellers[] = {out, home};
    for (int i = 0; i < 2; ++i)
    {
        SimpleGUID guid;
        guid.FromString(guids[i]);
        // The dweller and his home state are matched by GUID, so both get the same one.
        dwellers[i]->SetGUID(guid);
        DravonGameStateEntityState state;
        state.m_guid = guid;
        // The first dweller alone is marked away; the second also has a home state, so having one
        // is not enough to count as out.
        state.m_flags = i == 0 ? DravonGameStateEntityState::kFlagAway : 0;
        GetDravonGlobalState().m_homeEntities.AddState(state);
    }
    GetDravonGlobalState().m_currentDay = 5;

    // The home states and the day have to be in place by now, because entering the night records
    // who is out.
    Begin(10.0f);
    const DravonScavengeReturnSystem& returns = GetDravonScavengeReturnSystem();
    ASSERT_EQ(returns.GetScavengerCount(), 1);
    EXPECT_TRUE(returns.IsScavenger(out->GetGUID()));
    EXPECT_FALSE(returns.IsScavenger(home->GetGUID()));

    // 11 s against a limit of 10 makes the scavenger late, which is when his delayed return is
    // worked out.
    Frame(11.0f);
    ASSERT_EQ(Night().GetPhase(), 1);
    EXPECT_TRUE(returns.GetTable()[0].m_delayedReturn);
    // The return time is on the same scale as the day number: from day 5 it has to lie beyond 6.
    EXPECT_GT(returns.GetTable()[0].m_returnTime, 6.0f) << "a later day";
}
} // namespace scavengestatetest
