#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

// A scene's start begins the campaign's first day only while no day has
// begun (day 0), and goes on with the current day after that. Every test
// starts where a fresh program stands, before any campaign day, whatever
// day the test before it left the one campaign state on.
namespace
{
struct CampaignDayAtTestStart : ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { GetDravonGlobalState().m_currentDay = 0; }
};

const bool s_campaignDayAtTestStartRegistered = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new CampaignDayAtTestStart);
    return true;
}();
} // namespace
