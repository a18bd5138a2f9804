// The sample war's calendar as a new game of its default scenario plays it:
// the run's set-up made by SetUpNewGame("SampleClassic") over the sample's
// built configurations, then asked day by day the questions the day flow
// asks of it (the day's temperature and the winter switch, the day-begin
// story events, the radio's fresh bulletin, the price rules in force, the
// store's blockade, the planned raids, the visitors fixed to the day). The
// days of each must stay in step with the others: a winter moved without
// its story event, a bulletin that announces a price rule on the wrong
// day or a raid planned after the war fails here.
#include "SampleRunSetUp.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonWinterConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/GameSetupTestSupport.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitEntryGroup.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace samplewarcalendar
{
using gamesetuptest::N;

constexpr u32 kWarDays = 15;

class SampleWarCalendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(delegatetest::LoadSampleRunSetUp(m_common));
        for (const char* file : {"ItemConfig", "VisitsConfig"})
            m_common.WriteBuiltSample(std::string(file) + ".bin.xml");
        LogCapture log;
        ASSERT_TRUE(GetDravonItemConfig().Load()) << log.All();
        ASSERT_TRUE(GetDravonVisitsSystemConfig().Load()) << log.All();
        GetDravonDiary().Clear();
        m_savedDay = GetDravonCurrentDateTime().m_dayOfWar;
        m_setup.SetUpNewGame(N("SampleClassic"));
        m_definition = GetDravonScenariosConfig().FindTimeline(N("SampleTimeline"));
        ASSERT_NE(m_definition, nullptr);
    }
    void TearDown() override
    {
        GetDravonCurrentDateTime().m_dayOfWar = m_savedDay;
        GetDravonShelterAttackSystem().Clear();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonVisitsSystemConfig().Reset();
        GetDravonItemConfig().Reset();
        delegatetest::ResetSampleRunSetUp();
    }

    // The days of the war on which `test` holds.
    template <typename Test> std::vector<u32> DaysWhere(Test test) const
    {
        std::vector<u32> days;
        for (u32 day = 1; day <= kWarDays; ++day)
        {
            if (test(day))
                days.push_back(day);
        }
        return days;
    }

    // The price multiplier of `item` on `day`, as the traders read it: the
    // first rule in force that lists the item, else 1.
    float PriceOn(const char* item, u32 day) const
    {
        for (const DravonItemPriceChangeRule& rule : m_setup.GetTimeline().m_itemPriceChangeRules)
        {
            if (rule.IsInForceOn(day) && rule.ListsItem(N(item)))
                return rule.m_priceMult;
        }
        return 1.0f;
    }

    ScratchCommonMount m_common;
    DravonGameSetup m_setup;
    const DravonTimelineDef* m_definition = nullptr;
    u32 m_savedDay = 0;
};

TEST_F(SampleWarCalendar, TheWarLastsFifteenDaysAndWinterComesOnDayEightWithItsEvents)
{
    EXPECT_STREQ(m_setup.GetTimelineName().GetText(), "SampleTimeline");
    // The day flow ends the war in victory at the end of this day.
    EXPECT_EQ(m_setup.GetTimeline().m_warDurationInDays, kWarDays);

    const DravonWinterConfig& winter = GetDravonWinterConfig();
    const DravonTimeline& timeline = m_setup.GetTimeline();
    EXPECT_FLOAT_EQ(timeline.GetTemperatureForDay(1), 10.0f) << "the first day as the program tests see it";
    const std::vector<u32> winterDays = DaysWhere(
        [&](u32 day) { return winter.IsWinter(static_cast<i32>(timeline.GetTemperatureForDay(day))); });
    std::vector<u32> fromEight;
    for (u32 day = 8; day <= kWarDays; ++day)
        fromEight.push_back(day);
    EXPECT_EQ(winterDays, fromEight) << "winter from day 8 to the end, never before";
    const std::vector<u32> hardFrost = DaysWhere(
        [&](u32 day)
        { return timeline.GetTemperatureForDay(day) <= static_cast<float>(winter.m_winterEffectsStartsAt); });
    ASSERT_FALSE(hardFrost.empty());
    EXPECT_GT(hardFrost.front(), 10u) << "the worst cold only in the war's last days";

    // The story events the mornings write, and the cards of the major events.
    std::map<std::string, i32> dayBegin;
    for (const DravonEventOnDayBeginDef& event : m_definition->m_eventsOnDayBegin)
    {
        EXPECT_STREQ(event.m_eventGroupId.GetText(), "Sample");
        dayBegin[event.m_eventId.GetText()] = event.m_reqDay;
    }
    EXPECT_EQ(dayBegin,
              (std::map<std::string, i32>{{"StoreFighting", 5}, {"WinterCame", 8}, {"CeasefireNear", 14}}));
    std::map<u32, u32> majorEvents;
    for (const DravonMajorEvent& event : timeline.m_majorEvents)
        majorEvents[event.m_majorEventId] = event.m_day;
    EXPECT_EQ(majorEvents, (std::map<u32, u32>{{DravonMajorEventDefinition::kWinterStart, 8},
                                               {DravonMajorEventDefinition::kBanditsAttackStart, 9}}));
    for (const DravonMajorEventConfig& event : m_definition->m_majorEventConfig)
        EXPECT_NE(GetDravonScenariosConfig().FindMajorEventDefinition(event.m_majorEventId), nullptr);
}

TEST_F(SampleWarCalendar, TheRadioAnnouncesTheWeatherAndThePricesOnTheDaysTheyChange)
{
    // A player who listens every morning hears each bulletin once, on the
    // first day it is fresh.
    std::map<u32, std::string> heard;
    for (u32 day = 1; day <= kWarDays; ++day)
    {
        bool current = false;
        const DravonRadioEvent* event =
            m_setup.GetRadioEvent(N("NewsChannel"), static_cast<i32>(day), nullptr, true, &current);
        if (event != nullptr && current)
            heard[day] = event->m_localizedText.GetText();
    }
    EXPECT_EQ(heard, (std::map<u32, std::string>{{1, "Radio/News_Day1"},
                                                 {4, "Radio/War/ColdComing"},
                                                 {6, "Radio/War/WoodDearer"},
                                                 {7, "Radio/War/Snow"},
                                                 {9, "Radio/War/FoodScarce"},
                                                 {10, "Radio/War/Frost"},
                                                 {13, "Radio/War/CeasefireNear"}}));

    // The price bulletins come on the first day of their rules, which last
    // to the war's end; the snow bulletin on the day before winter.
    EXPECT_EQ(DaysWhere([&](u32 day) { return PriceOn("Wood", day) > 1.0f; }),
              (std::vector<u32>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (const char* scarce : {"Vegetables", "Meds", "Bandages"})
    {
        EXPECT_EQ(DaysWhere([&](u32 day) { return PriceOn(scarce, day) > 1.0f; }),
                  (std::vector<u32>{9, 10, 11, 12, 13, 14, 15}))
            << scarce;
    }
    EXPECT_EQ(PriceOn("Coffee", kWarDays), 1.0f) << "what no rule lists keeps its price";
    for (const DravonItemPriceChangeRule& rule : m_setup.GetTimeline().m_itemPriceChangeRules)
    {
        for (const NameString& item : rule.m_itemNames)
            EXPECT_NE(GetDravonItemConfig().FindEntry(item), nullptr) << item.GetText();
    }
}

TEST_F(SampleWarCalendar, TheStoreIsFoughtOverOnDaysFiveAndSixAndRaidsComeOnTheTenthAndThirteenth)
{
    const std::vector<u32> blocked = DaysWhere(
        [&](u32 day)
        {
            GetDravonCurrentDateTime().m_dayOfWar = day;
            const SelectiveLocationsBlockingEntryDef* entry =
                m_definition->FindActiveBlockingEntryForLocation(N("Warehouse"));
            return entry != nullptr && !m_definition->IsAnyBlockingOfVisitsActive();
        });
    EXPECT_EQ(blocked, (std::vector<u32>{5, 6})) << "blocked, the callers still come";
    GetDravonCurrentDateTime().m_dayOfWar = 5;
    EXPECT_EQ(m_definition->FindActiveBlockingEntryForLocation(N("Ruins")), nullptr)
        << "only the armed store";

    // The raids the new game plans: one rule a night, each on its fixed day.
    DravonShelterAttackSystem& raids = GetDravonShelterAttackSystem();
    raids.SetRuleSet(&m_setup.GetShelterAttackRuleSet(), true);
    std::vector<u32> raidDays;
    for (const ShelterAttackRule& rule : raids.GetAttackRules())
        raidDays.push_back(rule.m_nextAttackOn);
    EXPECT_EQ(raidDays, (std::vector<u32>{10, 13}));
    // A raid takes nothing once the defence beats the raiders' power by one.
    const DynarraySafe<ShelterAttackLossData>& rows =
        GetDravonScenariosConfig().m_shelterAttackConfig.m_lossRules;
    const ShelterAttackLossData* drivenOff = nullptr;
    for (const ShelterAttackLossData& row : rows)
        drivenOff = row.m_defenseResult == 1 ? &row : drivenOff;
    ASSERT_NE(drivenOff, nullptr);
    for (const ShelterAttackLossEntry& entry : drivenOff->m_lossEntries)
    {
        EXPECT_EQ(entry.m_stolenItemsValue, 0.0f);
        EXPECT_TRUE(entry.m_wounds.IsEmpty());
    }
}

TEST_F(SampleWarCalendar, TheCallersComeOnTheirFixedDays)
{
    const DravonVisitsSystemConfig& visits = GetDravonVisitsSystemConfig();
    const DravonVisitEntryGroup* group = visits.FindVisitGroup(m_setup.GetVisitsGroupName());
    ASSERT_NE(group, nullptr);
    std::map<u32, std::string> callers;
    std::set<std::string> names;
    for (const DravonVisitEntryInGroup& call : group->m_visits)
    {
        SCOPED_TRACE(call.m_name.GetText());
        EXPECT_TRUE(call.m_exactDay);
        EXPECT_EQ(call.m_validFromDay, call.m_validToDay) << "one day each";
        EXPECT_EQ(call.m_fixedDaysAfterPassRequirments, 0);
        EXPECT_TRUE(names.insert(call.m_name.GetText()).second) << "each call its own visit";
        const DravonVisitEntry* visit = visits.FindVisit(call.m_name);
        ASSERT_NE(visit, nullptr);
        ASSERT_FALSE(visit->m_templatesToSpawn.IsEmpty());
        callers[static_cast<u32>(call.m_validFromDay)] = visit->m_templatesToSpawn[0].GetText();
    }
    EXPECT_EQ(callers, (std::map<u32, std::string>{{2, "Characters/VisitorEntity"},
                                                   {3, "Characters/TraderEntity"},
                                                   {4, "Characters/VisitorEntity"},
                                                   {7, "Characters/TraderEntity"},
                                                   {11, "Characters/TraderEntity"}}));
    EXPECT_STREQ(group->m_visits[2].m_name.GetText(), "NeighbourNeedsMedicine") << "the neighbour on day 4";
    // The last pedlar comes while food and medicine are dear.
    EXPECT_GT(PriceOn("Meds", 11), 1.0f);
}
} // namespace samplewarcalendar
