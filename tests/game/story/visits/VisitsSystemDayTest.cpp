// The visits system through the day: the frame's update of the active
// visits and the visitor notice on the real HUD of the in-game screen,
// driven by the scene's "ShowVisitNotification"; a late visit started by
// name; and the script rows of "gDravonVisitsSystem" through the real
// script host.
#include "../../flow/DelegateTestSupport.h"
#include "../../ui/hud/HudFixture.h"
#include "VisitEntryFixture.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/ScriptGlobal.h"
#include "game/script/GameScriptPackage.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>

namespace visitsdaytest
{
// Drives the shared visits system through one day: the visitor notice and the frame update against
// a real HUD, a visit started late by name, and the same system called from Lua. The notice tests
// write a text variable on the scene's blackboard, call Update, then read back the HUD text, the
// shown flag and the lighting colour. The system's flags outlive Clear, so the notice and
// late-visit fixtures reset flags as well as the pool. References from AddPoolVisit hold only
// until Clear deletes the entries.
DravonVisitsSystem& Visits()
{
    return GetDravonVisitsSystem();
}

// The "Game" state as the visits see it: the test's in-game screen.
class NoticeGameState : public DravonGameStateBase
{
public:
    NoticeGameState() : DravonGameStateBase("VisitNoticeGame") {}
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return true; }
    DravonUIScreenInGame* GetInGameScreen() const override { return screen; }

    // Borrowed from the fixture, which releases the screen itself; null until UseInGameScreen sets
    // it.
    DravonUIScreenInGame* screen = nullptr;
};

// The sample's HUD in an in-game screen of the current state, over a
// running scene whose blackboard the test writes.
class VisitsSystemNotice : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Visits().Clear();
        // Clear leaves these two flags alone, so a notice shown or a day blocked by an earlier
        // test would otherwise silence Update here.
        Visits().m_notificationShown = false;
        Visits().m_visitsBlockedToday = false;
        m_savedLighting = GetDravonGameDelegate().GetLightingColor();
        GetDravonGameDelegate().SetLightingColor(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    }
    void TearDown() override
    {
        // The state is withdrawn first, because m_state still holds the raw pointer to the screen
        // released next.
        m_current.reset();
        if (m_screen != nullptr)
            m_screen->Release();
        RenderTaskStream::FlushTasks(true);
        Visits().Clear();
        Visits().m_notificationShown = false;
        Visits().m_visitsBlockedToday = false;
        GetDravonGameDelegate().SetLightingColor(m_savedLighting);
        HudFixture::TearDown();
    }
    // Call it at most once in a test, since TearDown releases just the screen m_screen holds last,
    // and before NoticeVisible, which reads through m_screen.
    void UseInGameScreen()
    {
        m_screen = new DravonUIScreenInGame();
        ASSERT_NE(m_screen->GetHud(), nullptr) << m_log.All();
        m_state.screen = m_screen;
        m_current = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
    }
    void SetVariable(const char* text)
    {
        GetTextVariable(m_scene->GetBlackboard(), "ShowVisitNotification")->Set(text);
    }
    bool NoticeVisible() const { return m_screen->IsVisitorTextVisible(); }
    // Compares exactly, so it holds only when the light equals the configured tint itself and not
    // a blend on the way to it.
    static bool LightIsVisitTint()
    {
        const Vector& light = GetDravonGameDelegate().GetLightingColor();
        const Vector& tint = GetDravonMainParams().GetLighting().VisitTint;
        return light.x == tint.x && light.y == tint.y && light.z == tint.z && light.w == tint.w;
    }

    DravonUIScreenInGame* m_screen = nullptr;
    NoticeGameState m_state;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_current;
    Vector m_savedLighting;
};

TEST_F(VisitsSystemNotice, TheNoticeShowsOnceADayAndHidesWhenTheVisitorsAreDone)
{
    UseInGameScreen();
    Visits().Update();
    EXPECT_FALSE(NoticeVisible()) << "the variable is empty";

    SetVariable("true");
    Visits().Update();
    EXPECT_TRUE(NoticeVisible());
    EXPECT_TRUE(Visits().IsVisitNotificationShown());
    EXPECT_TRUE(LightIsVisitTint());

    SetVariable("false");
    Visits().Update();
    EXPECT_FALSE(NoticeVisible());

    // The same day, a visitor asks again: the notice came once already.
    GetDravonGameDelegate().SetLightingColor(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    // The light was put back to white just before, so a tint found after this update could only
    // come from a second notice.
    SetVariable("true");
    Visits().Update();
    EXPECT_FALSE(NoticeVisible());
    EXPECT_FALSE(LightIsVisitTint());
}

// UseInGameScreen is left out, so there is no HUD text to look at; the shown flag and the tint
// must change without it.
TEST_F(VisitsSystemNotice, WithoutAnInGameScreenTheVisitIsStillNoticed)
{
    SetVariable("true");
    Visits().Update();
    EXPECT_TRUE(Visits().IsVisitNotificationShown());
    EXPECT_TRUE(LightIsVisitTint());
}

TEST_F(VisitsSystemNotice, TheUpdateRunsTheActiveVisitsExceptOnADayWithoutVisits)
{
    UseInGameScreen();
    // The clock stands between the two fixed hours: 9 has passed at 10:00, so that visitor comes,
    // while 15 has not.
    GetDravonCurrentDateTime().m_time = DravonTime(10, 0);
    DravonVisitEntry& due = AddPoolVisit<DravonVisitEntry>("Tinker", true);
    due.m_fixedSpawnHour = 9;
    DravonVisitEntry& later = AddPoolVisit<DravonVisitEntry>("Drifter", true);
    later.m_fixedSpawnHour = 15;
    SetVariable("true");

    // The flag holds back both halves of Update: the visit whose hour has passed stays scheduled
    // and the requested notice stays hidden.
    Visits().m_visitsBlockedToday = true;
    Visits().Update();
    EXPECT_EQ(due.m_state, DravonVisitEntry::kScheduled);
    EXPECT_FALSE(NoticeVisible());

    // Nothing but the flag changes before the second update, so the spawn and the notice are due
    // to it alone.
    Visits().m_visitsBlockedToday = false;
    Visits().Update();
    EXPECT_EQ(due.m_state, DravonVisitEntry::kSpawned);
    EXPECT_EQ(later.m_state, DravonVisitEntry::kScheduled);
    EXPECT_TRUE(NoticeVisible());
}

class VisitsSystemLateVisit : public ::testing::Test
{
protected:
    void SetUp() override { ResetVisitsSystem(); }
    void TearDown() override
    {
        Visits().Clear();
        Visits().m_wasNewVisit = false;
    }
};

// Pool order is 0 used Tinker, 1 Drifter, 2 and 3 unused Tinkers. The search passes 0 because it
// is used and 1 because of its name, takes 2 and leaves 3 unused.
TEST_F(VisitsSystemLateVisit, TheFirstUnusedVisitOfTheNameStartsToday)
{
    AddPoolVisit<DravonVisitEntry>("Tinker", true);
    DravonVisitEntry& drifter = AddPoolVisit<DravonVisitEntry>("Drifter");
    DravonVisitEntry& tinker = AddPoolVisit<DravonVisitEntry>("Tinker");
    AddPoolVisit<DravonVisitEntry>("Tinker");
    Visits().m_wasNewVisit = false;

    LogCapture log;
    Visits().AddLateVisit(NameString("Tinker"));

    ASSERT_EQ(Visits().m_activeVisits.Size(), 2);
    EXPECT_EQ(Visits().m_activeVisits[1], &tinker);
    EXPECT_TRUE(Visits().m_visits[2].m_isUsed);
    EXPECT_FALSE(Visits().m_visits[3].m_isUsed);
    EXPECT_TRUE(Visits().m_wasNewVisit);
    EXPECT_EQ(log.Count("AddLateVisit: Tinker"), 1);
    EXPECT_TRUE(log.Contains("Drifter")) << "each unused visit passed is logged";
    (void)drifter;
}

TEST_F(VisitsSystemLateVisit, ANameNoUnusedVisitCarriesOnlyWarns)
{
    AddPoolVisit<DravonVisitEntry>("Tinker", true);
    // Tinker is in the pool, but its only record is used, so it counts as missing just as Ghost
    // does.
    for (const char* name : {"Tinker", "Ghost", ""})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        Visits().AddLateVisit(NameString(name));
        EXPECT_EQ(Visits().m_activeVisits.Size(), 1);
        EXPECT_FALSE(Visits().m_wasNewVisit);
        ASSERT_EQ(log.Count("AddLateVisit: no unused visit named"), 1);
        // Only the matching line is held to warning severity; other lines logged by the search may
        // carry their own.
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text.find("no unused visit") != std::string::npos)
                EXPECT_EQ(line.severity, kLogWarning);
        }
    }
}

// Scripts reach the system as "gDravonVisitsSystem", over spawned visitors.
class VisitsSystemScriptRows : public visitentrytest::VisitEntryTest
{
protected:
    void SetUp() override
    {
        VisitEntryTest::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        // The engine's entity classes, which the game entity's class
        // derives from in scripts.
        OpenEntitiesPackage(g_luaWrapper);
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(SetScriptGlobal(&Visits(), DravonVisitsSystem::kRTTIClassName, "gDravonVisitsSystem"));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the script host, whose globals refer to game objects, closes
        // before the base fixture cleans up.
        g_luaWrapper.Close();
        VisitEntryTest::TearDown();
    }
    static bool Run(const char* chunk) { return g_luaWrapper.ExecuteString(chunk); }
};

// Plays a forced join in the order it needs: start the visit, spawn its visitor, ask with a
// dweller, end the talk. The spawn and the begun state are set from C++, as no Update runs here to
// bring them about.
TEST_F(VisitsSystemScriptRows, ScriptsStartAVisitAndAnswerItsVisitor)
{
    DravonVisitEntry& joiner = AddPoolVisit<DravonVisitEntry>("Wanderer");
    joiner.m_type = kVisitTypeForceDwellerJoin;
    joiner.m_templatesToSpawn.Add(NameString("VisitTestGuest"));

    ASSERT_TRUE(Run("gDravonVisitsSystem:AddLateVisit('Wanderer')"));
    ASSERT_EQ(Visits().m_activeVisits.Size(), 1);
    EXPECT_EQ(Visits().m_activeVisits[0], &joiner);

    joiner.SpawnVisitors();
    ASSERT_EQ(joiner.GetSpawnedVisitors().Size(), 1);
    DravonGameEntity* visitor = joiner.GetSpawnedVisitors()[0].Get();
    DravonGameEntity* dweller = Place(static_cast<DravonGameEntityTemplate*>(Templates[0].get()), "Ada",
                                      spawntest::At(3.0f, 0.0f, 3.0f));
    ASSERT_TRUE(SetScriptGlobal(visitor, visitor->GetLuaClassName(), "visitor"));
    ASSERT_TRUE(SetScriptGlobal(dweller, dweller->GetLuaClassName(), "dweller"));
    joiner.m_state = DravonVisitEntry::kBegun;

    // A nil pair must run without a script error and leave the visit with no requester; the real
    // pair after it sets both sides.
    ASSERT_TRUE(Run("gDravonVisitsSystem:OnVisitAction(nil, nil)"));
    EXPECT_EQ(joiner.GetRequestingVisitor(), nullptr);
    ASSERT_TRUE(Run("gDravonVisitsSystem:OnVisitAction(visitor, dweller)"));
    EXPECT_EQ(joiner.GetRequestingVisitor(), visitor);
    EXPECT_EQ(joiner.GetAnsweringDweller(), dweller);

    ASSERT_TRUE(Run("gDravonVisitsSystem:OnDialogueFinish(visitor, dweller)"));
    EXPECT_EQ(joiner.m_state, DravonVisitEntry::kFinished) << "a forced join is accepted";
}
} // namespace visitsdaytest
