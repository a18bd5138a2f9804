// The in-game screen's major-event display on the morning: the latest event
// of the running timeline up to the current day, and the two achievements
// of surviving the winter and the bandits' attack with every initial
// dweller, tried through the logged-in profile's achievement data.
#include "game/content/DravonMajorEventDefinition.h"
#include "game/flow/DravonTimeline.h"
#include "game/flow/DravonTimelineRecords.h"
#include "game/flow/GameHistoryTestSupport.h"
#include "game/flow/profile/DravonAchievementProfileData.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace ingamemajoreventtest
{
class InGameMajorEvents : public gamehistorytest::GameHistoryTest
{
protected:
    void SetUp() override
    {
        GameHistoryTest::SetUp();
        DravonScene::StartNew();
        // The achievements are what the display tries; it needs no element.
        m_screen = new DravonUIScreenInGame("UI/NoSuchHUD");
    }
    void TearDown() override
    {
        m_screen->Release();
        RenderTaskStream::FlushTasks(true);
        GetDravonScenariosConfig().m_majorEventsDefinitions.Free();
        GameHistoryTest::TearDown();
    }
    // The timeline's events, latest first, and a definition of each id.
    static void SetEvents(std::initializer_list<std::pair<u32, u32>> dayAndId)
    {
        DynarraySafe<DravonMajorEvent>& events =
            GetDravonGlobalState().GetGameSetup().GetTimeline().m_majorEvents;
        DynarraySafe<DravonMajorEventDefinition>& definitions =
            GetDravonScenariosConfig().m_majorEventsDefinitions;
        events.Free();
        definitions.Free();
        for (const auto& [day, id] : dayAndId)
        {
            DravonMajorEvent event;
            event.m_day = day;
            event.m_majorEventId = id;
            events.Add(event);
            DravonMajorEventDefinition definition;
            definition.m_majorEventId = id;
            definitions.Add(definition);
        }
    }

    DravonUIScreenInGame* m_screen = nullptr;
};

TEST_F(InGameMajorEvents, TheLatestEndedEventTriesItsAchievementOnlyWithEveryInitialDwellerThere)
{
    DravonGamerProfile* profile = LogIn(true);
    ASSERT_NE(profile, nullptr);
    DynarraySafe<NameString>& initial = profile->GetAchievementProgress().m_initDwellersNames;
    SetEvents({{20, DravonMajorEventDefinition::kBanditsAttackEnd},
               {12, DravonMajorEventDefinition::kWinterEnd},
               {3, DravonMajorEventDefinition::kWinterStart}});

    struct Case
    {
        u32 day;
        bool withInitialDweller; // a name the scene has no dweller of
        const char* tried;       // null: none
    };
    const Case cases[] = {
        {2, false, nullptr},
        {5, false, nullptr},
        {12, false, "SURVIVE_WINTER_ALL_INIT_DWELLER"},
        {15, false, "SURVIVE_WINTER_ALL_INIT_DWELLER"},
        {15, true, nullptr},
        {21, false, "SURVIVE_BANDITS_ATTACK_ALL_INIT_DWELLERS"},
        {21, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.withInitialDweller ? ", a dweller gone" : ""));
        initial.Free();
        if (c.withInitialDweller)
            initial.Add(NameString("Mirela"));
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(c.day));
        LogCapture log;
        m_screen->UpdateMajorEventDisplay();
        EXPECT_EQ(log.Count("SURVIVE_"), c.tried != nullptr ? 1 : 0) << log.All();
        if (c.tried != nullptr)
            EXPECT_EQ(log.Count(c.tried), 1) << log.All();
    }
}

TEST_F(InGameMajorEvents, WithoutAProfileOrADefinitionNothingIsTried)
{
    SetEvents({{1, DravonMajorEventDefinition::kWinterEnd}});
    GetDravonGlobalState().SetCurrentDay(4);
    LogCapture log;
    m_screen->UpdateMajorEventDisplay();
    EXPECT_EQ(log.Count("SURVIVE_"), 0) << "no profile is logged in: " << log.All();

    ASSERT_NE(LogIn(true), nullptr);
    GetDravonScenariosConfig().m_majorEventsDefinitions.Free();
    m_screen->UpdateMajorEventDisplay();
    EXPECT_EQ(log.Count("SURVIVE_"), 0) << "the event has no definition: " << log.All();
}
} // namespace ingamemajoreventtest
