// The points a visit type's bucket gains each morning, drawn from the
// shared LCG seeded so that its first draw is known: the helper's gate on
// the campaign's overall state (which draws nothing), and the joining type's
// gain by the number of dwellers, counted over the running scene's living
// adults and the scavengers not back yet.
#include "core/random/RandomLCG.h"
#include "game/config/StoryServicesFixture.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

#include <gtest/gtest.h>

namespace visitsdailypointstest
{
// The state after which the next draw gives `draw`.
u32 SeedGiving(u32 draw)
{
    return draw << 16;
}

u32 StateAfterOneDraw(u32 seed)
{
    return seed * 214013u + 2531011u;
}

class VisitsDailyPoints : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        m_savedSeed = ReadRandomLCGSeed();
        m_savedOverallState = GetDravonGlobalState().m_lastDayOverallState;
        m_savedMinForHelpers = GetDravonVisitsSystemConfig().m_minOverallStateForHelpers;
        GetDravonVisitsSystemConfig().m_minOverallStateForHelpers = 3.0f;
        GetDravonScavengeReturnSystem().Clear();
        m_kid.AddTag(NameString("Kid"));
        GetRunningDravonScene()->AddDweller(&m_kid);
    }
    void TearDown() override
    {
        GetDravonScavengeReturnSystem().Clear();
        GetDravonVisitsSystemConfig().m_minOverallStateForHelpers = m_savedMinForHelpers;
        GetDravonGlobalState().m_lastDayOverallState = m_savedOverallState;
        SeedRandomLCG(m_savedSeed);
        StoryServices::TearDown();
    }

    static void SetScavengersOut(i32 count)
    {
        DynarraySafe<DravonScavengerData>& table = GetDravonScavengeReturnSystem().GetTable();
        table.Free();
        table.Grow(count, true);
    }

    // A child at home is no adult: the scene counts Marta and Boris.
    DravonGameEntity m_kid;
    u32 m_savedSeed = 0;
    float m_savedOverallState = 0.0f;
    float m_savedMinForHelpers = 0.0f;
};

DravonVisitTypeInfo Type(u32 type, float gain, float randMin, float randMax)
{
    DravonVisitTypeInfo info;
    info.m_type = type;
    info.m_dailyPointsGain = gain;
    info.m_dailyPointsRandMin = randMin;
    info.m_dailyPointsRandMax = randMax;
    return info;
}

// u = r / 65535 reaches both ends; a helper below the gate gains 0 and the
// generator does not move.
TEST_F(VisitsDailyPoints, ATypeGainsItsFixedAndDrawnPointsAndAGatedHelperDrawsNothing)
{
    struct Case
    {
        const char* what;
        u32 type;
        float overallState;
        u32 draw;
        bool draws;
        float expected;
    };
    const Case cases[] = {
        {"helper below the gate", kVisitTypeHelper, 2.9f, 65535, false, 0.0f},
        {"helper at the gate, top draw", kVisitTypeHelper, 3.0f, 65535, true, 1.0f + 4.0f},
        {"trader ignores the gate, bottom draw", kVisitTypeTrader, 0.0f, 0, true, 1.0f + 2.0f},
        {"quest, half draw", kVisitTypeQuest, 0.0f, 32768, true, 1.0f + 2.0f + 2.0f * (32768.0f / 65535.0f)},
        {"forced join, top draw", kVisitTypeForceDwellerJoin, -1.0f, 65535, true, 1.0f + 4.0f},
    };
    for (const Case& c : cases)
    {
        GetDravonGlobalState().m_lastDayOverallState = c.overallState;
        const u32 seed = SeedGiving(c.draw);
        SeedRandomLCG(seed);
        const DravonVisitTypeInfo info = Type(c.type, 1.0f, 2.0f, 4.0f);
        EXPECT_FLOAT_EQ(info.GetDailyPoints(), c.expected) << c.what;
        EXPECT_EQ(ReadRandomLCGSeed(), c.draws ? StateAfterOneDraw(seed) : seed) << c.what;
    }
}

// n = scavengers out + living adults (2) + dwellers away (none here); the
// gain at n is added to the drawn part, nothing past the list or for a gain
// not above 0. The fixed gain is not this kind's, and the draw comes first
// every time.
TEST_F(VisitsDailyPoints, TheJoiningTypeGainsByTheNumberOfDwellers)
{
    DravonVisitTypeDwellerJoinInfo joining;
    joining.m_type = kVisitTypeHelper; // the helper's gate is not this kind's
    joining.m_dailyPointsGain = 100.0f;
    joining.m_dailyPointsRandMin = 0.5f;
    joining.m_dailyPointsRandMax = 1.5f;
    for (float gain : {0.9f, 0.8f, 0.7f, 0.6f, 0.0f, -0.5f})
        joining.m_dailyPointGainsWithDwellers.Add(gain);
    GetDravonGlobalState().m_lastDayOverallState = 0.0f;
    ASSERT_EQ(GetRunningDravonScene()->GetAliveAdultDwellerCount(), 2);

    struct Case
    {
        i32 scavengersOut;
        u32 draw;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 0.5f + 0.7f},     // n = 2
        {1, 65535, 1.5f + 0.6f}, // n = 3
        {2, 65535, 0.0f},        // a gain of 0
        {3, 65535, 0.0f},        // a negative gain
        {4, 65535, 0.0f},        // n = 6: past the list
        {40, 65535, 0.0f},
    };
    for (const Case& c : cases)
    {
        SetScavengersOut(c.scavengersOut);
        const u32 seed = SeedGiving(c.draw);
        SeedRandomLCG(seed);
        EXPECT_FLOAT_EQ(joining.GetDailyPoints(), c.expected) << c.scavengersOut << " out";
        EXPECT_EQ(ReadRandomLCGSeed(), StateAfterOneDraw(seed)) << c.scavengersOut << " out";
    }

    DravonVisitTypeDwellerJoinInfo empty;
    SeedRandomLCG(SeedGiving(65535));
    EXPECT_FLOAT_EQ(empty.GetDailyPoints(), 0.0f);
    EXPECT_EQ(ReadRandomLCGSeed(), StateAfterOneDraw(SeedGiving(65535)));
}

// The gate reads the game's one visits configuration.
TEST_F(VisitsDailyPoints, TheHelpersGateFollowsTheConfiguration)
{
    const DravonVisitTypeInfo helper = Type(kVisitTypeHelper, 1.0f, 0.0f, 0.0f);
    GetDravonGlobalState().m_lastDayOverallState = 1.0f;
    EXPECT_FLOAT_EQ(helper.GetDailyPoints(), 0.0f);
    GetDravonVisitsSystemConfig().m_minOverallStateForHelpers = 1.0f;
    EXPECT_FLOAT_EQ(helper.GetDailyPoints(), 1.0f);
}
} // namespace visitsdailypointstest
