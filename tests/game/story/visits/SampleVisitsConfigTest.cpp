// The sample's visits as the game reads them from the built data: five visit
// types, the run's group "SampleVisits" whose five calls all name
// catalogue entries of the intended kinds, the neighbour's two sets of
// demands, the tinker's resolved gifts, and the caller's template asked of
// the real template manager when the configuration requests its resources.
// A renamed key, class or template in the sources fails here rather than
// leaving a run without its visitors.
#include "game/items/DravonItemConfig.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>

namespace samplevisits
{
NameString N(const char* text)
{
    return NameString(text);
}

std::string ClassOf(const DravonVisitEntry* visit)
{
    return visit != nullptr ? visit->GetRTTIClass()->GetClassName() : std::string("(none)");
}

class SampleVisitsConfig : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        ASSERT_TRUE(GetDravonVisitsSystemConfig().Load()) << m_log.All();
    }
    void TearDown() override
    {
        GetDravonVisitsSystemConfig().Reset();
        GetDravonItemConfig().Reset();
        BuiltDataFixture::TearDown();
    }

    LogCapture m_log;
};

TEST_F(SampleVisitsConfig, TheRunsGroupNamesItsCallsOfTheirKindsAndFiveTypesFillBuckets)
{
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    ASSERT_EQ(config.m_visitTypes.Size(), 5);
    for (u32 type = 0; type < kVisitTypeCount; ++type)
    {
        const DravonVisitTypeInfo* info = config.FindVisitType(type);
        ASSERT_NE(info, nullptr) << GetVisitTypeName(type);
        EXPECT_EQ(config.m_visitTypes[static_cast<i32>(info->m_priority)], info)
            << "priority is the list place";
    }
    EXPECT_STREQ(config.FindVisitType(kVisitTypeDweller)->GetRTTIClass()->GetClassName(),
                 "DravonVisitTypeDwellerJoinInfo");
    EXPECT_EQ(config.m_spawnPointEntityName, N("Entrance"));

    const DravonVisitEntryGroup* group = config.FindVisitGroup(N("SampleVisits"));
    ASSERT_NE(group, nullptr);
    const char* const expected[][2] = {{"TinkerBringsScraps", "DravonGiveItemsVisitEntry"},
                                       {"PedlarComesToTrade", "DravonVisitEntry"},
                                       {"NeighbourNeedsMedicine", "DravonDemandItemsVisitEntry"},
                                       {"PedlarReturns", "DravonVisitEntry"},
                                       {"PedlarLastRound", "DravonVisitEntry"}};
    ASSERT_EQ(group->m_visits.Size(), 5);
    for (i32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(group->m_visits[i].m_name, N(expected[i][0]));
        const DravonVisitEntry* visit = config.FindVisit(N(expected[i][0]));
        EXPECT_EQ(ClassOf(visit), expected[i][1]) << expected[i][0];
        if (visit != nullptr)
            EXPECT_EQ(visit->m_templatesToSpawn.Size(), 1) << expected[i][0];
    }
    // Every call is fixed to its day: the tinker's 2, the pedlar's 3, 7 and
    // 11, the neighbour's 4. Tinker and pedlar come as helpers, who knock: a
    // visit of the trader type gets no door.
    const i32 days[] = {2, 3, 4, 7, 11};
    for (i32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(group->m_visits[i].m_fixedDaysAfterPassRequirments, 0) << expected[i][0];
        EXPECT_EQ(group->m_visits[i].m_validFromDay, days[i]) << expected[i][0];
        EXPECT_EQ(group->m_visits[i].m_validToDay, days[i]) << expected[i][0];
    }
    for (const char* name : {"PedlarComesToTrade", "PedlarReturns", "PedlarLastRound"})
    {
        const DravonVisitEntry* pedlar = config.FindVisit(N(name));
        ASSERT_NE(pedlar, nullptr) << name;
        EXPECT_EQ(pedlar->m_type, static_cast<u32>(kVisitTypeHelper)) << name;
        EXPECT_EQ(pedlar->m_templatesToSpawn[0], N("Characters/TraderEntity")) << name;
    }
    EXPECT_EQ(config.FindVisit(N("TinkerBringsScraps"))->m_type, static_cast<u32>(kVisitTypeHelper));
    // The catalogue keeps the visits this war does not play.
    EXPECT_EQ(ClassOf(config.FindVisit(N("RunawayApprentice"))), "DravonJoiningDwellerVisitEntry");
    EXPECT_EQ(ClassOf(config.FindVisit(N("BargeToTheCoast"))), "DravonEndWarVisitEntry");
}

TEST_F(SampleVisitsConfig, EveryItemTheVisitsGiveIsDefined)
{
    GetDravonVisitsSystemConfig().Reset();
    LogCapture log;
    ASSERT_TRUE(GetDravonVisitsSystemConfig().Load()) << log.All();
    EXPECT_FALSE(log.Contains("not found")) << log.All();
}

TEST_F(SampleVisitsConfig, ThePanelsListTheTinkersGiftsAndTheNeighboursFirstSetOfDemands)
{
    const DravonVisitsSystemConfig& config = GetDravonVisitsSystemConfig();
    const DravonVisitEntry* tinker = config.FindVisit(N("TinkerBringsScraps"));
    const DravonVisitEntry* neighbour = config.FindVisit(N("NeighbourNeedsMedicine"));
    ASSERT_NE(tinker, nullptr);
    ASSERT_NE(neighbour, nullptr);
    DynarraySafe<DravonSimpleItemListEntry> gifts;
    tinker->GetPanelItems(gifts);
    ASSERT_EQ(gifts.Size(), 2);
    EXPECT_EQ(gifts[0].m_name, N("Wood"));
    EXPECT_EQ(gifts[0].m_count, 2u);
    EXPECT_GE(gifts[0].m_index, 0) << "the gift's definition is resolved after the read";
    EXPECT_EQ(gifts[1].m_name, N("Bandages"));
    // With an empty shelter nothing can be paid: the panel lists the first set.
    DynarraySafe<DravonSimpleItemListEntry> demands;
    neighbour->GetPanelItems(demands);
    ASSERT_EQ(demands.Size(), 1);
    EXPECT_EQ(demands[0].m_name, N("Meds"));
    EXPECT_EQ(demands[0].m_count, 2u);
}

TEST_F(SampleVisitsConfig, RequestingTheResourcesAsksTheTemplateManagerForTheCallersTemplate)
{
    const char* const path = "Characters/VisitorEntity";
    EntityTemplateStub* stub = TemplateManager::Get().FindStub(path);
    ASSERT_NE(stub, nullptr) << "the caller's template is in the built data";
    EXPECT_EQ(stub->GetHeldTemplate(), nullptr) << "nothing has asked for it yet";

    GetDravonVisitsSystemConfig().ReleaseResources(nullptr, nullptr);

    EXPECT_NE(stub->GetHeldTemplate(), nullptr) << "the request creates the template and queues its load";
}
} // namespace samplevisits
