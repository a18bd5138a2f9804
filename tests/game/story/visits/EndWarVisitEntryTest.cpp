// The visitor who offers escape, on the game's real delegate with an in-game
// state and day-flow controller the test makes current, the campaign state,
// the diary and a running scene: the day's end keeps the visit and its
// visitors as they are, accepting ends the run by escape only in the game
// (logged, no diary entry, no state change), and the kind comes back from
// the visits configuration's solid form by its class name.
#include "game/flow/FlowTestSupport.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonEndWarVisitEntry.h"
#include "game/story/visits/DravonVisitEntryKinds.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace endwarvisitentrytest
{
// The escape visit with its list of visitors open to the test.
class EscapeVisit : public DravonEndWarVisitEntry
{
public:
    void AddVisitor(DravonGameEntity* visitor)
    {
        SpawnedVisitors().Add(SafePointer<DravonGameEntity>(visitor));
    }
};

class EndWarVisitEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        EnsureDravonVisitEntryKindsRegistered();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        DravonScene::StartNew();
    }
    void TearDown() override
    {
        LeaveGame();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
    }

    // The in-game state with its day flow becomes the delegate's current
    // state.
    void EnterGame()
    {
        m_controller = std::make_unique<DravonGameFlowController>();
        m_game.controller = m_controller.get();
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(&m_game);
        m_controller->Init();
    }
    void LeaveGame()
    {
        if (m_controller != nullptr && m_controller->GetCurrentStateId() != DRAVONFLOWSTATE_NONE)
            m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        m_scope.reset();
        m_game.controller = nullptr;
        m_controller.reset();
    }

    // A guest at the door, in the scene.
    static DravonGameEntity* AddGuest()
    {
        auto* guest = new DravonGameEntity();
        guest->SetParent(GetEntityManager().GetRootEntity());
        guest->AddTag(NameString("Guest"));
        guest->AddTag(NameString("LeaveShelter"));
        GetRunningDravonScene()->AddEntity(guest);
        return guest;
    }

    flowtest::GameStateWithFlow m_game;
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
};

TEST_F(EndWarVisitEntry, TheDaysEndKeepsTheVisitAndItsVisitorsWhateverItsState)
{
    for (const u32 state :
         {DravonVisitEntry::kScheduled, DravonVisitEntry::kSpawned, DravonVisitEntry::kBegun})
    {
        SCOPED_TRACE(state);
        EscapeVisit visit;
        visit.m_state = state;
        DravonGameEntity* guest = AddGuest();
        visit.AddVisitor(guest);
        const i32 entriesBefore = GetDravonDiary().GetEntries().Size();

        visit.Leave();
        EXPECT_EQ(visit.m_state, state);
        EXPECT_FALSE(visit.ShouldRetry());
        ASSERT_EQ(visit.GetSpawnedVisitors().Size(), 1);
        EXPECT_EQ(visit.GetSpawnedVisitors()[0].Get(), guest) << "the guest stays for tomorrow";
        EXPECT_EQ(GetDravonDiary().GetEntries().Size(), entriesBefore);
    }
    EXPECT_EQ(EscapeVisit().GetPanelMode(), DravonVisitEntry::kPanelEndWar);
}

TEST_F(EndWarVisitEntry, AcceptingEndsTheRunByEscapeOnlyInTheGame)
{
    EscapeVisit visit;
    visit.m_name = NameString("SmugglersBoat");
    visit.m_state = DravonVisitEntry::kBegun;
    const i32 kindBefore = GetDravonGameDelegate().GetEndGameKind();

    // Outside the game there is no run to end.
    visit.OnAccept();
    EXPECT_EQ(GetDravonGameDelegate().GetEndGameKind(), kindBefore);
    EXPECT_FALSE(GetDravonGlobalState().IsEscaped());

    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    LogCapture log;
    const i32 entriesBefore = GetDravonDiary().GetEntries().Size();
    visit.OnAccept();
    bool logged = false;
    for (const LogCapture::Line& line : log.Lines())
        logged = logged || (line.text.find("End game: Escape") != std::string::npos && line.severity == 0);
    EXPECT_TRUE(logged) << log.All();
    EXPECT_EQ(GetDravonGameDelegate().GetEndGameKind(), 2);
    EXPECT_TRUE(GetDravonGlobalState().IsEscaped());
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_VICTORY);
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kBegun);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), entriesBefore);
}

TEST_F(EndWarVisitEntry, TheKindComesBackFromTheConfigurationsSolidFormByItsClassName)
{
    DravonVisitsSystemConfig written;
    auto* escape = new DravonEndWarVisitEntry();
    escape->m_name = NameString("SmugglersBoat");
    escape->m_type = 3;
    escape->m_fixedSpawnHour = 12;
    escape->m_templatesToSpawn.Add(NameString("Characters/Smuggler"));
    written.m_visits.Add(escape);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    DravonVisitsSystemConfig read;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ASSERT_EQ(read.m_visits.Size(), 1);
    const auto* visit = dynamic_cast<const DravonEndWarVisitEntry*>(read.m_visits[0]);
    ASSERT_NE(visit, nullptr);
    EXPECT_TRUE(visit->GetRTTIClass()->PropertiesEqual(RTTIObjectAddress(escape), RTTIObjectAddress(visit)));
    EXPECT_EQ(read.FindVisit(NameString("SmugglersBoat")), visit);
}
} // namespace endwarvisitentrytest
